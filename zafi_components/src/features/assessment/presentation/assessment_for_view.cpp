/*
 * Turns an assessment record and its answer map into the plain text and QVariant values that the
 * views show or pass on.
 */
#include "zafi_components/src/features/assessment/presentation/assessment_for_view.h"

#include <QCoreApplication>

namespace zafi {

QString assessmentHeaderText(const Assessment& assessment)
{
    return assessment.assessmentVideo.isEmpty() ? QCoreApplication::translate("AssessmentHeader", "Question ")
                                                : assessment.label.toUpper();
}

QVariantMap answerMapForView(const json::object& values)
{
    QVariantMap map;
    for (const auto& [key, answer] : values) {
        const QString id = QString::fromUtf8(key.data(), qsizetype(key.size()));
        // Only strings and objects are carried over: an answer of another JSON type leaves its id
        // out of the map, while a side that is not a string stays as empty text.
        if (answer.is_string()) {
            map.insert(id, toQString(answer.get_string()));
        } else if (answer.is_object()) {
            QVariantMap sides;
            for (const auto& [side, text] : answer.get_object())
                sides.insert(QString::fromUtf8(side.data(), qsizetype(side.size())),
                             text.is_string() ? toQString(text.get_string()) : QString());
            map.insert(id, sides);
        }
    }
    return map;
}

} // namespace zafi
