/*
 * Declares Qt Test cases for the prescriptions screens; the runner finds the private slots by name
 * and calls initTestCase() once before the rest.
 */
#pragma once
#include <QObject>
#include <QTemporaryDir>

class TestPrescriptionsUi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listAfterAnsweringAssessments();
    void emptyListLeavesTheModule();
    void failedListShowsTheErrorScreen();
    void playerCountsDownToThePreview();
    void forwardWrapAndPreviousDoubleTap();
    void previousWithoutADoubleTap();
    void closedPreviewNeverNavigates();
    void previewPlaysTheNextVideoOnASteadyLayout();
    void tilePicturesHaveRoundCorners();
    void instructionsCrossFade();
    void soundDialogTogglesReachThePlaylist();
    void unplayableVideoWaitsForPlay();
    void exerciseThroughTheStdioHost();
    void systemMediaControlsAndScreenWake();
    /* Supplies the rows listScreenshots() runs once for each; Qt pairs them by the _data suffix,
       so rename both together. */
    void listScreenshots_data();
    void listScreenshots();
    void playerScreenshots_data();
    void playerScreenshots();

private:
    QTemporaryDir _cache;
};
