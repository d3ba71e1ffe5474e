/*
 * Declares a Qt Test case whose private slots run in declaration order.
 */
#pragma once
#include <QObject>

class TestHostStdio : public QObject {
    Q_OBJECT
private slots:
    void aWholeVisit();
    void aVisitInGerman();
    /* Builds the data rows; Qt Test runs the slot below once per row. */
    void everyLineWithAnIdIsAnswered_data();
    void everyLineWithAnIdIsAnswered();
    void inspectorCommands();
    void inspectorTellsTheTruth();
    void prescriptionPlayerOverStdio();
};
