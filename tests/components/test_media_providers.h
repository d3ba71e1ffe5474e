/*
 * Covers the way from the media cache to the view models with fake players, so timing and failures
 * are under the test's control. The _data slots supply the rows, and each case builds a container
 * of its own.
 */
#pragma once
#include <QObject>

class TestMediaProviders : public QObject {
    Q_OBJECT
private slots:
    void cachedFileMissesThenHitsOnceWatchedAgain();
    void cachedFileLookupFailureIsAnError();
    void controllerIsOnTheCachedCopyOrStreams();
    void controllerFailuresSayFailedToLoadVideo_data();
    void controllerFailuresSayFailedToLoadVideo();
    void sharedControllerStartsLoopingMuted();
    void sharedControllerLivesWhileAnyViewWatches();
    void sharedControllerFailures_data();
    void sharedControllerFailures();
    void ownControllerLoopsWithSoundUntouched_data();
    void ownControllerLoopsWithSoundUntouched();
    void ownControllerThatNeverInitialisesStaysLoading();
    void previewModelsShareOneControllerAndOutputs();
    void cachedVideoModelFollowsTheLookup();
};
