#pragma once
// The route table: every page and every dialog of the module has a route constructor, and every
// navigation goes through them. A route is built by `<Page>::route(arguments)`.
#include <QObject>
#include <optional>
#include <qqmlregistration.h>

#include "zafi_components/src/common_widgets/audio_settings/audio_settings_kind.h"
#include "zafi_components/src/navigation/route.h"

namespace zafi {

// The QML file behind a route: "qrc:/Zafi/<page>.qml"; empty, with a critical log line, when
// the route's QML is not in the module (a broken build).
[[nodiscard]] QString componentUrl(const Route& route);

struct DirectoryPage {
    static Route route();
};
struct HealthDashboardPage {
    static Route route();
};
struct AssessmentsPage {
    static Route route();
};
struct AssessmentPage {
    static Route route(int assessmentId);
};
struct AssessmentSeriesPage {
    static Route route(int serieId);
};
struct PrescriptionsPage {
    static Route route();
};
struct PrescriptionPage {
    static Route route(int prescribedExerciseId, int index);
};
struct SessionBuilderPage {
    static Route route();
};
struct SessionLoadingPage {
    static Route route();
};
struct SessionDetailsPage {
    static Route route();
};
struct SessionExercisesPage {
    static Route route();
};
struct SessionsPage {
    static Route route();
};
struct HealthScorePage {
    static Route route();
};
struct ReliefPage {
    static Route route(int reliefId);
};
struct ReliefFlowPage {
    static Route route(int reliefId);
};
struct ErrorEmptyKeysPage {
    static Route route();
};

// The first page for a start-page value (compared exactly, case-sensitive).
Route startRoute(const QString& startingPage, std::optional<int> assessmentId, std::optional<int> reliefId);

// A dialog route: shown above the current page, popped like a page. The dialogs below build
// theirs with it; a new dialog gets a constructor of its own next to them.
Route dialogRoute(const QString& name, const QString& component, QVariantMap arguments = {});

// A question with two answers (ZafiAlertDialog: title, content, confirmText, cancelText); `name`
// identifies it to DialogResults.
struct AlertDialog {
    static Route route(const QString& name, QVariantMap arguments);
};
struct AssessmentCompleteDialog {
    static Route route(const QVariant& assessment);
};
struct AssessmentInfoDialog {
    static Route route(const QVariant& assessment);
};
struct AssessmentSeriesCompleteDialog {
    static Route route(const QString& name, const QString& thumbnailUrl);
};
struct PrescriptionPreviewDialog {
    static Route route(int index, const QVariant& prescribedExercise);
};
// One set's audio settings view (AudioSettingsContent or PrescriptionAudioSettingsContent) in the
// common dialog frame. It closes with the result "confirm" from the view's confirm button, false
// from the frame's close button.
struct AudioSettingsDialog {
    static constexpr const char* kRouteName = "audio-settings";
    static Route route(AudioSettingsKind::Value kind);
};
// An exercise's video above the session overview (ExerciseVideoDialog: name, videoUrl).
struct ExerciseVideoDialog {
    static Route route(const QString& name, const QString& videoUrl);
};

// The route constructors for QML: `Navigator.push(Routes.assessment(12))`.
class RoutesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Routes)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE zafi::Route directory() const { return DirectoryPage::route(); }
    Q_INVOKABLE zafi::Route movementHealthDashboard() const { return HealthDashboardPage::route(); }
    Q_INVOKABLE zafi::Route assessments() const { return AssessmentsPage::route(); }
    Q_INVOKABLE zafi::Route assessment(int assessmentId) const { return AssessmentPage::route(assessmentId); }
    Q_INVOKABLE zafi::Route assessmentSeries(int serieId) const { return AssessmentSeriesPage::route(serieId); }
    Q_INVOKABLE zafi::Route prescriptions() const { return PrescriptionsPage::route(); }
    Q_INVOKABLE zafi::Route prescription(int prescribedExerciseId, int index) const
    {
        return PrescriptionPage::route(prescribedExerciseId, index);
    }
    Q_INVOKABLE zafi::Route sessionBuilder() const { return SessionBuilderPage::route(); }
    Q_INVOKABLE zafi::Route sessionLoading() const { return SessionLoadingPage::route(); }
    Q_INVOKABLE zafi::Route sessionOverview() const { return SessionDetailsPage::route(); }
    Q_INVOKABLE zafi::Route workoutSessionScreen() const { return SessionExercisesPage::route(); }
    Q_INVOKABLE zafi::Route minis() const { return SessionsPage::route(); }
    Q_INVOKABLE zafi::Route healthScore() const { return HealthScorePage::route(); }
    Q_INVOKABLE zafi::Route relief(int reliefId) const { return ReliefPage::route(reliefId); }
    Q_INVOKABLE zafi::Route reliefFlow(int reliefId) const { return ReliefFlowPage::route(reliefId); }
    Q_INVOKABLE zafi::Route emptyKeys() const { return ErrorEmptyKeysPage::route(); }
    Q_INVOKABLE zafi::Route alertDialog(const QString& name, const QVariantMap& arguments) const
    {
        return AlertDialog::route(name, arguments);
    }
};

} // namespace zafi
