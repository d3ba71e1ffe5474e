#pragma once
#include "zafi_api/src/json/json_record.h"
#include "zafi_components/src/features/health_score/domain/user_body_flag.h"

namespace zafi {

// What the health score page shows: the score and the flags to list now (the short or the full
// list) out of the user's total number of flags.
struct HealthScoreState {
    qint64 score = 0;
    QList<UserBodyFlag> userBodyFlags;
    qint64 totalBodyFlags = 0;
    ZAFI_RECORD(HealthScoreState)
};

// With fewer than 5 flags all of them, otherwise the first 3.
[[nodiscard]] QList<UserBodyFlag> shortBodyFlagList(const QList<UserBodyFlag>& flags);

} // namespace zafi
