// The module's own readers against the reference backend (zafi-backend on loopback with a
// fresh database): every answer it gives is read by the resources and repositories without a
// complaint, and answers submitted through the repository change what is read next.
#include "test_backend_crosscheck.h"

#include "tests/backend/backend_harness.h"
#include "tests/support/await_task.h"
#include "zafi_api/src/resources/assessments_resource.h"
#include "zafi_api/src/resources/configuration_resource.h"
#include "zafi_api/src/resources/events_resource.h"
#include "zafi_api/src/resources/relief_resource.h"
#include "zafi_api/src/zafi_api.h"
#include "zafi_components/src/features/health_score/application/health_score_controller.h"
#include "zafi_components/src/features/health_score/data/health_score_repository.h"
#include "zafi_components/src/features/workout/data/workout_repository.h"
#include "zafi_components/src/persistence/module_keys_manager.h"
#include "zafi_components/src/services/api_providers.h"
#include "zafi_components/src/services/method_channel_service.h"
#include "zafi_components/src/services/platform_providers.h"
#include "zafi_components/src/services/request_envelope.h"
#include "zafi_platform/src/channel/in_process_channel.h"

#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QFile>
#include <QTest>

using namespace zafi;
using zafi::backend::test::BackendProcess;
using zafi::test::awaitTask;

namespace {

// A module container on the backend's keys for one user.
struct Module {
    // Declared before the container, whose initialiser takes the module's end of it. Members are
    // destroyed in reverse, so the container goes first.
    InProcessChannel pipe;
    state::Container c{{hostChannelProvider.overrideWithValue(std::shared_ptr<HostChannel>(pipe.moduleEnd()))}};

    // Hands over the keys through the same notifier update the module uses, so the repositories
    // read afterwards find the backend's address and the user.
    Module(const std::string& url, const QString& user)
    {
        c.notifier(moduleKeysManagerProvider)
            .updateModuleKeys(ModuleKeysUpdate{.apiKey = QString::fromStdString(BackendProcess::kKey1),
                                               .userId = user,
                                               .apiBaseUrl = QString::fromStdString(url)});
    }
    AssessmentsRepository assessments() { return c.read(assessmentsRepositoryProvider); }
    PrescriptionsRepository prescriptions() { return c.read(prescriptionsRepositoryProvider); }
    std::shared_ptr<const ZafiApi> api() { return c.read(apiClientProvider); }
};

// An answer the backend takes for the assessment: its first value, a number of seconds for a
// video slider, as {left, right} for a two-sided one.
json::value firstAnswer(const Assessment& a)
{
    // An assessment without listed values is taken to be a video slider and gets "5". Otherwise
    // the first value is used, for example "1".
    const QString value = a.availableAssessmentValues.isEmpty() ? QStringLiteral("5") : a.availableAssessmentValues.first().value;
    if (!a.isBilateral)
        return toJsonString(value);
    // Both sides get the same value: "1" becomes {"left_value":"1","right_value":"1"}.
    return json::object{{"left_value", toJsonString(value)}, {"right_value", toJsonString(value)}};
}

HealthScoreState healthScore(Module& m)
{
    // Keeps the controller listened to while it loads. The callback is empty because the loop
    // below polls the state, and the subscription ends with this function.
    state::Subscription page = m.c.listen(healthScoreControllerProvider, [] {});
    QDeadlineTimer deadline(10000);
    while (m.c.read(healthScoreControllerProvider).isLoading() && !deadline.hasExpired())
        QTest::qWait(5);
    return m.c.read(healthScoreControllerProvider).value(); // rethrows a failure
}

} // namespace

TestBackendCrosscheck::TestBackendCrosscheck() = default;
// Defined here, where BackendProcess is a complete type, as destroying a unique_ptr to it
// requires.
TestBackendCrosscheck::~TestBackendCrosscheck() = default;

// Starts one backend for the whole class. The tests share its database and keep apart by using a
// user name each, so no test sees another's answers.
void TestBackendCrosscheck::initTestCase()
{
    QVERIFY(_dir.isValid());
    _backend = std::make_unique<BackendProcess>(_dir.path());
    QVERIFY2(_backend->start(), qPrintable(_backend->stderrText()));
}

void TestBackendCrosscheck::cleanupTestCase()
{
    // The backend lets a stop wait for open keep-alive connections to time out.
    http::networkAccessManager().clearConnectionCache();
    _backend.reset();
}

