/*
 * Declares the relief flow's Qt Test cases, several of them run once per row of their _data slot.
 */
#pragma once
#include <QObject>
#include <QTemporaryDir>

class TestReliefUi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void flowToItsEnd_data();
    void flowToItsEnd();
    void twoSidedHandsOverTheLeftValue_data();
    void twoSidedHandsOverTheLeftValue();
    void questionIsNotToldOnceTheFlowMovedOn_data();
    void questionIsNotToldOnceTheFlowMovedOn();
    void failedFlowStaysFailed_data();
    void failedFlowStaysFailed();
    void pageThatCannotBeShown_data();
    void pageThatCannotBeShown();
    void throughTheStdioHost();

private:
    /* Parent of the media and stdio host caches; initTestCase() fails if it is invalid. */
    QTemporaryDir _cache;
};
