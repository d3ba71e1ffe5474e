#pragma once
/// \file
/// The host's configuration for one visit, as handed over with "getResult".
#include <QString>
#include <QStringList>
#include <optional>

#include <zafi/json.h>
#include <zafi/zafi_export.h>

namespace zafi {

/// The dashboard's features when the host names none.
ZAFI_EXPORT QStringList defaultDashboardItems();

/// The keys of one visit: backend, user, start page, optional ids and theme overrides.
struct ZAFI_EXPORT ModuleKeys {
    QString apiKey; ///< "apiKey": sent as "Authorization: Apikey KEY"
    QString userId; ///< "userId": whose data the backend answers with
    std::optional<int> assessmentId; ///< "assessmentId": the assessment the "assessment" page opens
    bool isAppBarTransparent = false; ///< "isAppBarTransparent": the app bar's style
    QString fontFamily = QStringLiteral("Montserrat"); ///< "fontFamily": the text theme's family
    QString primaryColor = QStringLiteral("#3E66B9"); ///< "primaryColor": the theme's primary colour, "#RRGGBB"
    QString startingPage = QStringLiteral("directory"); ///< "startingPage": the first page
    QString apiBaseUrl; ///< "apiBaseUrl": the backend's base URL
    std::optional<json::object> textTheme; ///< "theme"."text_styles": text style overrides
    std::optional<json::object> colorTheme; ///< "theme"."colors": colour overrides
    std::optional<json::array> workoutCategories; ///< "workout_categories": pre-made workout categories
    std::optional<int> reliefId; ///< "reliefId": the relief the "relief" page opens
    std::optional<QStringList> dashboardItems = defaultDashboardItems(); ///< "dashboard_items": the dashboard's features
    /// "workoutId": the pre-made workout the "workout" page opens. Sent by toJson(); the module
    /// selects the workout with it and keeps this field empty in the keys it holds.
    std::optional<int> workoutId;

    /// Every field equal.
    friend bool operator==(const ModuleKeys&, const ModuleKeys&) = default;
    /// Every field, for logs and test failures (the API key included: never log it in production).
    QString toDebugString() const;
    /// The keys as the "getResult" argument's JSON text: every key, so that the module, which
    /// reads each call as the whole configuration, keeps all of them. A host changes the theme
    /// alone by changing it here and sending the whole text again. "theme" is sent when either
    /// of its maps is set (the module then skips the backend's theme).
    QString toJson() const;
};

/// Structural hash, consistent with ==.
ZAFI_EXPORT size_t qHash(const ModuleKeys& keys, size_t seed = 0);

} // namespace zafi
