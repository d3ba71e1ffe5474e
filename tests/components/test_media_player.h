/*
 * Declares the player tests as private slots, which Qt Test runs in declaration order, so moving
 * one changes what has already happened in the process. A _data slot runs before its namesake and
 * supplies its rows.
 */
#pragma once
#include <QObject>

class TestMediaPlayer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // First, before anything has made a player in this process.
    void qtMultimediaComesWithTheFirstPlayer();
    void playsFilesAndStreams_data();
    void playsFilesAndStreams();
    void loopsOnlyWhenAsked();
    void framesComeAtTheSizeTheyAreShown();
    void noAudioOutputWithoutADevice();
    void unplayableSourcesFailInitialisation_data();
    void unplayableSourcesFailInitialisation();
    void pausesInTheBackgroundUnlessAllowed_data();
    void pausesInTheBackgroundUnlessAllowed();
    void releaseEndsEverything();
};
