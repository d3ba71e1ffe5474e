/*
 * Turns the host's JSON text into a type-checked update of the module keys, or throws at the first
 * key that does not fit. readHostKeys() parses the text once and picks the keys through small
 * helpers, which treat an absent key and an explicit null alike; names it does not look up are
 * ignored. Every refusal goes through fail(), so the host sees one error code and a message saying
 * what was wrong. emptiedKeys() compares such an update with the keys held before it.
 */
#include "zafi_components/src/services/host_keys.h"

#include <QUrl>
#include <limits>

#include "zafi_components/src/persistence/module_locale.h"
#include "zafi_platform/src/channel/host_channel.h"

namespace zafi {

namespace {

// The attribute lets callers go on as if the check had passed, and lets integer() end in a call to
// this without returning a value.
[[noreturn]] void fail(const QString& message)
{
    throw MethodCallError(QStringLiteral("invalid-keys"), message);
}

// The pointer refers into `o`, so use it only while that object lives unchanged.
const json::value* present(const json::object& o, std::string_view key)
{
    const json::value* v = o.if_contains(key);
    return v && !v->is_null() ? v : nullptr;
}

std::optional<QString> text(const json::object& o, std::string_view key)
{
    const json::value* v = present(o, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        fail(QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key.data(), qsizetype(key.size()))));
    return toQString(v->get_string());
}

std::optional<int> integer(const json::object& o, std::string_view key)
{
    const json::value* v = present(o, key);
    if (!v)
        return std::nullopt;
    const QString name = QLatin1String(key.data(), qsizetype(key.size()));
    // Tells a number that is too large from a value of the wrong type: 2147483648 fits an int64
    // but not an int and is "out of range", while 5.0 parses as a double and "must be an integer".
    if (v->is_int64()) {
        const std::int64_t i = v->get_int64();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
            return int(i);
    }
    // An integer, but not one an id can hold.
    if (v->is_int64() || v->is_uint64())
        fail(QStringLiteral("\"%1\" is out of range").arg(name));
    fail(QStringLiteral("\"%1\" must be an integer").arg(name));
}

std::optional<json::object> object(const json::object& o, std::string_view key)
{
    const json::value* v = present(o, key);
    if (!v)
        return std::nullopt;
    if (!v->is_object())
        fail(QStringLiteral("\"%1\" must be an object").arg(QLatin1String(key.data(), qsizetype(key.size()))));
    // Returned as a copy, so the update does not depend on the parsed document, which ends with
    // readHostKeys().
    return v->get_object();
}

} // namespace

QStringList emptiedKeys(const ModuleKeys& before, const ModuleKeysUpdate& update)
{
    QStringList names;
    // Only a change from set to empty is named; a key that was empty before is passed over.
    if (!before.apiKey().isEmpty() && update.apiKey.isEmpty())
        names << QStringLiteral("apiKey");
    if (!before.userId().isEmpty() && update.userId.isEmpty())
        names << QStringLiteral("userId");
    if (before.workoutCategories() && !before.workoutCategories()->empty() && update.workoutCategories.empty())
        names << QStringLiteral("workout_categories");
    return names;
}

bool isParsableBaseUrl(const QString& url)
{
    // An empty QUrl counts as invalid, hence the separate test. StrictMode refuses malformed text
    // that the default tolerant mode would try to repair.
    return url.isEmpty() || QUrl(url, QUrl::StrictMode).isValid();
}

HostKeys readHostKeys(const json::value& argument)
{
    if (!argument.is_string())
        fail(QStringLiteral("the keys must be sent as a JSON text"));
    json::error_code ec;
    const json::value parsed = json::parse(argument.get_string(), ec);
    if (ec)
        fail(QStringLiteral("the keys are not valid JSON: ") + QString::fromStdString(ec.message()));
    if (!parsed.is_object())
        fail(QStringLiteral("the keys must be a JSON object"));
    const json::object& o = parsed.get_object();

    HostKeys result;
    ModuleKeysUpdate& keys = result.update;
    // A "theme" of null counts as none, so "apiKey" and "apiBaseUrl" are then required.
    result.hasTheme = present(o, "theme") != nullptr;
    if (result.hasTheme) {
        // The key is known to be present, so the optional holds a value; a theme that is not an
        // object has already thrown inside object().
        const json::object theme = *object(o, "theme");
        keys.textTheme = object(theme, "text_styles");
        keys.colorTheme = object(theme, "colors");
    } else {
        // Tested directly rather than through text(), which would let a missing key or a null pass
        // as absent.
        if (!o.contains("apiKey") || !o.at("apiKey").is_string())
            fail(QStringLiteral("\"apiKey\" must be a text"));
        if (!o.contains("apiBaseUrl") || !o.at("apiBaseUrl").is_string())
            fail(QStringLiteral("\"apiBaseUrl\" must be a text"));
    }
    // Left out, these two become empty texts, which emptiedKeys() takes as cleared; the base URL
    // stays an absent optional.
    keys.apiKey = text(o, "apiKey").value_or(QString());
    keys.userId = text(o, "userId").value_or(QString());
    keys.apiBaseUrl = text(o, "apiBaseUrl");
    // Without a theme, the check above has made sure the optional holds a text. With one it may be
    // absent, so hasTheme must be tested before the dereference; a URL sent along with a theme is
    // not checked here.
    if (!result.hasTheme && !isParsableBaseUrl(*keys.apiBaseUrl))
        fail(QStringLiteral("\"apiBaseUrl\" is not a URL"));
    keys.startingPage = text(o, "startingPage");
    keys.assessmentId = integer(o, "assessmentId");
    keys.reliefId = integer(o, "reliefId");
    keys.workoutId = integer(o, "workoutId");
    keys.primaryColor = text(o, "primaryColor");
    if (const json::value* v = present(o, "isAppBarTransparent")) {
        if (!v->is_bool())
            fail(QStringLiteral("\"isAppBarTransparent\" must be true or false"));
        keys.isAppBarTransparent = v->get_bool();
    }
    keys.fontFamily = text(o, "fontFamily");
    if (const std::optional<QString> locale = text(o, "locale")) {
        // The normalized tag is stored, not the host's own spelling.
        keys.locale = normalizedLanguageTag(*locale);
        if (!keys.locale)
            fail(QStringLiteral("\"locale\" is not a language tag (BCP 47, such as \"de\" or \"es-MX\")"));
    }
    if (const json::value* v = present(o, "workout_categories")) {
        if (!v->is_array())
            fail(QStringLiteral("\"workout_categories\" must be an array"));
        // Only the outer type is checked; the entries are passed on as raw JSON, unlike those of
        // "dashboard_items".
        keys.workoutCategories = v->get_array();
    }
    if (const json::value* v = present(o, "dashboard_items")) {
        if (!v->is_array())
            fail(QStringLiteral("\"dashboard_items\" must be an array"));
        QStringList items;
        for (const json::value& item : v->get_array()) {
            // One entry of another type, null included, refuses the whole call, though a null for
            // the list itself counts as absent.
            if (!item.is_string())
                fail(QStringLiteral("\"dashboard_items\" must hold texts"));
            items.append(toQString(item.get_string()));
        }
        keys.dashboardItems = items;
    }
    return result;
}

} // namespace zafi
