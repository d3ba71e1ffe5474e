/*
 * Turns the slider's fractional position into a list index, for the image and description shown
 * and for the answer reported when a drag ends.
 */
#include "zafi_components/src/features/assessment/presentation/discrete_slider_values_model.h"

#include <algorithm>
#include <cmath>

namespace zafi {

int DiscreteSliderValuesModel::shownIndex() const
{
    // Positions count from 1, indexes from 0: 2.7 shows index 1.
    return int(std::trunc(_position)) - 1;
}
QString DiscreteSliderValuesModel::image() const
{
    const AvailableAssessmentValue* shown = valueAt(shownIndex());
    return shown ? shown->assessmentValueImage : QString();
}
QString DiscreteSliderValuesModel::description() const
{
    const AvailableAssessmentValue* shown = valueAt(shownIndex());
    return shown ? shown->description : QString();
}

void DiscreteSliderValuesModel::dragCompleted(double value)
{
    // std::clamp needs its upper bound to be at least 1.
    if (count() == 0)
        return;
    const double clamped = std::clamp(value, 1.0, double(count()));
    if (clamped != _position) {
        _position = clamped;
        emit positionChanged();
    }
    // Emitted even for an unmoved slider, so letting go at 1 answers too.
    emit valueChosen(valueAt(shownIndex())->value);
}

} // namespace zafi
