#pragma once
// What the assessment views read of an assessment record: the header text and the answer map
// handed to a custom action.
#include "zafi_api/src/models/assessments/assessment.h"
#include "zafi_platform/src/json.h"

#include <QString>
#include <QVariant>

namespace zafi {

// The label in capitals for an assessment with a video, otherwise "Question ".
[[nodiscard]] QString assessmentHeaderText(const Assessment& assessment);
// An answer map for QML ({"12": "3"} or {"12": {"left_value": ..., "right_value": ...}}).
[[nodiscard]] QVariantMap answerMapForView(const json::object& values);

} // namespace zafi
