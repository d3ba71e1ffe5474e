#pragma once
// Reading the host's "getResult" argument: a text holding a JSON object of keys.
#include <QString>
#include <QStringList>
#include <optional>

#include "zafi_platform/src/json.h"

namespace zafi {

// What one "getResult" says, with each key's type checked. Absent (or null) optional keys are
// empty here; what an absent key means for the stored keys is decided when they are applied.
struct HostKeys {
    QString apiKey;
    QString userId;
    std::optional<QString> apiBaseUrl;
    std::optional<QString> startingPage;
    std::optional<int> assessmentId;
    std::optional<int> reliefId;
    std::optional<int> workoutId;
    std::optional<QString> primaryColor;
    std::optional<bool> isAppBarTransparent;
    std::optional<QString> fontFamily;
    json::array workoutCategories;
    std::optional<QStringList> dashboardItems;
    // "theme" as sent: when present, its two maps (each may be absent); when absent, the theme
    // is fetched from the backend.
    bool hasTheme = false;
    std::optional<json::object> textStyles;
    std::optional<json::object> colors;
};

// Throws MethodCallError (code "invalid-keys") for an argument that is not a text, a text that
// is not a JSON object, a value of the wrong type, and, without "theme", a missing or non-text
// "apiKey" or "apiBaseUrl" or a base URL that cannot be parsed.
HostKeys readHostKeys(const json::value& argument);

// Whether a base URL can be parsed at all (an empty text can; it simply reaches nothing).
bool isParsableBaseUrl(const QString& url);

} // namespace zafi