void TestBackendCrosscheck::assessmentReads()
{
    Module m(_backend->url(), "reader");
    // awaitTask() returns the task's result or throws its failure, so a reply that cannot be read
    // fails the test right here.
    const QList<Assessment> assessments = awaitTask(m.assessments().getAssessments("reader"));
    QVERIFY(!assessments.isEmpty());
    for (const Assessment& listed : assessments) {
        // This user has submitted nothing, so nothing may be marked as answered.
        QVERIFY(!listed.hasUserData);
        Assessment single = awaitTask(m.assessments().getAssessment(listed.id));
        // The list and the single read must agree in each field that equality covers. The copy is
        // made with an edit that changes nothing.
        QCOMPARE(single, listed.copyWith([](Assessment&) {}));
    }
    // An id outside the content must surface as the repository's own failure type, not as a raw
    // client error.
    QVERIFY(test::thrownBy<GetAssessmentFailure>([&] { awaitTask(m.assessments().getAssessment(987654321)); }));

    const AssessmentsDimensions dimensions = awaitTask(m.api()->assessmentsResource().getAssessmenstDimensions());
    QVERIFY(!dimensions.assessmentCategories.isEmpty());
    const QList<AssessmentCategory> categories = awaitTask(m.assessments().getAssessmentCategories("reader"));
    // The repository builds its categories from the dimensions; an unequal size would mean that
    // one was lost or doubled.
    QCOMPARE(categories.size(), dimensions.assessmentCategories.size());
    for (const AssessmentCategory& category : categories) {
        QVERIFY(!category.assessmentInfos.isEmpty());
        for (const AssessmentInfo& info : category.assessmentInfos)
            QVERIFY(!info.isComplete);
    }
    // The raw values agree with the categories: no answers, read as an empty list and not as an
    // error.
    QVERIFY(awaitTask(m.api()->assessmentsResource().getUserAssessmentsValues("reader")).isEmpty());
}

void TestBackendCrosscheck::prescriptionReads()
{
    // Every exercise the backend can prescribe reads as a prescribed exercise.
    Module m(_backend->url(), "prescribed");
    const QList<Assessment> assessments = awaitTask(m.assessments().getAssessments("prescribed"));
    // Collects one answer per assessment, keyed by the id as text, such as {"1":"1"}, so that a
    // single submission covers them all.
    json::object answers;
    for (const Assessment& a : assessments)
        answers[std::to_string(a.id)] = firstAnswer(a);
    awaitTask(m.assessments().submitAssessmentValue("prescribed", answers));

    const QList<BodySegmentExercise> segments = awaitTask(m.prescriptions().getBodySegmentExercises("prescribed"));
    QVERIFY(!segments.isEmpty());
    for (const BodySegmentExercise& segment : segments) {
        // A body segment is listed because it has exercises, so an empty one would be a reading
        // gap.
        QVERIFY(!segment.prescribedExercises.isEmpty());
        for (const PrescribedExercise& listed : segment.prescribedExercises)
            QCOMPARE(awaitTask(m.prescriptions().getPrescribedExercise(listed.id)), listed);
    }
    // As with assessments, an unknown id has to become the failure type of this one call.
    QVERIFY(test::thrownBy<GetPrescribedExerciseFailure>([&] { awaitTask(m.prescriptions().getPrescribedExercise(987654321)); }));
}

void TestBackendCrosscheck::reliefFlowsToTheirEnd()
{
    // Each flow of the demo content, answered with first answers until it ends; every page it
    // names can be loaded.
    Module m(_backend->url(), "relief");
    int flows = 0;
    // The flow ids are found by trying: 1 to 20 are asked for, and those the backend does not know
    // are skipped.
    for (qint64 flow = 1; flow <= 20; ++flow) {
        ReliefAnswers answers;
        ReliefResponse response;
        try {
            // Node 0 with no answers asks for the first page of the flow.
            response = awaitTask(m.api()->reliefResource().nextPage(answers, 0, flow));
        } catch (const ApiClientError& e) {
            // Only a 404 counts as "no such flow"; any other refusal is a failure.
            QVERIFY2(e.cause().contains("returned status 404"), qPrintable(e.cause())); // no such flow
            continue;
        }
        ++flows;
        int steps = 0;
        // A flow ends with a response that names no node. The limit lets at most 49 pages through,
        // so a flow that goes round in circles cannot hang the test.
        while (response.nodeId && ++steps < 50) {
            // A response with a node must bring its page, which is read right below.
            QVERIFY(response.page);
            switch (response.page->type) {
            case PageType::assessment: {
                const Assessment a = awaitTask(m.assessments().getAssessment(response.page->id));
                const json::value answer = firstAnswer(a);
                // Flow answers are pairs of id and plain text, so a two-sided answer is cut down
                // to its left value: {"left_value":"1","right_value":"1"} is sent as "1".
                answers.append({QString::number(a.id), answer.is_string() ? toQString(answer.get_string())
                                                                          : toQString(answer.at("left_value").get_string())});
                break;
            }
            // Loading is the check: an unreadable exercise throws. Pages of this kind add no
            // answer to the list.
            case PageType::prescription: (void)awaitTask(m.prescriptions().getPrescribedExercise(response.page->id)); break;
            case PageType::infographic: break;
            }
            // Sends the answers gathered so far along with the node just visited; the backend
            // picks the next page from them.
            response = awaitTask(m.api()->reliefResource().nextPage(answers, *response.nodeId, flow));
        }
        // Still having a node here means that the step limit stopped the loop.
        QVERIFY2(!response.nodeId, "the flow did not end");
    }
    // If each id had given a 404, the loop would have passed without checking anything.
    QVERIFY(flows > 0);
}

