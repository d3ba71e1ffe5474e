/*
 * Turns a destination and its arguments into a Route value, and a Route into the URL of the QML
 * that shows it. Pages are built through one local helper and dialogs through dialogRoute; the two
 * differ in the isDialog flag they set. A start-page value is mapped to one of the page
 * constructors by startRoute. Nothing here keeps state or opens anything, so equal arguments give
 * equal routes.
 */
#include "zafi_components/src/navigation/routes.h"

#include <QFile>

#include "zafi_components/src/components_logging.h"

namespace zafi {

namespace {
// Route is filled by position, so the order below must follow its members: name, page, arguments,
// isDialog. The texts are ASCII literals, which fromLatin1 converts unchanged.
Route page(const char* name, const char* component, QVariantMap arguments = {})
{
    return Route{QString::fromLatin1(name), QString::fromLatin1(component), std::move(arguments), false};
}
} // namespace

QString componentUrl(const Route& route)
{
    // The path starts with ":/", the form in which QFile finds embedded resources, while QML loads
    // them by URL. For the page "AssessmentPage" the check runs on ":/Zafi/AssessmentPage.qml" and
    // the result is "qrc:/Zafi/AssessmentPage.qml".
    const QString path = QStringLiteral(":/Zafi/") + route.page + QStringLiteral(".qml");
    if (QFile::exists(path))
        return QStringLiteral("qrc") + path;
    qCCritical(lcComponents, "route \"%s\": its QML %s.qml is not in the module", qPrintable(route.name), qPrintable(route.page));
    return {};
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
    // Routes to assessments 12 and 13 share name and page, so only this argument makes them
    // compare unequal. The key has to match the property name on the QML page.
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
    // Both values are ints, so a swapped pair still compiles; the keys decide which page property
    // gets which number.
    return page("prescription", "PrescriptionPage", {{"prescribedExerciseId", prescribedExerciseId}, {"index", index}});
}
Route SessionBuilderPage::route()
{
    return page("session-builder", "SessionBuilderPage");
}
Route SessionLoadingPage::route()
{
    // The route name is not the start-page value: startRoute comes here for "workout".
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
    // Takes no arguments, so the page is not told which id was absent when startRoute falls back
    // to it.
    return page("empty-keys", "ErrorEmptyKeysPage");
}

Route dialogRoute(const QString& name, const QString& component, QVariantMap arguments)
{
    // Same positional fill as for pages, with isDialog true.
    return Route{name, component, std::move(arguments), true};
}

Route AlertDialog::route(const QString& name, QVariantMap arguments)
{
    // Questions share one component, so the name has to come from the caller; the arguments pass
    // through unchecked.
    return dialogRoute(name, QStringLiteral("ZafiAlertDialog"), std::move(arguments));
}
Route AssessmentCompleteDialog::route(const QVariant& assessment)
{
    return dialogRoute(QStringLiteral("assessment-complete"), QStringLiteral("AssessmentCompleteDialog"),
                       {{QStringLiteral("assessment"), assessment}});
}
Route AssessmentInfoDialog::route(const QVariant& assessment)
{
    return dialogRoute(QStringLiteral("assessment-info"), QStringLiteral("AssessmenInfoDialog"),
                       {{QStringLiteral("assessment"), assessment}});
}
Route AssessmentSeriesCompleteDialog::route(const QString& name, const QString& thumbnailUrl)
{
    return dialogRoute(QStringLiteral("assessment-series-complete"), QStringLiteral("AssessmentSeriesCompleteDialog"),
                       {{QStringLiteral("name"), name}, {QStringLiteral("thumbnailUrl"), thumbnailUrl}});
}
Route PrescriptionPreviewDialog::route(int index, const QVariant& prescribedExercise)
{
    return dialogRoute(QStringLiteral("prescription-preview"), QStringLiteral("PrescriptionPreviewDialog"),
                       {{QStringLiteral("index"), index}, {QStringLiteral("prescribedExercise"), prescribedExercise}});
}
Route AudioSettingsDialog::route(AudioSettingsKind::Value kind)
{
    // The cast stores the enumerator as a plain int in the variant rather than as its enum type.
    return dialogRoute(QString::fromLatin1(kRouteName), QStringLiteral("AudioSettingsDialog"),
                       {{QStringLiteral("kind"), int(kind)}});
}

Route ExerciseVideoDialog::route(const QString& name, const QString& videoUrl)
{
    return dialogRoute(QStringLiteral("exercise-video"), QStringLiteral("ExerciseVideoDialog"),
                       {{QStringLiteral("name"), name}, {QStringLiteral("videoUrl"), videoUrl}});
}

// Picks the page by comparing the value with each known text in turn. An id matters only to the
// start page that needs it: a reliefId given together with "assessment" is ignored.
Route startRoute(const QString& startingPage, std::optional<int> assessmentId, std::optional<int> reliefId)
{
    if (startingPage == QLatin1String("assessments"))
        return AssessmentsPage::route();
    // Tests whether an id is present, not its value, so an id of 0 still opens the assessment
    // page.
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
    // Reached for "directory" and also for an empty or unknown value. Route names without a branch
    // above, such as "health-score", end here too.
    return DirectoryPage::route();
}

} // namespace zafi
