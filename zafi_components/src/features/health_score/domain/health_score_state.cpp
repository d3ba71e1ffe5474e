/*
 * Describes the page state as a record whose fields have no JSON keys, and cuts the flag list
 * short.
 */
#include "zafi_components/src/features/health_score/domain/health_score_state.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = HealthScoreState;
constexpr auto kSchema = record("HealthScoreState", local("score", &R::score), local("userBodyFlags", &R::userBodyFlags),
                                local("totalBodyFlags", &R::totalBodyFlags));
} // namespace
ZAFI_DEFINE_RECORD(HealthScoreState, kSchema)

QList<UserBodyFlag> shortBodyFlagList(const QList<UserBodyFlag>& flags)
{
    // 4 flags stay 4 but 5 become 3, so a cut list leaves at least two out.
    return flags.size() < 5 ? flags : flags.first(3);
}

} // namespace zafi
