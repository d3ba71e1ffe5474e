#include "zafi_components/src/navigation/routes.h"

#include <QFile>

namespace zafi {

namespace {
Route page(const char* name, const char* component, QVariantMap arguments = {})
{
    return Route{QString::fromLatin1(name), QString::fromLatin1(component), std::move(arguments), false};
}
} // namespace

QString pageComponentUrl(const QString& page)
{
    const QString path = QStringLiteral(":/Zafi/") + page + QStringLiteral(".qml");
    return QFile::exists(path) ? QStringLiteral("qrc") + path : QStringLiteral("qrc:/Zafi/PlaceholderPage.qml");
}

Route DirectoryPage::route()
{
    return page("directory", "DirectoryPage");
}
Route HealthDashboardPage::route()
{
    return page("movement-health-dashboard", "HealthDashboardPage");
}
Route AssessmentsPage::route()
{
    return page("assessments", "AssessmentsPage");
}
Route AssessmentPage::route(int assessmentId)
{
    return page("assessment", "AssessmentPage", {{"assessmentId", assessmentId}});
}
Route AssessmentSeriesPage::route(int serieId)
{
    return page("assessment-series", "AssessmentSeriesPage", {{"serieId", serieId}});
}
Route PrescriptionsPage::route()
{
    return page("prescriptions", "PrescriptionsPage");
}
Route PrescriptionPage::route(int prescribedExerciseId, int index)
{
    return page("prescription", "PrescriptionPage", {{"prescribedExerciseId", prescribedExerciseId}, {"index", index}});
}
Route SessionBuilderPage::route()
{
    return page("session-builder", "SessionBuilderPage");
}
Route SessionLoadingPage::route()
{
    return page("buildr-session-loading", "SessionLoadingPage");
}
Route SessionDetailsPage::route()
{
    return page("buildr-session-overview", "SessionDetailsPage");
}
Route SessionExercisesPage::route()
{
    return page("workout-session-screen", "SessionExercisesPage");
}
Route SessionsPage::route()
{
    return page("minis", "SessionsPage");
}
Route HealthScorePage::route()
{
    return page("health-score", "HealthScorePage");
}
Route ReliefPage::route(int reliefId)
{
    return page("relief", "ReliefPage", {{"reliefId", reliefId}});
}
Route ReliefFlowPage::route(int reliefId)
{
    return page("relief-flow", "ReliefFlowPage", {{"reliefId", reliefId}});
}
Route ErrorEmptyKeysPage::route()
{
    return page("empty-keys", "ErrorEmptyKeysPage");
}

Route dialogRoute(const QString& name, const QString& component, QVariantMap arguments)
{
    return Route{name, component, std::move(arguments), true};
}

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
