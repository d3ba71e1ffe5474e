#pragma once
// A prescribed exercise as QML hands it from one view model to the next (the page's model to the
// screen's and the player's, the player to the preview dialog's route): a registered value type,
// so that each property says what it carries. QML only passes it on.
#include "zafi_api/src/models/prescriptions/prescribed_exercise.h"

#include <QMetaType>
#include <qqmlintegration.h>

#include <optional>

namespace zafi {

struct PrescribedExerciseValue {
    Q_GADGET
    QML_VALUE_TYPE(prescribedExerciseValue)
    Q_PROPERTY(bool valid READ valid)

public:
    std::optional<PrescribedExercise> exercise; // none: nothing was handed on
    bool valid() const { return exercise.has_value(); }
    bool operator==(const PrescribedExerciseValue&) const = default;
};

} // namespace zafi
