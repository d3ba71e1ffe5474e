/*
 * Declares the tests of the QML media views; initTestCase runs first, and a _data slot supplies
 * the rows for its namesake.
 */
#pragma once
#include <QObject>

class TestMediaViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void previewsShowFramesOfARealClip();
    void secondShowingPlaysTheCachedCopyWithoutNetwork();
    void failuresShowTheirPlaceholders();
    void controlsShowTheStateAndReportTaps();
    void cachedImageStates();
    void cachedImageAsksOnceAtItsSize_data();
    void cachedImageAsksOnceAtItsSize();
    void screenshots_data();
    void screenshots();
};
