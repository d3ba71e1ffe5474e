#pragma once
#include <QObject>

class TestDirectory : public QObject {
    Q_OBJECT
private slots:
    // First, while nothing else has been shown in this process.
    void startPageLoadsNeitherMediaNorAControlsStyle();
    void shownBeforeAnyKeys();
    void cardsOpenTheirLists_data();
    void cardsOpenTheirLists();
    void closeButtonLeavesTheModule();
    void screenshots_data();
    void screenshots();
};
