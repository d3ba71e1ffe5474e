/*
 * Lists the health score page's checks as private slots, which Qt Test runs in this order, each
 * _data slot supplying rows to its namesake.
 */
#pragma once
#include <QObject>

class TestHealthScore : public QObject {
    Q_OBJECT
private slots:
    void shortList_data();
    void shortList();
    void seeAllAndSeeLess();
    void rowsAndStatusSquares();
    void scoreRing_data();
    void scoreRing();
    void failuresShowTheErrorScreen_data();
    void failuresShowTheErrorScreen();
    void loadingScreenWhileFetching();
    void newUserFetchesAgain();
    void againstTheReferenceBackend();
    void screenshots_data();
    void screenshots();
};
