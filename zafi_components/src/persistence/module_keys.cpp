#include "zafi_components/src/persistence/module_keys.h"

#include <QHash>

namespace zafi {

QStringList defaultDashboardItems()
{
    return {QStringLiteral("assessments"), QStringLiteral("prescriptions"), QStringLiteral("session-builder"),
            QStringLiteral("minis"), QStringLiteral("health-score")};
}

namespace {
template <class T>
QString show(const std::optional<T>& v)
{
    if (!v)
        return QStringLiteral("null");
    if constexpr (std::is_same_v<T, int>)
        return QString::number(*v);
    else if constexpr (std::is_same_v<T, QStringList>)
        return QLatin1Char('[') + v->join(QStringLiteral(", ")) + QLatin1Char(']');
    else
        return serializeToQString(json::value(*v));
}
QString show(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace

QString ModuleKeys::toDebugString() const
{
    return QStringLiteral("ModuleKeys(apiKey: %1, userId: %2, assessmentId: %3, isAppBarTransparent: %4, fontFamily: %5, "
                          "primaryColor: %6, startingPage: %7, apiBaseUrl: %8, textTheme: %9, colorTheme: %10, "
                          "workoutCategories: %11, reliefId: %12, dashboardItems: %13, workoutId: %14)")
        .arg(apiKey, userId, show(assessmentId), show(isAppBarTransparent), fontFamily, primaryColor, startingPage, apiBaseUrl,
             show(textTheme))
        .arg(show(colorTheme), show(workoutCategories), show(reliefId), show(dashboardItems), show(workoutId));
}

QString ModuleKeys::toJson() const
{
    json::object o;
    o["apiBaseUrl"] = toJsonString(apiBaseUrl);
    o["apiKey"] = toJsonString(apiKey);
    o["userId"] = toJsonString(userId);
    o["startingPage"] = toJsonString(startingPage);
    if (assessmentId)
        o["assessmentId"] = *assessmentId;
    if (reliefId)
        o["reliefId"] = *reliefId;
    if (workoutId)
        o["workoutId"] = *workoutId;
    o["primaryColor"] = toJsonString(primaryColor);
    o["isAppBarTransparent"] = isAppBarTransparent;
    o["fontFamily"] = toJsonString(fontFamily);
    if (workoutCategories)
        o["workout_categories"] = *workoutCategories;
    if (dashboardItems) {
        json::array items;
        for (const QString& item : *dashboardItems)
            items.emplace_back(toJsonString(item));
        o["dashboard_items"] = std::move(items);
    }
    if (textTheme || colorTheme) {
        json::object theme;
        if (colorTheme)
            theme["colors"] = *colorTheme;
        if (textTheme)
            theme["text_styles"] = *textTheme;
        o["theme"] = std::move(theme);
    }
    return serializeToQString(o);
}

size_t qHash(const ModuleKeys& k, size_t seed)
{
    auto j = [](const auto& v) { return v ? ::qHash(serializeToQString(json::value(*v))) : 0u; };
    return qHashMulti(seed, k.apiKey, k.userId, k.assessmentId.value_or(-1), k.isAppBarTransparent, k.fontFamily, k.primaryColor,
                      k.startingPage, k.apiBaseUrl, j(k.textTheme), j(k.colorTheme), j(k.workoutCategories),
                      k.reliefId.value_or(-1), k.dashboardItems ? ::qHash(*k.dashboardItems) : 0u, k.workoutId.value_or(-1));
}

} // namespace zafi
