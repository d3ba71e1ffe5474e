#pragma once
// The media a workout's session shows or plays: for every exercise of every block, its video,
// image, spoken name and spoken form tips. Each URL once, in the order of first use; empty
// URLs left out.
#include "zafi_components/src/features/workout/domain/workout.h"

#include <QStringList>

namespace zafi {

[[nodiscard]] QStringList workoutMediaUrls(const Workout& workout);

} // namespace zafi
