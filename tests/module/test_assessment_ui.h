/*
 * Declares the user-level assessment tests as private slots, which Qt Test finds by name and runs
 * in this order, and owns the temporary folder for their caches.
 */
#pragma once
#include <QObject>
#include <QTemporaryDir>

class TestAssessmentUi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void multipleChoiceFromTheList();
    void twoSidedWithSidePlaceholder();
    void twoSidedDropDown();
    void discreteSlider();
    void videoSlider();
    void infoSheetBelongsToItsPage();
    void seriesBackAndForth();
    void unknownAssessmentShowsTheErrorScreen();
    void singleAssessmentThroughTheStdioHost();
    void loadingListScreenshots();
    void screenshots_data();
    void screenshots();

private:
    QTemporaryDir _cache;
};
