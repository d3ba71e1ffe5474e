/*
 * Mirrors one set of settings for QML. A toggle does not touch _value: it goes to the container,
 * and the matching listener then stores the new value and emits that switch's signal.
 */
#include "zafi_components/src/common_widgets/audio_settings/audio_settings_model.h"

namespace zafi {

void AudioSettingsModel::attached()
{
    _value = readAudioSettings(container(), _kind);
    _audioName = listenAudioSetting(container(), _kind, &AudioSettings::audioName, [this](bool v) {
        _value.audioName = v;
        emit audioNameChanged();
    });
    _timingCues = listenAudioSetting(container(), _kind, &AudioSettings::timingCues, [this](bool v) {
        _value.timingCues = v;
        emit timingCuesChanged();
    });
    _formTips = listenAudioSetting(container(), _kind, &AudioSettings::formTips, [this](bool v) {
        _value.formTips = v;
        emit formTipsChanged();
    });
    // The first values came from the read above and not through a listener, so bindings evaluated
    // before attaching are told here.
    emit audioNameChanged();
    emit timingCuesChanged();
    emit formTipsChanged();
}

void AudioSettingsModel::setAudioName()
{
    // Before attaching there is no context for container() to use, so the tap is dropped.
    if (isAttached())
        toggleAudioSetting(container(), _kind, &AudioSettings::audioName);
}

void AudioSettingsModel::setTimingCues()
{
    if (isAttached())
        toggleAudioSetting(container(), _kind, &AudioSettings::timingCues);
}

void AudioSettingsModel::setFormTips()
{
    if (isAttached())
        toggleAudioSetting(container(), _kind, &AudioSettings::formTips);
}

} // namespace zafi
