/*
 * Holds a visit's keys as an implicitly shared value and turns them into JSON, debug text and a
 * hash. The fields sit in one shared block: copying a ModuleKeys copies a pointer, and the
 * accessors read and write through it. Comparison is generated from the field list, but
 * toDebugString(), toJson() and qHash() name the fields by hand, so a new key has to be added to
 * them as well.
 */
#include "zafi_components/src/persistence/module_keys.h"

#include <QHash>

namespace zafi {

// Used both as the initial value of a fresh ModuleKeys and by ModuleKeysManager when an update
// names no items, so a change here affects both.
QStringList defaultDashboardItems()
{
    return {QStringLiteral("assessments"), QStringLiteral("prescriptions"), QStringLiteral("session-builder"),
            QStringLiteral("minis"), QStringLiteral("health-score")};
}

namespace {
// The keys' fields: a new key is one more line here and its two accessors.
struct KeyFields {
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
    // Starts filled, unlike the other optionals: it is null only after setDashboardItems() was
    // given null.
    std::optional<QStringList> dashboardItems = defaultDashboardItems();
    std::optional<int> workoutId;
    QString locale;

    // Compares all members, so a new field takes part in ModuleKeys::operator== without further
    // work.
    bool operator==(const KeyFields&) const = default;
};
} // namespace

// The reference count comes from QSharedData and the fields from a base of their own, so that two
// blocks can be compared by their fields alone.
class ModuleKeys::Data : public QSharedData, public KeyFields { };

// The special members are defined here, not in the header, because copying or deleting the shared
// block needs the complete Data type, which the header only declares.
ModuleKeys::ModuleKeys() : d(new Data) { }
ModuleKeys::ModuleKeys(const ModuleKeys& other) = default;
// A move leaves the source without a data block, so a moved-from object may only be destroyed or
// assigned to; its getters would dereference a null pointer.
ModuleKeys::ModuleKeys(ModuleKeys&& other) noexcept = default;
ModuleKeys& ModuleKeys::operator=(const ModuleKeys& other) = default;
ModuleKeys& ModuleKeys::operator=(ModuleKeys&& other) noexcept = default;
ModuleKeys::~ModuleKeys() = default;

// A setter detaches the shared data only when the value changes.
QString ModuleKeys::apiKey() const
{
    // In a const method the pointer gives const access, which reads the shared block without
    // copying it.
    return d->apiKey;
}
void ModuleKeys::setApiKey(const QString& value)
{
    if (d->apiKey != value)
        d->apiKey = value;
}
QString ModuleKeys::userId() const
{
    return d->userId;
}
void ModuleKeys::setUserId(const QString& value)
{
    if (d->userId != value)
        d->userId = value;
}
std::optional<int> ModuleKeys::assessmentId() const
{
    return d->assessmentId;
}
void ModuleKeys::setAssessmentId(std::optional<int> value)
{
    if (d->assessmentId != value)
        d->assessmentId = value;
}
bool ModuleKeys::isAppBarTransparent() const
{
    return d->isAppBarTransparent;
}
void ModuleKeys::setAppBarTransparent(bool value)
{
    if (d->isAppBarTransparent != value)
        d->isAppBarTransparent = value;
}
QString ModuleKeys::fontFamily() const
{
    return d->fontFamily;
}
void ModuleKeys::setFontFamily(const QString& value)
{
    if (d->fontFamily != value)
        d->fontFamily = value;
}
QString ModuleKeys::primaryColor() const
{
    return d->primaryColor;
}
void ModuleKeys::setPrimaryColor(const QString& value)
{
    if (d->primaryColor != value)
        d->primaryColor = value;
}
QString ModuleKeys::startingPage() const
{
    return d->startingPage;
}
void ModuleKeys::setStartingPage(const QString& value)
{
    if (d->startingPage != value)
        d->startingPage = value;
}
QString ModuleKeys::apiBaseUrl() const
{
    return d->apiBaseUrl;
}
void ModuleKeys::setApiBaseUrl(const QString& value)
{
    if (d->apiBaseUrl != value)
        d->apiBaseUrl = value;
}
std::optional<json::object> ModuleKeys::textTheme() const
{
    return d->textTheme;
}
// Null and an empty object differ: null removes the override, while an empty object counts as set
// and still makes toJson() write a "theme". The value is taken by copy so that it can be moved
// into place.
void ModuleKeys::setTextTheme(std::optional<json::object> value)
{
    if (d->textTheme != value)
        d->textTheme = std::move(value);
}
std::optional<json::object> ModuleKeys::colorTheme() const
{
    return d->colorTheme;
}
void ModuleKeys::setColorTheme(std::optional<json::object> value)
{
    if (d->colorTheme != value)
        d->colorTheme = std::move(value);
}
std::optional<json::array> ModuleKeys::workoutCategories() const
{
    return d->workoutCategories;
}
void ModuleKeys::setWorkoutCategories(std::optional<json::array> value)
{
    if (d->workoutCategories != value)
        d->workoutCategories = std::move(value);
}
std::optional<int> ModuleKeys::reliefId() const
{
    return d->reliefId;
}
void ModuleKeys::setReliefId(std::optional<int> value)
{
    if (d->reliefId != value)
        d->reliefId = value;
}
std::optional<QStringList> ModuleKeys::dashboardItems() const
{
    return d->dashboardItems;
}
void ModuleKeys::setDashboardItems(std::optional<QStringList> value)
{
    if (d->dashboardItems != value)
        d->dashboardItems = std::move(value);
}
std::optional<int> ModuleKeys::workoutId() const
{
    return d->workoutId;
}
void ModuleKeys::setWorkoutId(std::optional<int> value)
{
    if (d->workoutId != value)
        d->workoutId = value;
}

bool ModuleKeys::operator==(const ModuleKeys& other) const
{
    // Copies that still share one block are equal at once; only separate blocks are compared field
    // by field.
    return d == other.d || static_cast<const KeyFields&>(*d) == static_cast<const KeyFields&>(*other.d);
}

namespace {
// The branch is picked at compile time by the held type: an int 12 gives "12", a list of a and b
// gives "[a, b]", and the JSON types take the last branch as serialized text.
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

QString ModuleKeys::locale() const
{
    return d->locale;
}
void ModuleKeys::setLocale(const QString& value)
{
    if (d->locale != value)
        d->locale = value;
}

QString ModuleKeys::toDebugString() const
{
    // Each arg() call fills the lowest markers left: the nine values of the first take %1 to %9
    // and the six of the second %10 to %15. The values must therefore stay in the order of the
    // text.
    return QStringLiteral("ModuleKeys(apiKey: %1, userId: %2, assessmentId: %3, isAppBarTransparent: %4, fontFamily: %5, "
                          "primaryColor: %6, startingPage: %7, apiBaseUrl: %8, textTheme: %9, colorTheme: %10, "
                          "workoutCategories: %11, reliefId: %12, dashboardItems: %13, workoutId: %14, locale: %15)")
        .arg(d->apiKey, d->userId, show(d->assessmentId), show(d->isAppBarTransparent), d->fontFamily, d->primaryColor,
             d->startingPage, d->apiBaseUrl, show(d->textTheme))
        .arg(show(d->colorTheme), show(d->workoutCategories), show(d->reliefId), show(d->dashboardItems), show(d->workoutId),
             d->locale);
}

QString ModuleKeys::toJson() const
{
    json::object o;
    o["apiBaseUrl"] = toJsonString(d->apiBaseUrl);
    o["apiKey"] = toJsonString(d->apiKey);
    o["userId"] = toJsonString(d->userId);
    o["startingPage"] = toJsonString(d->startingPage);
    // An unset id is left out altogether, not written as null or a placeholder number.
    if (d->assessmentId)
        o["assessmentId"] = *d->assessmentId;
    if (d->reliefId)
        o["reliefId"] = *d->reliefId;
    if (d->workoutId)
        o["workoutId"] = *d->workoutId;
    o["primaryColor"] = toJsonString(d->primaryColor);
    o["isAppBarTransparent"] = d->isAppBarTransparent;
    o["fontFamily"] = toJsonString(d->fontFamily);
    if (d->workoutCategories)
        o["workout_categories"] = *d->workoutCategories;
    // A null list writes no key, while an empty one writes "[]"; ModuleKeysManager likewise
    // replaces only a null list with the defaults.
    if (d->dashboardItems) {
        json::array items;
        for (const QString& item : *d->dashboardItems)
            items.emplace_back(toJsonString(item));
        o["dashboard_items"] = std::move(items);
    }
    // Left out when empty, since normalizedLanguageTag() rejects an empty text as a language tag.
    if (!d->locale.isEmpty())
        o["locale"] = toJsonString(d->locale);
    // With only colours set the result is {"theme": {"colors": ...}}; the unset half gets no key.
    if (d->textTheme || d->colorTheme) {
        json::object theme;
        if (d->colorTheme)
            theme["colors"] = *d->colorTheme;
        if (d->textTheme)
            theme["text_styles"] = *d->textTheme;
        o["theme"] = std::move(theme);
    }
    return serializeToQString(o);
}

size_t qHash(const ModuleKeys& k, size_t seed)
{
    auto j = [](const auto& v) { return v ? ::qHash(serializeToQString(json::value(*v))) : 0u; };
    // An unset id hashes like -1. Such a collision is harmless, because equality still tells the
    // two apart.
    return qHashMulti(seed, k.apiKey(), k.userId(), k.assessmentId().value_or(-1), k.isAppBarTransparent(), k.fontFamily(),
                      k.primaryColor(), k.startingPage(), k.apiBaseUrl(), j(k.textTheme()), j(k.colorTheme()),
                      j(k.workoutCategories()), k.reliefId().value_or(-1), k.dashboardItems() ? ::qHash(*k.dashboardItems()) : 0u,
                      k.workoutId().value_or(-1), k.locale());
}

} // namespace zafi
