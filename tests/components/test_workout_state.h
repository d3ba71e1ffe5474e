/*
 * Declares a Qt Test class whose private slots are the test cases, run in declaration order.
 */
#pragma once
#include <QObject>

class TestWorkoutState : public QObject {
    Q_OBJECT
private slots:
    /* Qt Test pairs slots by name: grouping_data fills the table and grouping runs once per row,
       so renaming just one of a pair leaves the test without its rows. */
    void grouping_data();
    void grouping();
    void pregeneratedControllerAsksInOrder();
    void pregeneratedControllerFails_data();
    void pregeneratedControllerFails();
    void tileScopeSeesItsTemplate();

    void questionsFromTheBackendLists();
    void toggleAnswer_data();
    void toggleAnswer();
    void validity_data();
    void validity();
    void queries_data();
    void queries();

    void loadingControllerRequest_data();
    void loadingControllerRequest();
    void loadingControllerResetsTheBuilder();
    void totalExercisesIgnoresRepetitions();

    void playOrder_data();
    void playOrder();
    void transitions_data();
    void transitions();
    void nothingToPlay();
    void showSuccessCountsEachCall();
    void debugTexts();
};
