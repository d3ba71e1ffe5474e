/*
 * Flips or clears one tile's open flag, then emits changed() without comparing values.
 */
#include "zafi_components/src/common_widgets/expanded_tile_controller.h"

namespace zafi {

void ExpandedTileController::toggle()
{
    _isExpanded = !_isExpanded;
    emit changed();
}

void ExpandedTileController::collapse()
{
    _isExpanded = false;
    emit changed();
}

} // namespace zafi
