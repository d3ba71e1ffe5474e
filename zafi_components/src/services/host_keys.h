#pragma once
// Reading the host's "getResult" argument: a text holding a JSON object of keys.
#include <QString>
#include <QStringList>
#include <optional>

#include "zafi_components/src/persistence/module_keys_manager.h"
#include "zafi_platform/src/json.h"

namespace zafi {

// What one "getResult" says, with each key's type checked: the update of the module keys, and
// whether a theme was sent. Without one, the update's text styles and colours are empty and the
// theme is fetched from the backend; with one, they are its two maps (each may be absent).
struct HostKeys {
    ModuleKeysUpdate update;
    bool hasTheme = false;
};

// Throws MethodCallError (code "invalid-keys") for an argument that is not a text, a text that
// is not a JSON object, a value of the wrong type, and, without "theme", a missing or non-text
// "apiKey" or "apiBaseUrl" or a base URL that cannot be parsed, and a "locale" that is not a
// language tag.
HostKeys readHostKeys(const json::value& argument);

// The keys that were set in `before` and that `update` leaves empty ("apiKey", "userId",
// "workout_categories": each "getResult" replaces them whole), by their names in the keys' JSON.
QStringList emptiedKeys(const ModuleKeys& before, const ModuleKeysUpdate& update);

// Whether a base URL can be parsed at all (an empty text can; it simply reaches nothing).
bool isParsableBaseUrl(const QString& url);

} // namespace zafi
