/*
 * Declares the Qt Test suite for players with audio output.
 */
#pragma once
#include <QObject>

class TestMediaAudio : public QObject {
    Q_OBJECT
private slots:
    void soundGoesToTheDeviceAtTheSetVolume();
    void previewIsMutedOwnPlayerKeepsItsSound();
};
