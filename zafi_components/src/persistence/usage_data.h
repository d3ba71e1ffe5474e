#pragma once
/// \file
/// Counters of what the user did in one visit, reported to the host when the module is left.
#include <QSharedDataPointer>
#include <QString>
#include <optional>

#include <zafi/json.h>
#include <zafi/zafi_export.h>

namespace zafi {

/// The usage report of one visit: five counters, sent to the host with "receiveResult".
///
/// A value type (copies are cheap and share their data until one is changed). Its counters live
/// behind a private pointer, so a later version reports more without changing the class's size
/// or layout: a host built against this header keeps working with a library that counts more.
class ZAFI_EXPORT UsageData {
public:
    /// Every counter 0.
    UsageData();
    /// A copy sharing its data until one side changes.
    UsageData(const UsageData& other);
    /// Takes over `other`'s data.
    UsageData(UsageData&& other) noexcept;
    /// Shares `other`'s data.
    UsageData& operator=(const UsageData& other);
    /// Takes over `other`'s data.
    UsageData& operator=(UsageData&& other) noexcept;
    /// Drops this copy's share of the data.
    ~UsageData();

    /// "assessmentsStarted": assessments opened.
    int assessmentsStarted() const;
    /// Sets assessmentsStarted().
    void setAssessmentsStarted(int count);
    /// "assessmentsSubmitted": assessments whose answers the backend took.
    int assessmentsSubmitted() const;
    /// Sets assessmentsSubmitted().
    void setAssessmentsSubmitted(int count);
    /// "exercisesViewed": never counted; reported as 0.
    int exercisesViewed() const;
    /// Sets exercisesViewed().
    void setExercisesViewed(int count);
    /// "workoutsStarted": workout sessions started.
    int workoutsStarted() const;
    /// Sets workoutsStarted().
    void setWorkoutsStarted(int count);
    /// "workoutsCompleted": workout sessions played to their end.
    int workoutsCompleted() const;
    /// Sets workoutsCompleted().
    void setWorkoutsCompleted(int count);

    /// Every counter equal.
    bool operator==(const UsageData& other) const;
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

private:
    class Data;
    QSharedDataPointer<Data> d;
};

/// Structural hash, consistent with ==.
ZAFI_EXPORT size_t qHash(const UsageData& d, size_t seed = 0);

} // namespace zafi
