#pragma once
/// \file
/// The host's configuration for one visit, as handed over with "getResult".
#include <QString>
#include <QStringList>
#include <optional>

#include "zafi_platform/src/json.h"

namespace zafi {

/// The dashboard's features when the host names none.
QStringList defaultDashboardItems();

/// The keys of one visit: backend, user, start page, optional ids and theme overrides.
struct ModuleKeys {
    QString apiKey;
    QString userId;
    std::optional<int> assessmentId;
    bool isAppBarTransparent = false;
    QString fontFamily = QStringLiteral("Montserrat");
    QString primaryColor = QStringLiteral("#3E66B9");
    QString startingPage = QStringLiteral("directory");
    QString apiBaseUrl;
    std::optional<json::object> textTheme;
    std::optional<json::object> colorTheme;
    std::optional<json::array> workoutCategories;
    std::optional<int> reliefId;
    std::optional<QStringList> dashboardItems = defaultDashboardItems();
    std::optional<int> workoutId; // never set: the host's workout id selects a workout instead

    friend bool operator==(const ModuleKeys&, const ModuleKeys&) = default;
    QString toDebugString() const;
    /// The keys as the "getResult" argument's JSON text: every key, so that the module, which
    /// reads each call as the whole configuration, keeps all of them. A host changes the theme
    /// alone by changing it here and sending the whole text again. "theme" is sent when either
    /// of its maps is set (the module then skips the backend's theme).
    QString toJson() const;
};

/// Structural hash, consistent with ==.
size_t qHash(const ModuleKeys& keys, size_t seed = 0);

} // namespace zafi
