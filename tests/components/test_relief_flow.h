/*
 * Declares the relief flow tests as private slots for QtTest, where each slot ending in _data
 * feeds its namesake.
 */
#pragma once
#include <QObject>

class TestReliefFlow : public QObject {
    Q_OBJECT
private slots:
    void requestsCarryEveryAnswer();
    void answerTexts_data();
    void answerTexts();
    void loadingKeepsThePreviousResponse();
    void failedRequestKeepsErrorAndAnswers();
    void comingBackShowsWhereTheUserLeftOff();
    void screenForState_data();
    void screenForState();
};
