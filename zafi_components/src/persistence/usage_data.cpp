/*
 * Renders the usage counters as debug text, JSON and a hash, each listing the five fields by hand,
 * so a new counter must be added in every one.
 */
#include "zafi_components/src/persistence/usage_data.h"

#include <QHash>

namespace zafi {

QString UsageData::toDebugString() const
{
    return QStringLiteral("UsageData(assessmentsStarted: %1, assessmentsSubmitted: %2, exercisesViewed: %3, "
                          "workoutsStarted: %4, workoutsCompleted: %5)")
        .arg(assessmentsStarted)
        .arg(assessmentsSubmitted)
        .arg(exercisesViewed)
        .arg(workoutsStarted)
        .arg(workoutsCompleted);
}

json::object UsageData::toMap() const
{
    // The keys are written out as text, so renaming a field does not change the report.
    json::object map;
    map["assessmentsStarted"] = assessmentsStarted;
    map["assessmentsSubmitted"] = assessmentsSubmitted;
    map["exercisesViewed"] = exercisesViewed;
    map["workoutsStarted"] = workoutsStarted;
    map["workoutsCompleted"] = workoutsCompleted;
    return map;
}

QString UsageData::toJson() const
{
    // After one started assessment the text begins
    // {"assessmentsStarted":1,"assessmentsSubmitted":0.
    return serializeToQString(toMap());
}

size_t qHash(const UsageData& d, size_t seed)
{
    return qHashMulti(seed, d.assessmentsStarted, d.assessmentsSubmitted, d.exercisesViewed, d.workoutsStarted,
                      d.workoutsCompleted);
}

} // namespace zafi
