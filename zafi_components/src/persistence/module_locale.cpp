/*
 * Checks and normalizes the host's language tag and picks the translation catalogue for it.
 */
#include "zafi_components/src/persistence/module_locale.h"

#include <QStringList>
#include <algorithm>

namespace zafi {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiAlphanumeric(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9');
}

} // namespace

std::optional<QString> normalizedLanguageTag(const QString& text)
{
    // Works on a copy, because replace() changes the string in place. Empty parts are kept by the
    // split, so "de--DE" and "" fail the check below.
    QStringList subtags = QString(text).replace(u'_', u'-').split(u'-');
    for (const QString& subtag : subtags)
        if (subtag.isEmpty() || subtag.size() > 8 || !std::all_of(subtag.begin(), subtag.end(), isAsciiAlphanumeric))
            return std::nullopt;
    QString& language = subtags.first();
    if (language.size() < 2 || !std::all_of(language.begin(), language.end(), isAsciiLetter))
        return std::nullopt;
    language = language.toLower();
    for (qsizetype i = 1; i < subtags.size(); ++i) {
        // After a singleton ("x", "u") come extension subtags, which keep their case.
        if (subtags.at(i).size() == 1)
            break;
        // "zh-hant-tw" becomes "zh-hant-TW", while in "en-x-ab" the loop has already stopped at
        // "x".
        if (subtags.at(i).size() == 2)
            subtags[i] = subtags.at(i).toUpper();
    }
    return subtags.join(u'-');
}

QString catalogueForLanguage(const QString& tag)
{
    // Has to come before the language test, which would see only "en" and return no catalogue.
    if (tag.compare(QLatin1String("en-XA"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("en_XA");
    const QString language = tag.section(u'-', 0, 0).toLower();
    if (language == QLatin1String("de") || language == QLatin1String("es"))
        return language;
    return QString();
}

} // namespace zafi
