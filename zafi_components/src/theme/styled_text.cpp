/*
 * Builds a question line as a list of styled runs and turns such a list into an HTML fragment.
 * generateListText decides where the side runs go, and toRichText walks finished runs in order.
 * Runs carry their own blanks and line breaks, so the HTML step has to preserve spacing rather
 * than add it.
 */
#include "zafi_components/src/theme/styled_text.h"

#include "zafi_components/src/utils/text_helpers.h"

#include <QCoreApplication>

namespace zafi {

TextRuns generateListText(const QString& side, bool isBilateral, const TextStyle& normalStyle, const TextStyle& sideStyle,
                          const QString& text)
{
    // " Left Side": the side word in its own style, the catalogue puts the words in their order
    // ("Seite links").
    const QString pattern = QCoreApplication::translate("SideText", "%1 Side");
    const qsizetype at = qMax<qsizetype>(0, pattern.indexOf(QLatin1String("%1")));
    // Trimmed because the run below brings its own leading blank: "Seite %1" gives "Seite" here
    // and an empty rest, hence the runs " Seite" and " links".
    const QString before = pattern.left(at).trimmed();
    const QString after = pattern.mid(at + 2);
    const auto appendSideRuns = [&](TextRuns& runs) {
        if (!before.isEmpty())
            runs.append({QLatin1Char(' ') + before, normalStyle});
        runs.append({QLatin1Char(' ') + side, sideStyle});
        if (!after.isEmpty())
            runs.append({after, normalStyle});
    };

    TextRuns runs;
    if (text.contains(kSideMarker)) {
        for (const QString& piece : controlledSplit(text)) {
            if (piece.isEmpty())
                continue;
            if (piece.contains(kSideMarker))
                appendSideRuns(runs);
            else
                runs.append({piece, normalStyle});
        }
        // isBilateral plays no part once the marker is present, so the side is not appended a
        // second time.
        return runs;
    }
    runs.append({text, normalStyle});
    if (isBilateral)
        appendSideRuns(runs);
    return runs;
}

namespace {

// A CSS string literal: backslash and single quote escaped, control characters dropped.
QString cssString(const QString& value)
{
    QString out = QStringLiteral("'");
    for (const QChar c : value) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('\''))
            out += QLatin1Char('\\');
        if (c.category() == QChar::Other_Control)
            continue;
        out += c;
    }
    return out + QLatin1Char('\'');
}

QString cssOf(const TextStyle& style)
{
    // Keeps the leading blank that separates a side run from the text before it.
    QString css = QStringLiteral("white-space:pre-wrap;");
    if (!style.fontFamily.isEmpty())
        css += QStringLiteral("font-family:%1;").arg(cssString(style.fontFamily));
    if (style.fontSize)
        css += QStringLiteral("font-size:%1px;").arg(*style.fontSize);
    css += QStringLiteral("font-weight:%1;").arg(style.fontWeight);
    if (style.color.isValid())
        css += QStringLiteral("color:%1;").arg(style.color.name(QColor::HexArgb));
    return css;
}

} // namespace

QString toRichText(const TextRuns& runs)
{
    QString html;
    for (const TextRun& run : runs) {
        QString text = run.text.toHtmlEscaped();
        // Done after the escaping, or the inserted line break would itself be escaped and shown as
        // text.
        text.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
        // The CSS is escaped again for the double-quoted attribute, which a double quote in a
        // family name would otherwise end. Both values go into one arg() call, so a "%2" inside
        // the CSS is not taken for a placeholder.
        html += QStringLiteral("<span style=\"%1\">%2</span>").arg(cssOf(run.style).toHtmlEscaped(), text);
    }
    return html;
}

} // namespace zafi
