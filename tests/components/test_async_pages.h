/*
 * Declares slots for Qt Test to run; each _data slot supplies its namesake's rows.
 */
#pragma once
#include <QObject>

class TestAsyncPages : public QObject {
    Q_OBJECT
private slots:
    void statusRule_data();
    void statusRule();
    void modelPresentsBeforeItSignals();
    void pageRules_data();
    void pageRules();
};
