#pragma once
#include <QObject>

class TestMediaPlayer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void playsFilesAndStreams_data();
    void playsFilesAndStreams();
    void loopsOnlyWhenAsked();
    void noAudioOutputWithoutADevice();
    void unplayableSourcesFailInitialisation_data();
    void unplayableSourcesFailInitialisation();
    void releaseEndsEverything();
};
