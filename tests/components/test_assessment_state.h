/*
 * Declares the state tests as private slots, which Qt Test finds through the meta-object and runs
 * in declaration order. A slot ending in _data fills the table of rows for the slot named like it
 * without that ending.
 */
#pragma once
#include <QObject>

class TestAssessmentState : public QObject {
    Q_OBJECT
private slots:
    void counterRule_data();
    void counterRule();
    void counterDuringRefetch();
    void listFollowsUserId();
    void rowTap_data();
    void rowTap();

    void answerPhases_data();
    void answerPhases();
    void mapValues_data();
    void mapValues();
    void failedSubmissionThenRetryCountsOnce();
    void submissionRefetchesTheList();
    void inputStateStartsAfreshOnReopen();
    void closingDuringSubmissionStillCounts();
    void getAssessment_data();
    void getAssessment();

    void nextAssessmentRule_data();
    void nextAssessmentRule();
    void nextAssessmentFollowsTheLiveList();

    void seriesSteps_data();
    void seriesSteps();
    void seriesSubmission();
    void seriesUnknownId();
};