void TestBackendCrosscheck::eventsAndTheme()
{
    Module m(_backend->url(), "events");
    // The four kinds of event go one by one; a refused name would throw out of awaitTask().
    for (const char* name : {"assessment_started", "assessment_submitted", "workout_started", "workout_completed"})
        awaitTask(m.api()->eventsResource().submitEvent(UserEvent{.userId = "events", .name = name}));

    // The demo backend serves no theme unless asked to: 404, nothing found.
    QVERIFY(!awaitTask(m.api()->configurationResource().getTheme()));
    // The fetcher takes the address and key as arguments, so the same one can ask the second
    // backend further down.
    const ThemeFetcher fetch = m.c.read(themeFetcherProvider);
    // Where the resource reports nothing found, the fetcher gives an empty object, so its callers
    // need no case for a missing theme.
    QCOMPARE(serializeToQString(
                 awaitTask(fetch(QString::fromStdString(_backend->url()), QString::fromStdString(BackendProcess::kKey1)))),
             QStringLiteral("{}"));

    // Holds both the theme file and the second backend's data. It is declared before that process
    // and so is removed after it has gone.
    QTemporaryDir dir;
    QFile file(dir.path() + "/theme.json");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"colors": {"zafi_navy": "#101010"}, "text_styles": {"body_large": {"size": 15}}})");
    // Closing writes out the buffered text, which has to be on disk before the other process reads
    // it.
    file.close();
    BackendProcess themed(dir.path(), {"--theme", file.fileName()});
    QVERIFY2(themed.start(), qPrintable(themed.stderrText()));
    const json::value theme =
        awaitTask(fetch(QString::fromStdString(themed.url()), QString::fromStdString(BackendProcess::kKey1)));
    // The theme comes through as written, nested objects and number included.
    QCOMPARE(serializeToQString(theme.at("colors")), QStringLiteral(R"({"zafi_navy":"#101010"})"));
    QCOMPARE(serializeToQString(theme.at("text_styles")), QStringLiteral(R"({"body_large":{"size":15}})"));
    http::networkAccessManager().clearConnectionCache(); // see cleanupTestCase()
}

void TestBackendCrosscheck::workoutReads()
{
    Module m(_backend->url(), "athlete");
    // Held as a shared pointer, so the repository stays alive across the awaited calls.
    const std::shared_ptr<IWorkoutRepository> workouts = m.c.read(workoutRepositoryProvider);
    const QList<Equipment> equipment = awaitTask(workouts->fetchEquipment());
    const TemplateAttributes attributes = awaitTask(workouts->fetchTemplateAttributes());
    // The loops below run over these lists; an empty one would leave them with nothing to try.
    QVERIFY(!equipment.isEmpty() && !attributes.duration.isEmpty() && !attributes.modality.isEmpty() &&
            !attributes.areaOfBody.isEmpty());

    const QList<WorkoutTemplate> all = awaitTask(workouts->getPregeneratedWorkouts("athlete"));
    const QList<WorkoutTemplate> recommended =
        awaitTask(workouts->getPregeneratedWorkouts("athlete", QStringLiteral("recommended")));
    // The recommended list may equal the full one but not exceed it, and neither may be empty.
    QVERIFY(!all.isEmpty() && !recommended.isEmpty() && recommended.size() <= all.size());
    for (const WorkoutTemplate& t : all)
        QVERIFY(!awaitTask(workouts->getWorkout("athlete", t.id)).workoutTemplateBody.workoutBlocks.isEmpty());

    // Every answer combination of the builder, with all equipment: a workout or a refusal the
    // repository reads as its one error kind, never anything else.
    int built = 0;
    for (qint64 duration : attributes.duration) {
        for (const QString& area : attributes.areaOfBody) {
            for (const QString& modality : attributes.modality) {
                http::QueryParameters query{{"duration", QString::number(duration)},
                                            {"area_of_body", area},
                                            {"modality", modality},
                                            {"user_id", "athlete"}};
                // Adds one parameter per item with the id as both index and value: equipment 3
                // becomes available_equipment[3]=3.
                for (const Equipment& e : equipment)
                    query.append({QStringLiteral("available_equipment[%1]").arg(e.id), QString::number(e.id)});
                try {
                    (void)awaitTask(workouts->getWorkoutFromAttributes(query));
                    // Counts the combinations that gave a workout; a refused one throws before
                    // this.
                    ++built;
                } catch (const GeneralError& e) {
                    // A refusal is fine, but a message with "expected" in it marks a reply the
                    // reader could not make sense of.
                    QVERIFY2(!e.message().contains("expected"), qPrintable(e.message())); // no reading failure
                }
            }
        }
    }
    // Refusals are accepted above, so at least one built workout is needed to show that reading
    // one works.
    QVERIFY(built > 0);
}

void TestBackendCrosscheck::answersChangeTheNextReads()
{
    Module m(_backend->url(), "fresh");
    const HealthScoreState before = healthScore(m);
    // The starting point: a user without answers has a full, readable state of zeros and not an
    // error.
    QCOMPARE(before, (HealthScoreState{.score = 0, .userBodyFlags = {}, .totalBodyFlags = 0}));
    QVERIFY(awaitTask(m.prescriptions().getBodySegmentExercises("fresh")).isEmpty());

    // One single assessment (the first row of a category without series), with its first,
    // poorest value: it alone is complete, and the user has a score, flags and prescriptions.
    QList<AssessmentCategory> categories = awaitTask(m.assessments().getAssessmentCategories("fresh"));
    // Judged by the first row alone: a category counts as a series one if that row carries a
    // series id.
    const auto hasSeries = [](const AssessmentCategory& c) {
        return !c.assessmentInfos.isEmpty() && c.assessmentInfos.first().serieId.has_value();
    };
    // These iterators point into categories and are invalid once the list is read again below.
    // What is needed later is therefore copied out or looked up anew.
    const auto singles = std::find_if_not(categories.begin(), categories.end(), hasSeries);
    const auto series = std::find_if(categories.begin(), categories.end(), hasSeries);
    QVERIFY(singles != categories.end() && series != categories.end());
    const qint64 answered = *singles->assessmentInfos.first().assessmentId;
    const Assessment assessment = awaitTask(m.assessments().getAssessment(answered));
    // One answer under its id, in the same form that the whole series uses further down.
    awaitTask(m.assessments().submitAssessmentValue("fresh", {{std::to_string(answered), firstAnswer(assessment)}}));

    categories = awaitTask(m.assessments().getAssessmentCategories("fresh"));
    for (const AssessmentCategory& category : categories) {
        // The id is optional, and an empty one never equals a number, so series rows are expected
        // to be incomplete here.
        for (const AssessmentInfo& info : category.assessmentInfos)
            QCOMPARE(info.isComplete, info.assessmentId == answered);
    }
    // Listens and loads afresh after the submission, so it must show the new answer and not the
    // zeros from before.
    const HealthScoreState after = healthScore(m);
    QVERIFY(after.score > 0 && after.score <= 100);
    QVERIFY(after.totalBodyFlags > 0);
    QVERIFY(!awaitTask(m.prescriptions().getBodySegmentExercises("fresh")).isEmpty());
    QVERIFY(awaitTask(m.assessments().getAssessments("fresh")).size() > 0);

    // A series, all its assessments in one submission: the series is complete.
    const AssessmentInfo seriesInfo = std::find_if(categories.begin(), categories.end(), hasSeries)->assessmentInfos.first();
    QVERIFY(!seriesInfo.isComplete && !seriesInfo.assessments.isEmpty());
    json::object seriesAnswers;
    // Answers each member of the series, since one left out would leave it incomplete.
    for (const Assessment& a : seriesInfo.assessments)
        seriesAnswers[std::to_string(a.id)] = firstAnswer(a);
    awaitTask(m.assessments().submitAssessmentValue("fresh", seriesAnswers));
    categories = awaitTask(m.assessments().getAssessmentCategories("fresh"));
    const AssessmentInfo seriesAfter = std::find_if(categories.begin(), categories.end(), hasSeries)->assessmentInfos.first();
    // Makes sure that the same series is compared before and after, and not merely the first one
    // in a changed order.
    QCOMPARE(seriesAfter.serieId, seriesInfo.serieId);
    QVERIFY(seriesAfter.isComplete);
    // Completeness has to show on the members too, not only on the row.
    for (const Assessment& a : seriesAfter.assessments)
        QVERIFY(a.hasUserData);

    // Another user still starts from nothing.
    QVERIFY(awaitTask(m.prescriptions().getBodySegmentExercises("someone else")).isEmpty());
}

// Runs without a GUI, as nothing is drawn here, but with the application object that the network's
// event loop needs.
QTEST_GUILESS_MAIN(TestBackendCrosscheck)
