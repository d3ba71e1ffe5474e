#pragma once
// Every page and every dialog of the module, each written once. A row gives
//
//   - the route's C++ type, which is also the name of the QML component that shows it,
//   - its constructor on QML's `Routes`,
//   - its route name (a dialog named by its opener takes the name as its first argument),
//   - its arguments: ZAFI_ARGSn, then n pairs of a plain type and a name. Each argument is set as
//     the property of that name on the page, so the page declares a property for each one.
//
//   PAGE(AssessmentPage, assessment, "assessment", ZAFI_ARGS1, int, assessmentId)
//
// gives `AssessmentPage::route(int assessmentId)` in C++ and `Routes.assessment(assessmentId)` in
// QML: a route that shows AssessmentPage.qml with its property assessmentId set. routes.h turns
// the rows into those constructors; test_routes_ui opens every row's page and checks that it
// declares each argument with its type.
//
// Passed as arguments of ZAFI_ROUTE_TABLE so that each reader expands the rows its own way:
// PAGE(Type, qmlConstructor, name, ZAFI_ARGSn, ...), DIALOG(same fields) and
// NAMED_DIALOG(Type, qmlConstructor, ZAFI_ARGSn, ...).
#define ZAFI_ROUTE_TABLE(PAGE, DIALOG, NAMED_DIALOG)                                                                             \
    PAGE(DirectoryPage, directory, "directory", ZAFI_ARGS0)                                                                      \
    PAGE(HealthDashboardPage, movementHealthDashboard, "movement-health-dashboard", ZAFI_ARGS0)                                  \
    PAGE(AssessmentsPage, assessments, "assessments", ZAFI_ARGS0)                                                                \
    PAGE(AssessmentPage, assessment, "assessment", ZAFI_ARGS1, int, assessmentId)                                                \
    PAGE(AssessmentSeriesPage, assessmentSeries, "assessment-series", ZAFI_ARGS1, int, serieId)                                  \
    PAGE(PrescriptionsPage, prescriptions, "prescriptions", ZAFI_ARGS0)                                                          \
    PAGE(PrescriptionPage, prescription, "prescription", ZAFI_ARGS2, int, prescribedExerciseId, int, index)                      \
    PAGE(SessionBuilderPage, sessionBuilder, "session-builder", ZAFI_ARGS0)                                                      \
    PAGE(SessionLoadingPage, sessionLoading, "buildr-session-loading", ZAFI_ARGS0)                                               \
    PAGE(SessionDetailsPage, sessionOverview, "buildr-session-overview", ZAFI_ARGS0)                                             \
    PAGE(SessionExercisesPage, workoutSessionScreen, "workout-session-screen", ZAFI_ARGS0)                                       \
    PAGE(SessionsPage, minis, "minis", ZAFI_ARGS0)                                                                               \
    PAGE(HealthScorePage, healthScore, "health-score", ZAFI_ARGS0)                                                               \
    PAGE(ReliefPage, relief, "relief", ZAFI_ARGS1, int, reliefId)                                                                \
    PAGE(ReliefFlowPage, reliefFlow, "relief-flow", ZAFI_ARGS1, int, reliefId)                                                   \
    PAGE(ErrorEmptyKeysPage, emptyKeys, "empty-keys", ZAFI_ARGS0)                                                                \
    /* A question with two answers; its name tells DialogResults listeners which one closed. An */                               \
    /* invalid colour leaves the theme's. */                                                                                     \
    NAMED_DIALOG(ZafiAlertDialog, alertDialog, ZAFI_ARGS5, QString, title, QString, content, QString, confirmText, QString,      \
                 cancelText, QColor, colorActions)                                                                               \
    DIALOG(AssessmentCompleteDialog, assessmentComplete, "assessment-complete", ZAFI_ARGS1, QVariant, assessment)                \
    DIALOG(AssessmentInfoDialog, assessmentInfo, "assessment-info", ZAFI_ARGS1, QVariant, assessment)                            \
    DIALOG(AssessmentSeriesCompleteDialog, assessmentSeriesComplete, "assessment-series-complete", ZAFI_ARGS2, QString, name,    \
           QString, thumbnailUrl)                                                                                                \
    DIALOG(PrescriptionPreviewDialog, prescriptionPreview, "prescription-preview", ZAFI_ARGS2, int, index, QVariant,             \
           prescribedExercise)                                                                                                   \
    /* One set's audio settings (an AudioSettingsKind value); closes with "confirm" from the */                                  \
    /* view's button, false from the frame's close button. */                                                                    \
    DIALOG(AudioSettingsDialog, audioSettings, "audio-settings", ZAFI_ARGS1, int, kind)                                          \
    DIALOG(ExerciseVideoDialog, exerciseVideo, "exercise-video", ZAFI_ARGS2, QString, name, QString, videoUrl)

// ZAFI_ARGSn(EACH, type1, name1, ...) is EACH(type1, name1), EACH(type2, name2), ... (moc reads
// these too: no token pasting, no __VA_OPT__).
#define ZAFI_ARGS0(EACH, ...)
#define ZAFI_ARGS1(EACH, t1, n1) EACH(t1, n1)
#define ZAFI_ARGS2(EACH, t1, n1, t2, n2) EACH(t1, n1), EACH(t2, n2)
#define ZAFI_ARGS3(EACH, t1, n1, t2, n2, t3, n3) EACH(t1, n1), EACH(t2, n2), EACH(t3, n3)
#define ZAFI_ARGS4(EACH, t1, n1, t2, n2, t3, n3, t4, n4) EACH(t1, n1), EACH(t2, n2), EACH(t3, n3), EACH(t4, n4)
#define ZAFI_ARGS5(EACH, t1, n1, t2, n2, t3, n3, t4, n4, t5, n5)                                                                 \
    EACH(t1, n1), EACH(t2, n2), EACH(t3, n3), EACH(t4, n4), EACH(t5, n5)
#define ZAFI_ARGS6(EACH, t1, n1, t2, n2, t3, n3, t4, n4, t5, n5, t6, n6)                                                         \
    EACH(t1, n1), EACH(t2, n2), EACH(t3, n3), EACH(t4, n4), EACH(t5, n5), EACH(t6, n6)
