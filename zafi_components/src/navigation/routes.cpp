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
void setArgument(QVariantMap& arguments, const char* name, const QColor& value)
{
    if (value.isValid())
        arguments.insert(QString::fromLatin1(name), value);
}
} // namespace

QString componentUrl(const Route& route)
{
    const QString path = QStringLiteral(":/Zafi/") + route.page + QStringLiteral(".qml");
    if (QFile::exists(path))
        return QStringLiteral("qrc") + path;
    qCCritical(lcComponents, "route \"%s\": its QML %s.qml is not in the module", qPrintable(route.name), qPrintable(route.page));
    return {};
}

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
#define ZAFI_DEFINE_NAMED_DIALOG(Type, qmlConstructor, args, ...)                                                                \
    Route Type::route(const QString& name, args(ZAFI_ROUTE_PARAMETER, __VA_ARGS__))                                              \
    {                                                                                                                            \
        QVariantMap arguments;                                                                                                   \
        args(ZAFI_SET_ARGUMENT, __VA_ARGS__);                                                                                    \
        return Route{name, QStringLiteral(#Type), arguments, true};                                                              \
    }
ZAFI_ROUTE_TABLE(ZAFI_DEFINE_PAGE, ZAFI_DEFINE_DIALOG, ZAFI_DEFINE_NAMED_DIALOG)

Route startRoute(const QString& startingPage, std::optional<int> assessmentId, std::optional<int> reliefId)
{
    if (startingPage == QLatin1String("assessments"))
        return AssessmentsPage::route();
    if (startingPage == QLatin1String("assessment"))
        return assessmentId ? AssessmentPage::route(*assessmentId) : ErrorEmptyKeysPage::route();
    if (startingPage == QLatin1String("prescriptions"))
        return PrescriptionsPage::route();
    if (startingPage == QLatin1String("session-builder"))
        return SessionBuilderPage::route();
    if (startingPage == QLatin1String("minis"))
        return SessionsPage::route();
    if (startingPage == QLatin1String("workout"))
        return SessionLoadingPage::route();
    if (startingPage == QLatin1String("movement-health-dashboard"))
        return HealthDashboardPage::route();
    if (startingPage == QLatin1String("relief"))
        return reliefId ? ReliefPage::route(*reliefId) : ErrorEmptyKeysPage::route();
    return DirectoryPage::route();
}

} // namespace zafi
