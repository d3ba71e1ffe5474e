#pragma once
// Text made of styled runs, and the assessment question line built from such runs.
#include "zafi_components/src/theme/text_style.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace zafi {

struct TextRun {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(zafi::TextStyle style MEMBER style)

public:
    QString text;
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};
using TextRuns = QList<TextRun>;

// The question line of an assessment with the measured side highlighted. The side runs are
// " " + side in sideStyle, then " Side" in normalStyle.
// - With kSideMarker in text: the pieces of controlledSplit in order, empty ones skipped, a piece
//   holding the marker replaced as a whole by the side runs, any other piece one normalStyle run.
// - Without it: text as one normalStyle run, followed by the side runs when isBilateral.
[[nodiscard]] TextRuns generateListText(const QString& side, bool isBilateral, const TextStyle& normalStyle,
                                        const TextStyle& sideStyle, const QString& text);

// The runs as Qt rich text (Text.RichText / QTextDocument::setHtml): one <span> a run carrying
// family, pixel size, weight and colour of its style, blanks kept as they are, "\n" as a line
// break, and every text and family escaped so that no run can inject markup.
[[nodiscard]] QString toRichText(const TextRuns& runs);

} // namespace zafi
