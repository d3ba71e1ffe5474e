/*
 * Declares the Qt Test slots for the assessment views; a slot ending in _data fills the table of
 * rows that the slot of the same name without that ending runs over.
 */
#pragma once
#include <QObject>

class TestAssessmentViews : public QObject {
    Q_OBJECT
private slots:
    void listPageStates();
    void listRowTapOpensAndCounts();
    void contentOpensInfoSheetAfterFirstFrame_data();
    void contentOpensInfoSheetAfterFirstFrame();
    void contentCompletionOpensDialog();
    void contentCustomActionGetsTheMap();
    void completionDialogActions_data();
    void completionDialogActions();
    void nextButtonReplacesThePage();
    void dropDownChoice();
    void multipleChoice();
    void discreteSlider_data();
    void discreteSlider();
    void valuesFollowTheList();
    void seriesPageFlow();
};
