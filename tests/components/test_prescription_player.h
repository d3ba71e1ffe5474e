/*
 * Declares the slots Qt Test runs in turn; each one ending in _data fills the table that its
 * namesake goes through row by row.
 */
#pragma once
#include <QObject>

class TestPrescriptionPlayer : public QObject {
    Q_OBJECT
private slots:
    void endAction_data();
    void endAction();
    void backAction_data();
    void backAction();
    void restartNeverEndsAndPlayAfterTheEndEndsAgain();
    void videoThatNeverGetsReadyStartsNothing();
    void previewEnds_data();
    void previewEnds();
    void speaksNameTipsAndCues();
    void prescriptionSettingsGateWhatIsSaid_data();
    void prescriptionSettingsGateWhatIsSaid();
};
