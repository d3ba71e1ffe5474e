#pragma once
// The colour and text themes, recomputed from the module keys whenever the fields they read
// change.
#include "zafi_components/src/theme/color_theme.h"
#include "zafi_components/src/theme/text_theme.h"
#include "zafi_state/src/container.h"

namespace zafi {

class ColorThemeNotifier : public state::Notifier<ColorTheme> {
protected:
    ColorTheme build() override;
};

class TextThemeNotifier : public state::Notifier<TextTheme> {
protected:
    TextTheme build() override;
};

inline const auto colorThemeNotifierProvider =
    state::NotifierProvider<ColorThemeNotifier>::keepAlive("colorThemeNotifierProvider");
inline const auto textThemeNotifierProvider = state::NotifierProvider<TextThemeNotifier>::keepAlive("textThemeNotifierProvider");

} // namespace zafi
