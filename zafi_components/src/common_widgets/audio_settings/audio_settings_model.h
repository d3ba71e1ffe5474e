#pragma once
// The model of both audio-settings views: the three switches of one set, each watched on its
// own, and their toggles.
//
//   AudioSettingsModel { id: settings; kind: AudioSettingsKind.Prescriptions }
//   CircleCheckboxListTile { value: settings.audioName; onChanged: settings.setAudioName() }
#include "zafi_components/src/app/view_model.h"
#include "zafi_components/src/common_widgets/audio_settings/audio_settings_kind.h"

#include <QQmlEngine>

namespace zafi {

class AudioSettingsModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Read once, when the view is complete.
    Q_PROPERTY(zafi::AudioSettingsKind::Value kind MEMBER _kind NOTIFY kindChanged)
    Q_PROPERTY(bool audioName READ audioName NOTIFY audioNameChanged)
    Q_PROPERTY(bool timingCues READ timingCues NOTIFY timingCuesChanged)
    Q_PROPERTY(bool formTips READ formTips NOTIFY formTipsChanged)
public:
    using ViewModel::ViewModel;

    bool audioName() const { return _value.audioName; }
    bool timingCues() const { return _value.timingCues; }
    bool formTips() const { return _value.formTips; }

    // Each flips its switch in the set (the value a tile reports is not used).
    Q_INVOKABLE void setAudioName();
    Q_INVOKABLE void setTimingCues();
    Q_INVOKABLE void setFormTips();

signals:
    void kindChanged();
    void audioNameChanged();
    void timingCuesChanged();
    void formTipsChanged();

protected:
    void attached() override;

private:
    AudioSettingsKind::Value _kind = AudioSettingsKind::Workouts;
    AudioSettings _value;
    state::Subscription _audioName;
    state::Subscription _timingCues;
    state::Subscription _formTips;
};

} // namespace zafi
