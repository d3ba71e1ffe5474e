/*
 * Declares the module's UI tests; firstPagesAtBothSizes runs once per size row.
 */
#pragma once
#include <QObject>

class TestModuleUi : public QObject {
    Q_OBJECT
private slots:
    void firstPagesAtBothSizes_data();
    void firstPagesAtBothSizes();
    void newStartPageRestartsNavigation();
    void closeButtonReportsAndCloses();
};
