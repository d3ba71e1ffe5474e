#include "zafi_components/src/utils/text_helpers.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>

namespace zafi {

QStringList controlledSplit(const QString& text)
{
    const qsizetype at = text.indexOf(kSideMarker);
    if (at < 0)
        return {text};
    return {text.left(at), kSideMarker, text.mid(at + kSideMarker.size())};
}

QString toCapitalized(const QString& text)
{
    if (text.isEmpty())
        return text;
    // The first character is a whole code point, so a letter outside the BMP stays intact.
    const qsizetype first = text.at(0).isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate() ? 2 : 1;
    return text.left(first).toUpper() + text.mid(first).toLower();
}

QString toTitleCase(const QString& text)
{
    QString collapsed;
    collapsed.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') && collapsed.endsWith(QLatin1Char(' ')))
            continue;
        collapsed += c;
    }
    QStringList words = collapsed.split(QLatin1Char(' '));
    for (QString& word : words)
        word = toCapitalized(word);
    return words.join(QLatin1Char(' '));
}

QString toMinutesFormat(qint64 seconds)
{
    const bool negative = seconds < 0;
    // Work on the magnitude as unsigned so that the most negative value has one too.
    const quint64 magnitude = negative ? quint64(0) - quint64(seconds) : quint64(seconds);
    const QString text = QStringLiteral("%1:%2").arg(magnitude / 60).arg(magnitude % 60, 2, 10, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + text : text;
}

QString countText(qint64 count, const char* source)
{
    // Qt's plural forms count in int; lengths and counts of exercises are far inside it.
    const int n = int(std::clamp<qint64>(count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    QString text = QCoreApplication::translate(kCountContext, source, nullptr, n);
    // Qt puts in the number only when it is not negative.
    text.replace(QLatin1String("%n"), QString::number(count));
    return englishPlural(std::move(text), count);
}

QString minutesShort(qint64 minutes)
{
    return QCoreApplication::translate("Count", "%1 min").arg(minutes);
}

QString englishPlural(QString text, qint64 count)
{
    return text.replace(QLatin1String("(s)"), count == 1 ? QString() : QStringLiteral("s"));
}

QString megabytesText(qint64 bytes)
{
    return QCoreApplication::translate("Count", "%1 MB").arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

QString addBreakLinesToList(const QStringList& items)
{
    return items.isEmpty() ? QCoreApplication::translate("TextHelpers", "None") : items.join(QLatin1Char('\n'));
}

} // namespace zafi
