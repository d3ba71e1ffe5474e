/*
 * Declares the slots Qt Test calls by itself: init() and cleanup() run around every test row, and
 * a slot ending in _data fills the rows for the test it is named after.
 */
#pragma once
#include <QObject>

class TestRequestRepositories : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void workoutRequests_data();
    void workoutRequests();
    void workoutFailures_data();
    void workoutFailures();
    void workoutReadsTheKeysOfTheMoment();
    void healthScoreAnswers_data();
    void healthScoreAnswers();
    void healthScoreWhateverTheContentType_data();
    void healthScoreWhateverTheContentType();
    void controllerShortensTheList_data();
    void controllerShortensTheList();
    void controllerFailures_data();
    void controllerFailures();
    void controllerFollowsTheUser();
};
