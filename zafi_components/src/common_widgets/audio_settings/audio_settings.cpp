/*
 * Value operations on the settings; copyWith() leaves the original untouched, and qHash() covers
 * the same three fields as the defaulted equality, so equal settings hash alike.
 */
#include "zafi_components/src/common_widgets/audio_settings/audio_settings.h"

#include <QHashFunctions>

namespace zafi {

AudioSettings AudioSettings::copyWith(std::optional<bool> audioName_, std::optional<bool> timingCues_,
                                      std::optional<bool> formTips_) const
{
    // An empty optional keeps the current value, while one holding false still overrides it:
    // copyWith({}, false) turns off timingCues alone.
    return AudioSettings{.audioName = audioName_.value_or(audioName),
                         .timingCues = timingCues_.value_or(timingCues),
                         .formTips = formTips_.value_or(formTips)};
}

QString AudioSettings::toDebugString() const
{
    const auto text = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("AudioSettings(audioName: %1, timingCues: %2, formTips: %3)")
        .arg(text(audioName), text(timingCues), text(formTips));
}

size_t qHash(const AudioSettings& s, size_t seed)
{
    return qHashMulti(seed, s.audioName, s.timingCues, s.formTips);
}

} // namespace zafi
