#pragma once
/// \file
/// Counters of what the user did in one visit, reported to the host when the module is left.
#include <QString>
#include <optional>

#include <zafi/json.h>
#include <zafi/zafi_export.h>

namespace zafi {

/// The usage report of one visit: five counters, sent to the host with "receiveResult".
struct ZAFI_EXPORT UsageData {
    int assessmentsStarted = 0; ///< assessments opened
    int assessmentsSubmitted = 0; ///< assessments whose answers the backend took
    int exercisesViewed = 0; ///< never counted; reported as 0
    int workoutsStarted = 0; ///< workout sessions started
    int workoutsCompleted = 0; ///< workout sessions played to their end

    /// Every counter equal.
    friend bool operator==(const UsageData&, const UsageData&) = default;
    /// The counters by name, for logs and test failures.
    QString toDebugString() const;
    /// The counters by name, in field order.
    json::object toMap() const;
    /// toMap() as compact JSON text: what the host receives.
    QString toJson() const;
    /// The report a host received with "receiveResult", read back. Counters it does not name
    /// count 0 and names it does not know are skipped (a later version may report more);
    /// nothing when the text is not a JSON object or a counter is not a whole number from 0 up.
    static std::optional<UsageData> fromJson(const QString& text);
};

/// Structural hash, consistent with ==.
ZAFI_EXPORT size_t qHash(const UsageData& d, size_t seed = 0);

} // namespace zafi
