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
    void listScreenshots_data();
    void listScreenshots();

private:
    QTemporaryDir _cache;
};
