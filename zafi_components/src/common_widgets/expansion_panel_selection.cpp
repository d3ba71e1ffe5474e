/*
 * Tracks which panel value is open and turns a press into close and open signals, the pressed
 * panel's coming last.
 */
#include "zafi_components/src/common_widgets/expansion_panel_selection.h"

namespace zafi {

void ExpansionPanelSelection::press(const QList<int>& values, int index)
{
    if (index < 0 || index >= values.size())
        return;
    const int pressed = values.at(index);
    // Read before _open changes, because the last signal reports the opposite of this state.
    const bool wasExpanded = isExpanded(pressed);
    if (_open) {
        for (int j = 0; j < values.size(); ++j)
            if (j != index && values.at(j) == *_open)
                emit expansion(j, false);
    }
    if (wasExpanded)
        _open.reset();
    else
        _open = pressed;
    emit openPanelChanged();
    emit expansion(index, !wasExpanded);
}

} // namespace zafi
