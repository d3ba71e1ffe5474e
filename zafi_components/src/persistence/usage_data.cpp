#include "zafi_components/src/persistence/usage_data.h"

#include <QHash>
#include <limits>
#include <utility>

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
    return serializeToQString(toMap());
}

std::optional<UsageData> UsageData::fromJson(const QString& text)
{
    json::error_code ec;
    const QByteArray utf8 = text.toUtf8();
    const json::value parsed = json::parse(std::string_view(utf8.constData(), std::size_t(utf8.size())), ec);
    if (ec || !parsed.is_object())
        return std::nullopt;
    const json::object& map = parsed.get_object();
    UsageData usage;
    const std::pair<std::string_view, int UsageData::*> counters[] = {{"assessmentsStarted", &UsageData::assessmentsStarted},
                                                                      {"assessmentsSubmitted", &UsageData::assessmentsSubmitted},
                                                                      {"exercisesViewed", &UsageData::exercisesViewed},
                                                                      {"workoutsStarted", &UsageData::workoutsStarted},
                                                                      {"workoutsCompleted", &UsageData::workoutsCompleted}};
    for (const auto& [name, field] : counters) {
        const json::value* v = map.if_contains(name);
        if (!v)
            continue;
        if (!v->is_int64() || v->get_int64() < 0 || v->get_int64() > std::numeric_limits<int>::max())
            return std::nullopt;
        usage.*field = int(v->get_int64());
    }
    return usage;
}

size_t qHash(const UsageData& d, size_t seed)
{
    return qHashMulti(seed, d.assessmentsStarted, d.assessmentsSubmitted, d.exercisesViewed, d.workoutsStarted,
                      d.workoutsCompleted);
}

} // namespace zafi
