/*
 * Declares a Qt Test suite whose private slots the test runner calls in declared order, with
 * initTestCase() ahead of them; a slot with a _data() twin runs once per row.
 */
#pragma once
#include <QObject>
#include <QTemporaryDir>

class TestWorkoutUi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void minisWithoutHostCategories();
    void minisWithHostCategories();
    void builderToOverview();
    void builderWhoseGenerationFails();
    void hostWorkoutStartsOnItsOverview();
    void keyboardReadsPagesInOrder();
    void wholeSessionPlayed();
    void leaveAnywayCountsNoCompletion();
    void sessionSounds();
    void offlineSessionPlaysWithoutTheBackend();
    void offlineDownloadStaysUntilRemoved();
    void offlineDownloadOutlivesTheOverview();
    void sessionThroughTheStdioHost();
    void sessionLayoutHoldsAtEveryHeight_data();
    void sessionLayoutHoldsAtEveryHeight();
    void screenshots_data();
    void screenshots();

private:
    /* One directory for the life of the test object, removed by its destructor unless auto-remove
       is off. */
    QTemporaryDir _cache;
};
