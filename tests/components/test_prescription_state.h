/*
 * Declares a Qt Test class whose private slots run as tests in declaration order.
 */
#pragma once
#include <QObject>

class TestPrescriptionState : public QObject {
    Q_OBJECT
private slots:
    /* Qt Test pairs this with nextAndPrevious() by the _data suffix. */
    void nextAndPrevious_data();
    void nextAndPrevious();
    void providersFollowTheList();
    void listFetchedAgainOnlyForAnotherUser();
    void listDiscardedWhenUnwatched();
    void listPageModel();
    void listPageReloadKeepsTheSameUsersTiles();
};
