/*
 * Feeds the fetched segments into the sections model and turns a tapped running position into a
 * player page. present() lays out the tiles that open() later looks up by position.
 */
#include "zafi_components/src/features/prescriptions/presentation/prescriptions_page_model.h"

#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/features/prescriptions/application/prescriptions_providers.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"

#include <limits>

namespace zafi {

void PrescriptionsPageModel::attached()
{
    watch(prescriptionsProvider, &PrescriptionsPageModel::present);
}

void PrescriptionsPageModel::open(int position)
{
    // Positions refer to the sections filled by present(), so a tap counts only while the page
    // shows data.
    if (!isAttached() || status() != PageStatus::Data)
        return;
    const PrescribedExerciseTilesModel::Tile* tile = _sections.tileAt(position);
    if (!tile) {
        qCWarning(lcComponents) << "no prescribed exercise at position" << position;
        return;
    }
    // exerciseId has 64 bits but the route takes an int, so the range is checked before the cast.
    if (tile->exerciseId < std::numeric_limits<int>::min() || tile->exerciseId > std::numeric_limits<int>::max()) {
        qCWarning(lcComponents) << "prescribed exercise id out of range:" << tile->exerciseId;
        return;
    }
    navigator().push(PrescriptionPage::route(int(tile->exerciseId), position));
}

} // namespace zafi
