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

// A count and its noun: the singular for exactly 1, the plural for every other number
// (countText(1, "minute", "minutes") -> "1 minute", 0 -> "0 minutes").
[[nodiscard]] QString countText(qint64 count, const QString& singular, const QString& plural);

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
