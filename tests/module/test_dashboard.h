/*
 * Declares a Qt test of the dashboard page; the _data slots feed rows to the slots they precede.
 */
#pragma once
#include <QObject>

class TestDashboard : public QObject {
    Q_OBJECT
private slots:
    void tileRule_data();
    void tileRule();
    void tilesOpenTheirPages_data();
    void tilesOpenTheirPages();
    void newItemsRebuildTilesInPlace();
    void closeButtonLeavesTheModule();
    void iconTint_data();
    void iconTint();
    void screenshots_data();
    void screenshots();
};
