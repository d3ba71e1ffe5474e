/*
 * Holds the counters in one int array behind a shared-data pointer and drives equality, the debug
 * text and the JSON from a table of names indexed by the same enum. toJson() serializes what
 * toMap() builds, and fromJson() looks up the same names, so a report survives the round trip as
 * long as no counter is negative. The accessors and qHash() name each counter by hand and do not
 * follow the table by themselves.
 */
#include "zafi_components/src/persistence/usage_data.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace zafi {

namespace {
// The counters, in the report's order: a new counter is one more row here and its accessors.
enum Counter { AssessmentsStarted, AssessmentsSubmitted, ExercisesViewed, WorkoutsStarted, WorkoutsCompleted, CounterCount };
// Each name stands at its enumerator's index and is also the key in the JSON, so the two lists
// change order together. The array takes its size from CounterCount: an enumerator without a name
// here would still compile and leave an empty key.
constexpr std::string_view kCounterNames[CounterCount] = {"assessmentsStarted", "assessmentsSubmitted", "exercisesViewed",
                                                          "workoutsStarted", "workoutsCompleted"};
} // namespace

class UsageData::Data : public QSharedData {
public:
    int counters[CounterCount] = {};
};

UsageData::UsageData() : d(new Data) { }
// The copy, move and destroy members are defaulted here because QSharedDataPointer needs the
// complete Data to share or delete it, and the header only declares that class.
UsageData::UsageData(const UsageData& other) = default;
// A moved-from object is left with a null pointer. The getters dereference it without a check, so
// assign to it or destroy it before any other use.
UsageData::UsageData(UsageData&& other) noexcept = default;
UsageData& UsageData::operator=(const UsageData& other) = default;
UsageData& UsageData::operator=(UsageData&& other) noexcept = default;
UsageData::~UsageData() = default;

// A setter detaches the shared data only when the count changes.
int UsageData::assessmentsStarted() const
{
    return d->counters[AssessmentsStarted];
}
void UsageData::setAssessmentsStarted(int count)
{
    if (d->counters[AssessmentsStarted] != count)
        d->counters[AssessmentsStarted] = count;
}
int UsageData::assessmentsSubmitted() const
{
    return d->counters[AssessmentsSubmitted];
}
void UsageData::setAssessmentsSubmitted(int count)
{
    if (d->counters[AssessmentsSubmitted] != count)
        d->counters[AssessmentsSubmitted] = count;
}
int UsageData::exercisesViewed() const
{
    return d->counters[ExercisesViewed];
}
void UsageData::setExercisesViewed(int count)
{
    if (d->counters[ExercisesViewed] != count)
        d->counters[ExercisesViewed] = count;
}
int UsageData::workoutsStarted() const
{
    return d->counters[WorkoutsStarted];
}
void UsageData::setWorkoutsStarted(int count)
{
    if (d->counters[WorkoutsStarted] != count)
        d->counters[WorkoutsStarted] = count;
}
int UsageData::workoutsCompleted() const
{
    return d->counters[WorkoutsCompleted];
}
void UsageData::setWorkoutsCompleted(int count)
{
    if (d->counters[WorkoutsCompleted] != count)
        d->counters[WorkoutsCompleted] = count;
}

bool UsageData::operator==(const UsageData& other) const
{
    // Copies that still share one block are equal on the pointer alone; the arrays are compared
    // only when the blocks differ.
    return d == other.d || std::equal(std::begin(d->counters), std::end(d->counters), std::begin(other.d->counters));
}

QString UsageData::toDebugString() const
{
    QStringList parts;
    for (int c = 0; c < CounterCount; ++c)
        parts << QStringLiteral("%1: %2")
                     .arg(QLatin1String(kCounterNames[c].data(), qsizetype(kCounterNames[c].size())))
                     .arg(d->counters[c]);
    return QStringLiteral("UsageData(") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

json::object UsageData::toMap() const
{
    json::object map;
    for (int c = 0; c < CounterCount; ++c)
        map[kCounterNames[c]] = d->counters[c];
    return map;
}

QString UsageData::toJson() const
{
    return serializeToQString(toMap());
}

std::optional<UsageData> UsageData::fromJson(const QString& text)
{
    json::error_code ec;
    // Kept in a named local because the view handed to the parser only borrows these bytes.
    const QByteArray utf8 = text.toUtf8();
    const json::value parsed = json::parse(std::string_view(utf8.constData(), std::size_t(utf8.size())), ec);
    if (ec || !parsed.is_object())
        return std::nullopt;
    const json::object& map = parsed.get_object();
    UsageData usage;
    for (int c = 0; c < CounterCount; ++c) {
        const json::value* v = map.if_contains(kCounterNames[c]);
        if (!v)
            continue;
        // A key that is present must hold a count an int can take. An explicit null is refused,
        // unlike a key left out; so are 3.0, which parses as a double, and 2147483648, one above
        // the int maximum.
        if (!v->is_int64() || v->get_int64() < 0 || v->get_int64() > std::numeric_limits<int>::max())
            return std::nullopt;
        usage.d->counters[c] = int(v->get_int64());
    }
    return usage;
}

size_t qHash(const UsageData& d, size_t seed)
{
    // Hashes the same counters that == compares. One left out here would still give equal values
    // equal hashes, at the price of more collisions.
    return qHashMulti(seed, d.assessmentsStarted(), d.assessmentsSubmitted(), d.exercisesViewed(), d.workoutsStarted(),
                      d.workoutsCompleted());
}

} // namespace zafi
