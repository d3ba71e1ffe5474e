/*
 * Declares a Qt test for client wiring; each slot ending in _data supplies rows for its namesake.
 */
#pragma once
#include <QObject>

class TestBackendWiring : public QObject {
    Q_OBJECT
private slots:
    void clientsFollowTheKeys();
    void runningRequestKeepsTheOldKeys();
    void themeFromTheBackend_data();
    void themeFromTheBackend();
    void eventsCarryTheUserOfTheMoment();
    void eventFailuresAreSwallowed_data();
    void eventFailuresAreSwallowed();
};
