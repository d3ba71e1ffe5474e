#pragma once
/// \file
/// The host's configuration for one visit, as handed over with "getResult".
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>
#include <optional>

#include <zafi/json.h>
#include <zafi/zafi_export.h>

namespace zafi {

/// The dashboard's features when the host names none.
ZAFI_EXPORT QStringList defaultDashboardItems();

/// The keys of one visit: backend, user, start page, optional ids and theme overrides.
///
/// A value type (copies are cheap and share their data until one is changed). Its fields live
/// behind a private pointer, so a later version adds keys without changing the class's size or
/// layout: a host built against this header keeps working with a library that knows more keys.
///
/// \code
/// zafi::ModuleKeys keys;
/// keys.setApiBaseUrl(QStringLiteral("https://api.example.org/v2"));
/// keys.setApiKey(apiKey);
/// keys.setUserId(userId);
/// hostEnd->invokeMethod(QStringLiteral("getResult"), zafi::toJsonString(keys.toJson()));
/// \endcode
class ZAFI_EXPORT ModuleKeys {
public:
    /// The defaults: no backend or user, the "directory" page, Montserrat, "#3E66B9", an opaque
    /// app bar and the default dashboard.
    ModuleKeys();
    /// A copy sharing its data until one side changes.
    ModuleKeys(const ModuleKeys& other);
    /// Takes over `other`'s data.
    ModuleKeys(ModuleKeys&& other) noexcept;
    /// Shares `other`'s data.
    ModuleKeys& operator=(const ModuleKeys& other);
    /// Takes over `other`'s data.
    ModuleKeys& operator=(ModuleKeys&& other) noexcept;
    /// Drops this copy's share of the data.
    ~ModuleKeys();

    /// "apiKey": sent as "Authorization: Apikey KEY".
    QString apiKey() const;
    /// Sets apiKey().
    void setApiKey(const QString& apiKey);
    /// "userId": whose data the backend answers with.
    QString userId() const;
    /// Sets userId().
    void setUserId(const QString& userId);
    /// "assessmentId": the assessment the "assessment" page opens.
    std::optional<int> assessmentId() const;
    /// Sets assessmentId().
    void setAssessmentId(std::optional<int> assessmentId);
    /// "isAppBarTransparent": the app bar's style.
    bool isAppBarTransparent() const;
    /// Sets isAppBarTransparent().
    void setAppBarTransparent(bool transparent);
    /// "fontFamily": the text theme's family.
    QString fontFamily() const;
    /// Sets fontFamily().
    void setFontFamily(const QString& fontFamily);
    /// "locale": the user's language, a BCP 47 tag ("de", "es-MX"); empty for English. The
    /// module shows its texts in it where it has them and sends it to the backend as
    /// "Accept-Language". Sent by toJson() when set.
    QString locale() const;
    /// Sets locale().
    void setLocale(const QString& locale);
    /// "primaryColor": the theme's primary colour, "#RRGGBB".
    QString primaryColor() const;
    /// Sets primaryColor().
    void setPrimaryColor(const QString& primaryColor);
    /// "startingPage": the first page.
    QString startingPage() const;
    /// Sets startingPage().
    void setStartingPage(const QString& startingPage);
    /// "apiBaseUrl": the backend's base URL.
    QString apiBaseUrl() const;
    /// Sets apiBaseUrl().
    void setApiBaseUrl(const QString& apiBaseUrl);
    /// "theme"."text_styles": text style overrides.
    std::optional<json::object> textTheme() const;
    /// Sets textTheme().
    void setTextTheme(std::optional<json::object> textTheme);
    /// "theme"."colors": colour overrides.
    std::optional<json::object> colorTheme() const;
    /// Sets colorTheme().
    void setColorTheme(std::optional<json::object> colorTheme);
    /// "workout_categories": pre-made workout categories.
    std::optional<json::array> workoutCategories() const;
    /// Sets workoutCategories().
    void setWorkoutCategories(std::optional<json::array> workoutCategories);
    /// "reliefId": the relief the "relief" page opens.
    std::optional<int> reliefId() const;
    /// Sets reliefId().
    void setReliefId(std::optional<int> reliefId);
    /// "dashboard_items": the dashboard's features (defaultDashboardItems() unless set).
    std::optional<QStringList> dashboardItems() const;
    /// Sets dashboardItems().
    void setDashboardItems(std::optional<QStringList> dashboardItems);
    /// "workoutId": the pre-made workout the "workout" page opens. Sent by toJson(); the module
    /// selects the workout with it and keeps this field empty in the keys it holds.
    std::optional<int> workoutId() const;
    /// Sets workoutId().
    void setWorkoutId(std::optional<int> workoutId);

    /// Every field equal.
    bool operator==(const ModuleKeys& other) const;
    /// Every field, for logs and test failures (the API key included: never log it in production).
    QString toDebugString() const;
    /// The keys as the "getResult" argument's JSON text: every key, so that the module, which
    /// reads each call as the whole configuration, keeps all of them. A host changes the theme
    /// alone by changing it here and sending the whole text again. "theme" is sent when either
    /// of its maps is set (the module then skips the backend's theme).
    QString toJson() const;

private:
    class Data;
    QSharedDataPointer<Data> d;
};

/// Structural hash, consistent with ==.
ZAFI_EXPORT size_t qHash(const ModuleKeys& keys, size_t seed = 0);

} // namespace zafi
