/*
 * Declares a Qt Test class whose private slots are the test cases; the runner finds them through
 * the meta-object and calls them in declaration order.
 */
#pragma once
#include <QObject>

class TestHostBridge : public QObject {
    Q_OBJECT
private slots:
    void minimalKeysFetchTheTheme();
    /* Qt Test pairs this with themeFetchOutcomes() by the "_data" suffix: it runs first to fill
       the table, then the test runs once per row, so rename both together. */
    void themeFetchOutcomes_data();
    void themeFetchOutcomes();
    void sentThemeSkipsTheBackend();
    void failuresAnswerAnErrorAndKeepTheKeys_data();
    void failuresAnswerAnErrorAndKeepTheKeys();
    void integerKeysSayWhatIsWrong_data();
    void integerKeysSayWhatIsWrong();
    void keysApplyAsTheHostSays();
    void aCallThatEmptiesSetKeysWarns_data();
    void aCallThatEmptiesSetKeysWarns();
    void keysBuiltInCxxArriveWhole_data();
    void keysBuiltInCxxArriveWhole();
    void recordsCopyAsValues();
    void usageReportReadBack_data();
    void usageReportReadBack();
    void workoutIdSelectsAWorkout();
    void otherMethodsAreIgnored();
    void lastFinishedGetResultWins();
    void countersEventsAndTheExitReport();
    void userChangeRestartsTheCounters();
    void exitWithoutAHostGoesOn();
    void moduleGoneBeforeTheAnswerClosesNothing();
};
