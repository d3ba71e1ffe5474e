/*
 * Builds the routes of the module's pages and dialogs, finds the QML behind a route and chooses
 * the first page of a visit. The row macros expand the route table into one route() definition per
 * row, which collects its parameters into a map keyed by their names. componentUrl() later turns
 * the route's page name into a resource URL. startRoute() and startingPages() read the same array,
 * so the values offered and the values accepted stay in step.
 */
#include "zafi_components/src/navigation/routes.h"

#include <QFile>

#include "zafi_components/src/components_logging.h"

namespace zafi {

namespace {
// An argument is set as the page's property of that name; an invalid colour is left out, so that
// the page keeps its own.
template <class T>
void setArgument(QVariantMap& arguments, const char* name, const T& value)
{
    arguments.insert(QString::fromLatin1(name), QVariant::fromValue(value));
}
// For a QColor both overloads match equally well and the non-template one wins, so the colour
// check applies without the table's macros having to know the type.
void setArgument(QVariantMap& arguments, const char* name, const QColor& value)
{
    if (value.isValid())
        arguments.insert(QString::fromLatin1(name), value);
}
} // namespace

QString componentUrl(const Route& route)
{
    // The same file has two spellings: QFile needs ":/Zafi/DirectoryPage.qml", while the QML
    // engine needs the URL "qrc:/Zafi/DirectoryPage.qml", hence the prefix added on return.
    const QString path = QStringLiteral(":/Zafi/") + route.page + QStringLiteral(".qml");
    if (QFile::exists(path))
        return QStringLiteral("qrc") + path;
    qCCritical(lcComponents, "route \"%s\": its QML %s.qml is not in the module", qPrintable(route.name), qPrintable(route.page));
    return {};
}

// The parameter's identifier becomes the map key, so renaming a parameter in the table also
// renames the page property that is set.
#define ZAFI_SET_ARGUMENT(type, name) setArgument(arguments, #name, name)
#define ZAFI_DEFINE_ROUTE(Type, routeName, isDialog, args, ...)                                                                  \
    Route Type::route(args(ZAFI_ROUTE_PARAMETER, __VA_ARGS__))                                                                   \
    {                                                                                                                            \
        QVariantMap arguments;                                                                                                   \
        args(ZAFI_SET_ARGUMENT, __VA_ARGS__);                                                                                    \
        return Route{QString::fromLatin1(routeName), QStringLiteral(#Type), arguments, isDialog};                                \
    }
#define ZAFI_DEFINE_PAGE(Type, qmlConstructor, name, args, ...) ZAFI_DEFINE_ROUTE(Type, name, false, args, __VA_ARGS__)
#define ZAFI_DEFINE_DIALOG(Type, qmlConstructor, name, args, ...) ZAFI_DEFINE_ROUTE(Type, name, true, args, __VA_ARGS__)
// The name comes from the caller, not from the row. The comma before args is written out, so a row
// of this kind needs at least one further parameter, and none may be called "name".
#define ZAFI_DEFINE_NAMED_DIALOG(Type, qmlConstructor, args, ...)                                                                \
    Route Type::route(const QString& name, args(ZAFI_ROUTE_PARAMETER, __VA_ARGS__))                                              \
    {                                                                                                                            \
        QVariantMap arguments;                                                                                                   \
        args(ZAFI_SET_ARGUMENT, __VA_ARGS__);                                                                                    \
        return Route{name, QStringLiteral(#Type), arguments, true};                                                              \
    }
ZAFI_ROUTE_TABLE(ZAFI_DEFINE_PAGE, ZAFI_DEFINE_DIALOG, ZAFI_DEFINE_NAMED_DIALOG)

namespace {
// Every start-page value and the first page it opens; any other value opens the directory.
struct StartPage {
    const char* value;
    // A plain function pointer, so the lambdas below cannot capture; both ids are passed to each
    // of them, needed or not.
    Route (*route)(std::optional<int> assessmentId, std::optional<int> reliefId);
};
// The order here is the order startingPages() returns, so "directory" has to stay first.
const StartPage kStartPages[] = {
    {"directory", [](std::optional<int>, std::optional<int>) { return DirectoryPage::route(); }},
    {"movement-health-dashboard", [](std::optional<int>, std::optional<int>) { return HealthDashboardPage::route(); }},
    {"assessments", [](std::optional<int>, std::optional<int>) { return AssessmentsPage::route(); }},
    {"assessment",
     [](std::optional<int> assessmentId, std::optional<int>) {
         // The test is on the optional, not on the number: an id of 0 still opens the assessment,
         // and only a missing id leads to the error page.
         return assessmentId ? AssessmentPage::route(*assessmentId) : ErrorEmptyKeysPage::route();
     }},
    {"prescriptions", [](std::optional<int>, std::optional<int>) { return PrescriptionsPage::route(); }},
    {"minis", [](std::optional<int>, std::optional<int>) { return SessionsPage::route(); }},
    {"session-builder", [](std::optional<int>, std::optional<int>) { return SessionBuilderPage::route(); }},
    {"workout", [](std::optional<int>, std::optional<int>) { return SessionLoadingPage::route(); }},
    {"relief", [](std::optional<int>,
                  std::optional<int> reliefId) { return reliefId ? ReliefPage::route(*reliefId) : ErrorEmptyKeysPage::route(); }},
};
} // namespace

Route startRoute(const QString& startingPage, std::optional<int> assessmentId, std::optional<int> reliefId)
{
    for (const StartPage& page : kStartPages)
        if (startingPage == QLatin1String(page.value))
            return page.route(assessmentId, reliefId);
    return DirectoryPage::route();
}

QStringList startingPages()
{
    QStringList values;
    for (const StartPage& page : kStartPages)
        values.append(QString::fromLatin1(page.value));
    return values;
}

} // namespace zafi
