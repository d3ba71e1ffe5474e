#pragma once
/// \file
/// Counters of what the user did in one visit, reported to the host when the module is left.
#include <QString>

#include "zafi_platform/src/json.h"

namespace zafi {

/// The usage report of one visit: five counters, sent to the host with "receiveResult".
struct UsageData {
    int assessmentsStarted = 0;
    int assessmentsSubmitted = 0;
    int exercisesViewed = 0; // never counted; reported as 0
    int workoutsStarted = 0;
    int workoutsCompleted = 0;

    friend bool operator==(const UsageData&, const UsageData&) = default;
    QString toDebugString() const;
    /// The counters by name, in field order.
    json::object toMap() const;
    /// toMap() as compact JSON text: what the host receives.
    QString toJson() const;
};

/// Structural hash, consistent with ==.
size_t qHash(const UsageData& d, size_t seed = 0);

} // namespace zafi
