#pragma once
// Small text and value helpers shared by several views.
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace zafi {

// The placeholder of the measured side in assessment questions.
inline const QString kSideMarker = QStringLiteral("{side}");

// Splits at the first kSideMarker: {before, kSideMarker, after} (either end may be empty; a later
// marker stays inside "after"). A text without the marker gives {text}.
[[nodiscard]] QStringList controlledSplit(const QString& text);

// "" stays ""; otherwise the first character in upper case and the rest in lower case.
[[nodiscard]] QString toCapitalized(const QString& text);

// Runs of blanks become one blank, then each blank-separated word goes through toCapitalized.
// A leading or trailing run of blanks stays as one blank.
[[nodiscard]] QString toTitleCase(const QString& text);

// Whole seconds as minutes (unpadded), ":" and two-digit seconds: 5 -> "0:05", 600 -> "10:00".
// A negative count is shown with a leading "-" (-75 -> "-1:15").
[[nodiscard]] QString toMinutesFormat(qint64 seconds);

// The context of the plural texts countText() translates.
inline constexpr const char* kCountContext = "Count";

// A count and its noun in the language of the installed catalogue, with its plural forms
// ("%n" is the count). `source` is marked for the catalogues where it is written:
//   countText(n, QT_TRANSLATE_N_NOOP("Count", "%n minute(s)"))
// Without a catalogue that knows it (English) "(s)" follows the English rule: nothing for exactly
// 1, "s" for every other number (1 -> "1 minute", 0 -> "0 minutes", -1 -> "-1 minutes").
[[nodiscard]] QString countText(qint64 count, const char* source);

// Minutes in short, as tiles and answers show a length: "10 min" ("10 Min." in German).
[[nodiscard]] QString minutesShort(qint64 minutes);

// A plural text after translation ("1 minute(s)" when no catalogue knew it) with each "(s)" in the
// English rule of countText(); a translated text has none and stays as it is.
[[nodiscard]] QString englishPlural(QString text, qint64 count);

// Bytes in megabytes (MiB) with one decimal: 13002342 -> "12.4 MB".
[[nodiscard]] QString megabytesText(qint64 bytes);

// "None" for an empty list, else the items joined by "\n".
[[nodiscard]] QString addBreakLinesToList(const QStringList& items);

// True when at least one element of `first` is equal to an element of `second`.
template <typename A, typename B>
[[nodiscard]] bool elementsAppearInBothList(const QList<A>& first, const QList<B>& second)
{
    return std::any_of(first.cbegin(), first.cend(), [&second](const A& a) {
        return std::any_of(second.cbegin(), second.cend(), [&a](const B& b) { return a == b; });
    });
}

} // namespace zafi
