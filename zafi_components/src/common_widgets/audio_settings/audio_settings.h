#pragma once
// Which spoken audio plays during a timed exercise; held in memory only, all on at first.
#include <QString>

#include <cstddef>
#include <optional>

namespace zafi {

struct AudioSettings {
    bool audioName = true; // the exercise name at the start
    bool timingCues = true; // the half-way notice and the final countdown
    bool formTips = true; // the form tips at the start

    [[nodiscard]] AudioSettings copyWith(std::optional<bool> audioName = {}, std::optional<bool> timingCues = {},
                                         std::optional<bool> formTips = {}) const;
    friend bool operator==(const AudioSettings&, const AudioSettings&) = default;
    // "AudioSettings(audioName: true, timingCues: true, formTips: true)"
    [[nodiscard]] QString toDebugString() const;
};

size_t qHash(const AudioSettings& s, size_t seed = 0);

} // namespace zafi
