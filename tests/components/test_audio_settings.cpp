// The audio settings: the record, the two holders (kept for the module's life, independent)
// and the views' model.
#include <QSignalSpy>
#include <QTest>

#include "zafi_components/src/app/module_context.h"
#include "zafi_components/src/common_widgets/audio_settings/audio_settings_controller.h"
#include "zafi_components/src/common_widgets/audio_settings/audio_settings_model.h"
#include "zafi_components/src/common_widgets/audio_settings/prescription_audio_settings_controller.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_state/src/container.h"

using namespace zafi;

class TestAudioSettings : public QObject {
    Q_OBJECT
private slots:
    void record();
    void holdersToggleAndStayApart();
    void modelWatchesEachSwitch();
};

void TestAudioSettings::record()
{
    const AudioSettings initial;
    QCOMPARE(initial.toDebugString(), QStringLiteral("AudioSettings(audioName: true, timingCues: true, formTips: true)"));
    // The arguments go in the order audioName, timingCues, formTips; an empty {} keeps the current
    // value, so this changes the second switch alone.
    const AudioSettings cuesOff = initial.copyWith({}, false);
    QCOMPARE(cuesOff.toDebugString(), QStringLiteral("AudioSettings(audioName: true, timingCues: false, formTips: true)"));
    QVERIFY(cuesOff != initial);
    QVERIFY(cuesOff.copyWith({}, true) == initial);
    // Equal records must hash alike, also when one of them was reached by switching off and on
    // again.
    QCOMPARE(qHash(cuesOff.copyWith({}, true)), qHash(initial));
    QCOMPARE(initial.copyWith(false, {}, false).toDebugString(),
             QStringLiteral("AudioSettings(audioName: false, timingCues: true, formTips: false)"));
}

void TestAudioSettings::holdersToggleAndStayApart()
{
    state::Container container;
    // The member pointer picks the switch to flip, and the kind picks the holder it is flipped in.
    toggleAudioSetting(container, AudioSettingsKind::Workouts, &AudioSettings::timingCues);
    container.flush(); // nothing watches them: kept all the same
    QCOMPARE(readAudioSettings(container, AudioSettingsKind::Workouts), AudioSettings().copyWith({}, false));
    QCOMPARE(readAudioSettings(container, AudioSettingsKind::Prescriptions), AudioSettings());
    // Two quick toggles bring a switch back.
    container.notifier(prescriptionAudioSettingsControllerProvider).setFormTips();
    container.notifier(prescriptionAudioSettingsControllerProvider).setFormTips();
    // The two formTips calls went true, false, true, so this single flip is the one difference
    // left from the defaults.
    container.notifier(prescriptionAudioSettingsControllerProvider).setAudioName();
    QCOMPARE(container.read(prescriptionAudioSettingsControllerProvider), AudioSettings().copyWith(false));
    // The workouts holder still has its own change from the start of the test and none of the
    // three made to the other one.
    QCOMPARE(container.read(audioSettingsControllerProvider), AudioSettings().copyWith({}, false));
}

void TestAudioSettings::modelWatchesEachSwitch()
{
    // The model is declared last and so destroyed first, while the context, navigator and
    // container it was attached to still exist.
    state::Container container;
    Navigator navigator(nullptr);
    ModuleContext context(container, navigator);
    AudioSettingsModel model;
    // Set before attachTo(), so the model already stands for the prescriptions when it gets the
    // container.
    model.setProperty("kind", int(AudioSettingsKind::Prescriptions));
    model.attachTo(context);
    QVERIFY(model.audioName() && model.timingCues() && model.formTips());
    // The spies start after attaching, so they count the changes made below and nothing sent while
    // attaching.
    QSignalSpy name(&model, &AudioSettingsModel::audioNameChanged);
    QSignalSpy cues(&model, &AudioSettingsModel::timingCuesChanged);
    model.setTimingCues();
    // Compared without waiting: the signal has to arrive within setTimingCues() itself.
    QCOMPARE(cues.count(), 1);
    QCOMPARE(name.count(), 0); // only the row that changed redraws
    QVERIFY(!model.timingCues());
    // The other set's changes are not this view's.
    toggleAudioSetting(container, AudioSettingsKind::Workouts, &AudioSettings::audioName);
    QCOMPARE(name.count(), 0);
    QVERIFY(model.audioName());
    // The model's switch was written through to the container, where other readers of this kind
    // find it.
    QVERIFY(!readAudioSettings(container, AudioSettingsKind::Prescriptions).timingCues);
}

QTEST_GUILESS_MAIN(TestAudioSettings)
#include "test_audio_settings.moc"
