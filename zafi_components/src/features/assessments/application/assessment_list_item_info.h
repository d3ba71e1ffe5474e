#pragma once
// One row of the assessment list and what a tap on it does.
#include "assessments_repository/src/models/assessment_info.h"

#include <functional>

namespace zafi {
namespace state {
class Container;
}
class Navigator;

struct AssessmentListItemInfo {
    QString title;
    QString description;
    QString imageUrl;
    bool isComplete = false;
    std::function<void()> onTap;
};

// The row for `info`. Its tap counts a started assessment first, then opens the assessment
// page (assessmentId set) or the series page (serieId set) on top of the list.
[[nodiscard]] AssessmentListItemInfo assessmentListItemInfo(const AssessmentInfo& info, state::Container& container,
                                                            Navigator& navigator);

} // namespace zafi
