/*
 * Declares a Qt Test class whose private slots the framework finds through the meta-object and
 * runs in the order they stand here.
 */
#pragma once
#include <QObject>

class TestCommonViewsUi : public QObject {
    Q_OBJECT
private slots:
    /* Qt Test calls a slot ending in _data to fill the rows of the slot it is named after, so the
       two names must change together. */
    void leaveButtons_data();
    void leaveButtons();
    void sliderReportsWhereTheDragEnds();
    void roundedButtonTaps();
    void tapsOnlyWhatAPersonCouldPress();
    void dialogRouteOpensAndCloses();
    void panelsKeepOneOpen();
    void tilesKeepOneOpen();
    void shadowsFollowTheTheme();
    void scaffoldFrames_data();
    void scaffoldFrames();
    void pressActionsDoWhatTapsDo_data();
    void pressActionsDoWhatTapsDo();
    void choicesAndPanelsReportTheirState();
    void disabledControlsSaySo_data();
    void disabledControlsSaySo();
    void statesFollowChanges();
    void keyboardFocusIsShown();
    void keyboardWalksTheTopPage();
    void focusFollowsTheTopLayer();
    void dialogHidesWhatItCovers();
    void sliderAnswersLikeADrag();
    void sliderKeys_data();
    void sliderKeys();
    void textsAreRead();
    void screenshots_data();
    void screenshots();
};
