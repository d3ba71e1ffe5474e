#pragma once
// One key of the host's theme maps ("colors", "text_styles") as a host writes it: the key, what
// it takes and its default, for the host documentation, which a test keeps equal to the tables
// the module reads with.
#include <QString>

namespace zafi {

struct ThemeKey {
    QString key; // "zafi_navy"
    QString takes; // "colour", "true or false", ...
    QString defaultValue; // "#172957", "false", "not set", "size 24, weight 800"

    bool operator==(const ThemeKey&) const = default;
};

} // namespace zafi
