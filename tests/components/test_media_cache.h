/*
 * Qt Test runs the private slots as cases, in the order declared here. A slot ending in _data
 * fills the row table for the slot of the same name, which then runs once per row.
 */
#pragma once
#include <QObject>

class TestMediaCache : public QObject {
    Q_OBJECT
private slots:
    void fetchStoresUnderTheUrlHashAndLookupStaysOffline();
    void urlTextIsTheKey_data();
    void urlTextIsTheKey();
    void concurrentRequestsShareOneDownload();
    void brokenDownloadsLeaveNothing_data();
    void brokenDownloadsLeaveNothing();
    void bodiesOfUnknownLengthAreNotKept_data();
    void bodiesOfUnknownLengthAreNotKept();
    void closingMidDownloadLeavesNothing();
    void downloadReplacesTheEntry();
    void evictsLeastRecentlyUsedAboveTheCap();
    void usesAndTheTotalOutliveTheCache();
    void vanishedFilesAndLeftoversAreCleanedUp();
    void unusableFolderFailsEveryOperation();
};
