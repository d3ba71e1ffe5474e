// The workout feature's rules and controllers: grouping pre-made sessions by the host's
// categories, the session builder's answers and queries, generating the workout of a session and
// stepping through its play order, on an in-memory repository.
#include "test_workout_state.h"

#include <QRegularExpression>
#include <QTest>

#include "tests/components/fake_workout_repository.h"
#include "zafi_components/src/features/workout/application/buildr_session_input_controller.h"
#include "zafi_components/src/features/workout/application/buildr_session_loading_controller.h"
#include "zafi_components/src/features/workout/application/workout_pregenerated_controller.h"
#include "zafi_components/src/features/workout/application/workout_session_controller.h"
#include "zafi_components/src/persistence/module_keys_manager.h"
#include "zafi_components/src/persistence/usage_data_manager.h"
#include "zafi_components/src/services/platform_providers.h"

using namespace zafi;
using namespace std::chrono_literals;
using zafi::test::FakeWorkoutRepository;

// Checks the workout feature's rules as plain functions and its controllers through a state
// container, with both sides of most checks written as short text. Specs, tap lists and operation
// names are turned into workouts, answers and controller calls, and the two describe() functions,
// selection() and joined() turn the results back into strings to compare. Controller tests share
// Fixture, which sets the user's keys first and then listens to a provider while it loads. A
// session needs its workout loaded before its controller is listened to, and startSession() keeps
// that order. The metatype declarations let lists of templates and categories be columns of the
// data tables.
Q_DECLARE_METATYPE(QList<zafi::WorkoutTemplate>)
Q_DECLARE_METATYPE(QList<zafi::WorkoutCategory>)

namespace {

// The name comes from the id, so tmpl(3, ...) shows as "T3" in describe(). Modality and duration
// are the same for all templates, which leaves the tags as the only thing that can decide a
// grouping.
WorkoutTemplate tmpl(qint64 id, QList<QString> tags)
{
    return WorkoutTemplate{.id = id, .name = QStringLiteral("T%1").arg(id), .modality = "Mobility", .duration = 10, .tags = tags};
}

// Its list of templates is left empty, as in a category given by the host; the grouping is what
// fills it.
WorkoutCategory category(const QString& name, QList<QString> tags)
{
    return WorkoutCategory{.name = name, .tags = tags};
}

// "T1 T3 | Core: T2" : the names of the templates of each list.
QString describe(const WorkoutPregeneratedState& s)
{
    const auto names = [](const QList<WorkoutTemplate>& list) {
        QStringList n;
        for (const WorkoutTemplate& t : list)
            n.append(t.name);
        return n.join(' ');
    };
    // The first two parts are written even when their lists are empty. An empty state therefore
    // reads " | ", and a state with categories but no grid has a gap, as in "T1 T2 |  | Strength:
    // T3 T4". The expected texts depend on these exact spaces.
    QStringList parts{names(s.recommendedWorkouts), names(s.workouts)};
    for (const WorkoutCategory& c : s.categoriesWithWorkouts)
        parts.append(c.name + ": " + names(c.workoutTemplates));
    return parts.join(QStringLiteral(" | "));
}

WorkoutExercise exercise(const QString& name, qint64 duration = 5, std::optional<QString> blockName = std::nullopt)
{
    WorkoutExercise e;
    e.duration = duration;
    e.exerciseData.name = name;
    e.blockName = blockName;
    return e;
}

// "A*2:a1,a2 B*1:b1": blocks A (a1, a2; played twice) and B (b1; once).
Workout workoutOf(const QString& spec)
{
    Workout w;
    w.id = 77;
    w.workoutTemplateBody.workoutName = "Test Workout";
    // Spaces separate blocks, so no name in a spec may contain one. Skipping empty parts makes the
    // spec "" a workout without any block.
    for (const QString& part : spec.split(' ', Qt::SkipEmptyParts)) {
        WorkoutBlock b;
        // For "A*2:a1,a2" the head is "A*2", which gives the name "A" and 2 repetitions.
        const QString head = part.section(':', 0, 0);
        b.blockName = head.section('*', 0, 0);
        // A sign is kept, so "B*-1" gives -1. A missing or unreadable number becomes 0, which
        // means the block is not played.
        b.numberOfRepetitions = head.section('*', 1, 1).toLongLong();
        // With nothing after the colon, as in "A*3:", the block is kept but has no exercises. Each
        // exercise starts with the block name "stale", so a test can tell whether the play order
        // put the real name in its place.
        for (const QString& e : part.section(':', 1).split(',', Qt::SkipEmptyParts))
            b.workoutExercises.append(exercise(e, 5, QStringLiteral("stale")));
        w.workoutTemplateBody.workoutBlocks.append(b);
    }
    return w;
}

// One line per state: "phase 1/2 A", "comingUp a2 2/5", "exercise a2 2/5 togo 3 in A",
// "complete 5", "nothing".
QString describe(const WorkoutSessionState& state)
{
    // One overload for each kind of state: std::visit does not compile if a kind has none that
    // accepts it, so a new kind of state needs its line here.
    struct {
        QString operator()(const WorkoutSessionShowPhase& s) const
        {
            return QStringLiteral("phase %1/%2 %3").arg(s.currentBlock).arg(s.totalBlocks).arg(s.block.blockName);
        }
        QString operator()(const WorkoutSessionComingUp& s) const
        {
            return QStringLiteral("comingUp %1 %2/%3")
                .arg(s.workoutExercise.exerciseData.name)
                .arg(s.currentNumberExercise)
                .arg(s.totalExercises);
        }
        QString operator()(const WorkoutSessionShowExercise& s) const
        {
            // The block named last is the one the state reports, not the exercise's own blockName.
            // The two can differ, as the last row of transitions_data() shows.
            return QStringLiteral("exercise %1 %2/%3 togo %4 in %5")
                .arg(s.workoutExercise.exerciseData.name)
                .arg(s.currentNumberExercise)
                .arg(s.totalExercises)
                .arg(s.movesToGo)
                .arg(s.currentBlocName);
        }
        QString operator()(const WorkoutSessionComplete& s) const { return QStringLiteral("complete %1").arg(s.totalExercises); }
        QString operator()(const WorkoutSessionNothingToPlay&) const { return QStringLiteral("nothing"); }
    } visitor;
    return std::visit(visitor, state);
}

// The order of the members matters: the container's overrides use the repository, and the event
// poster writes to events through this. Both are therefore built before the container and
// destroyed after it, and a fixture must stay where it was built.
struct Fixture {
    std::shared_ptr<FakeWorkoutRepository> repository = std::make_shared<FakeWorkoutRepository>();
    QStringList events; // "user:event"
    // The zero minimum means that no test waits for a shortest loading time, and posted user
    // events are recorded as text instead of being sent.
    state::Container c{
        {workoutRepositoryProvider.overrideWithValue(repository), sessionLoadingMinimumProvider.overrideWithValue(0ms),
         userEventPosterProvider.overrideWithValue(
             UserEventPoster([this](const QString& user, const QString& event) { events.append(user + ':' + event); }))}};

    // The keys are set before a test can listen to anything, so the first load already sees user
    // "u1", the id found in the expected calls and events.
    explicit Fixture(json::array categories = {})
    {
        c.notifier(moduleKeysManagerProvider)
            .updateModuleKeys(ModuleKeysUpdate{.apiKey = "k", .userId = "u1", .workoutCategories = std::move(categories)});
    }
    template <class P>
    state::Subscription settle(const P& provider)
    {
        // Listening comes before waiting and starts the load. The caller keeps the returned
        // subscription for as long as it needs the provider listened to.
        state::Subscription s = c.listen(provider, [](const auto&) {});
        // The wait runs the event loop for up to 5 seconds and ends on a value as well as on an
        // error. A timeout is not reported here, so each caller has to check what the provider
        // holds afterwards.
        [[maybe_unused]] const bool done = QTest::qWaitFor([&] { return !c.read(provider).isLoading(); }, 5000);
        return s;
    }
    // The loaded workout of `workout`, and a session on it.
    state::Subscription startSession(const Workout& workout, state::Subscription& loading)
    {
        // The workout must be in the repository before the id is selected and the load starts, and
        // the load must be over before the session is listened to, or the session would start
        // without its exercises.
        repository->workout = workout;
        c.notifier(selectedWorkoutIdProvider).set(12);
        // The subscription goes to the caller's variable because it has to outlive this call: the
        // loaded workout stays listened to for as long as the session on it is used.
        loading = settle(buildrSessionLoadingControllerProvider);
        return c.listen(workoutSessionControllerProvider, [](const WorkoutSessionState&) {});
    }
};

} // namespace

void TestWorkoutState::grouping_data()
{
    QTest::addColumn<QList<WorkoutTemplate>>("recommended");
    QTest::addColumn<QList<WorkoutTemplate>>("all");
    QTest::addColumn<QList<WorkoutCategory>>("categories");
    QTest::addColumn<QString>("shown"); // describe()

    // T2 has the tag "core" and T4 has "Core", which tells a case-sensitive match from a loose
    // one. T5 has no tags, so no category can take it.
    const QList<WorkoutTemplate> five{tmpl(1, {"recommended", "mobility"}), tmpl(2, {"recommended", "core"}),
                                      tmpl(3, {"strength"}), tmpl(4, {"Core", "strength"}), tmpl(5, {})};
    const QList<WorkoutTemplate> recommended{five[0], five[1]};
    // Without categories nothing is filtered: even T5, and the recommended T1 and T2, are listed
    // in the grid.
    QTest::newRow("no host categories: all in the grid")
        << recommended << five << QList<WorkoutCategory>{} << "T1 T2 | T1 T2 T3 T4 T5";
    // One shared tag is enough: T1 enters Mobility by "mobility" and T2 by "core". T4's "Core"
    // does not match "core", Yoga is dropped because it matches nothing, and T5 is shown nowhere.
    QTest::newRow("categories in host order, templates in list order, unmatched dropped")
        << recommended << five
        << QList<WorkoutCategory>{category("Strength", {"strength"}), category("Yoga", {"yoga"}),
                                  category("Mobility", {"mobility", "core"})}
        << "T1 T2 |  | Strength: T3 T4 | Mobility: T1 T2";
    // The tag "Core" takes T4 only; T2, tagged "core", is left out.
    QTest::newRow("tags compare case-sensitively")
        << QList<WorkoutTemplate>{} << five << QList<WorkoutCategory>{category("Core", {"Core"})} << " |  | Core: T4";
    QTest::newRow("a template in two categories shows in both")
        << QList<WorkoutTemplate>{} << five << QList<WorkoutCategory>{category("A", {"strength"}), category("B", {"Core"})}
        << " |  | A: T3 T4 | B: T4";
    // The host's categories switch the grid off even when none of them matches: the second part
    // stays empty and does not fall back to all templates.
    QTest::newRow("categories, nothing matches: only the recommended")
        << recommended << five << QList<WorkoutCategory>{category("Yoga", {"yoga"})} << "T1 T2 | ";
    // The templates exist, but no list shows them, so the state counts as empty just as it does
    // with no templates at all.
    QTest::newRow("categories, nothing matches, nothing recommended: empty")
        << QList<WorkoutTemplate>{} << five << QList<WorkoutCategory>{category("Yoga", {"yoga"})} << " | ";
    QTest::newRow("no categories and no templates: empty")
        << QList<WorkoutTemplate>{} << QList<WorkoutTemplate>{} << QList<WorkoutCategory>{} << " | ";
}

void TestWorkoutState::grouping()
{
    QFETCH(QList<WorkoutTemplate>, recommended);
    QFETCH(QList<WorkoutTemplate>, all);
    QFETCH(QList<WorkoutCategory>, categories);
    QFETCH(QString, shown);
    const WorkoutPregeneratedState state = groupPregeneratedWorkouts(recommended, all, categories);
    QCOMPARE(describe(state), shown);
    // Checked for every row: isEmpty() must be true exactly when describe() finds nothing in any
    // of the lists.
    QCOMPARE(state.isEmpty(), shown == QLatin1String(" | "));
    // The grouped categories keep the host's names and tags.
    for (const WorkoutCategory& c : state.categoriesWithWorkouts) {
        // Finding the host's category by name works because no row uses the same name twice.
        const auto host = std::find_if(categories.cbegin(), categories.cend(), [&](const auto& h) { return h.name == c.name; });
        // QVERIFY leaves the test on failure, so the iterator is not dereferenced on the next line
        // when nothing was found.
        QVERIFY(host != categories.cend());
        QCOMPARE(c.tags, host->tags);
    }
}

// The recommended templates are asked for first, then all of them, in two separate calls.
// Comparing the whole list of calls also rules out any extra request.
void TestWorkoutState::pregeneratedControllerAsksInOrder()
{
    Fixture f(json::array{json::object{{"name", "Core"}, {"tags", json::array{"core"}}}});
    f.repository->recommended = {tmpl(1, {"recommended"})};
    f.repository->all = {tmpl(1, {"recommended"}), tmpl(2, {"core"})};
    const state::Subscription s = f.settle(workoutPregeneratedControllerProvider);
    QCOMPARE(f.repository->calls, (QStringList{"getPregeneratedWorkouts(u1, recommended)", "getPregeneratedWorkouts(u1)"}));
    // T1 is in the full list too, but its only tag, "recommended", belongs to no category of the
    // host, so it is shown once, among the recommended.
    QCOMPARE(describe(f.c.read(workoutPregeneratedControllerProvider).value()), QStringLiteral("T1 |  | Core: T2"));

    // Another user loads again.
    f.c.notifier(moduleKeysManagerProvider).updateModuleKeys(ModuleKeysUpdate{.apiKey = "k", .userId = "u2"});
    // A load makes two calls, so the new user brings the count from 2 to 4. The new load is not
    // awaited by settle(), hence the retrying compare.
    QTRY_COMPARE(f.repository->calls.size(), 4);
    QCOMPARE(f.repository->calls.last(), QStringLiteral("getPregeneratedWorkouts(u2)"));
}

void TestWorkoutState::pregeneratedControllerFails_data()
{
    QTest::addColumn<bool>("backendFails");
    QTest::addColumn<QString>("categories"); // JSON
    QTest::newRow("request fails") << true << "[]";
    // In this row and the next the backend answers normally, so the error can only come from the
    // host's categories. One malformed entry fails the whole load instead of being skipped.
    QTest::newRow("category without a name") << false << R"([{"tags": ["core"]}])";
    QTest::newRow("category that is no object") << false << R"(["core"])";
}

void TestWorkoutState::pregeneratedControllerFails()
{
    QFETCH(bool, backendFails);
    QFETCH(QString, categories);
    Fixture f(json::parse(categories.toStdString()).as_array());
    // Set before settle(), because listening is what starts the requests.
    f.repository->fail = backendFails;
    const state::Subscription s = f.settle(workoutPregeneratedControllerProvider);
    QVERIFY(f.c.read(workoutPregeneratedControllerProvider).hasError());
}

void TestWorkoutState::tileScopeSeesItsTemplate()
{
    state::Container root;
    // The provider has no value of its own: reading it outside a scope that overrides it throws,
    // so a tile must be given its template by its container.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, (void)root.read(currentMiniWorkoutProvider));
    // Two child scopes of one root override the same provider with different templates, and
    // neither sees the other's.
    state::Container a(root, {currentMiniWorkoutProvider.overrideWithValue(tmpl(1, {}))});
    state::Container b(root, {currentMiniWorkoutProvider.overrideWithValue(tmpl(2, {}))});
    QCOMPARE(a.read(currentMiniWorkoutProvider).id, 1);
    QCOMPARE(b.read(currentMiniWorkoutProvider).id, 2);
}

void TestWorkoutState::questionsFromTheBackendLists()
{
    Fixture f;
    const state::Subscription s = f.settle(buildrSessionInputControllerProvider);
    QCOMPARE(f.repository->calls, (QStringList{"fetchTemplateAttributes()", "fetchEquipment()"}));
    const QList<WorkoutQuestion> q = f.c.read(buildrSessionInputControllerProvider).value();
    QCOMPARE(q.size(), 4);
    QStringList types, answers;
    for (const WorkoutQuestion& question : q) {
        // The star marks a question that takes several answers; only Equipment has it.
        types.append(question.type + (question.multipleChoice ? "*" : ""));
        // The last arg() call puts in both texts in one pass, so a description containing a place
        // marker could not be changed by the value.
        for (const QuestionAnswer& a : question.answers)
            answers.append(QStringLiteral("%1.%2=%3/%4").arg(a.questionId).arg(a.id).arg(a.description, a.value));
    }
    QCOMPARE(types, (QStringList{"Time", "Equipment*", "Body Area", "Focus"}));
    // Equipment answers have the ids 3 and 7, while the answers of the other questions are
    // numbered from 0. An answer's id is therefore not always its place in the list, and these
    // same ids appear in the equipment query.
    QCOMPARE(answers,
             (QStringList{"0.0=10 min/10", "0.1=20 min/20", "1.3=Dumbbells/Dumbbells", "1.7=Kettlebell/Kettlebell",
                          "2.0=Core/Core", "2.1=Full Body/Full Body", "3.0=Mobility/Mobility", "3.1=Strength/Strength"}));
    // Body Area and Focus share one question text, so the text cannot serve to tell questions
    // apart; the type can.
    QCOMPARE(q[2].question, q[3].question);
    QCOMPARE(q[0].icon, QStringLiteral("assets/clock_icon.svg"));
    // Loaded but unanswered questions are not valid, unlike an empty list of questions, which
    // validity() finds valid.
    QVERIFY(!f.c.read(validWorkoutBuildrProvider));
}

namespace {
// Applies taps "q.a" (question index, answer index) in order to the default questions.
QList<WorkoutQuestion> tapped(const QStringList& taps)
{
    // The questions are built directly from the fake's default lists, with no container or
    // controller, so these tables test the plain functions alone.
    FakeWorkoutRepository backend;
    QList<WorkoutQuestion> q = buildWorkoutQuestions(backend.attributes, backend.equipment);
    for (const QString& t : taps) {
        // The numbers are places in the lists, not ids: "1.0" is Dumbbells, whose id is 3. They
        // must be in range. The reference points into the list that the next statement replaces,
        // so it must not be used after that.
        const WorkoutQuestion& question = q[t.section('.', 0, 0).toInt()];
        q = toggleAnswer(q, question.answers[t.section('.', 1, 1).toInt()], question.multipleChoice);
    }
    return q;
}
// The chosen descriptions are held in one string separated by line breaks, shown here as "+".
// Questions are separated by "|", so four unanswered questions read "|||". The text is copied
// first because replace() changes the string it is called on.
QString selection(const QList<WorkoutQuestion>& q)
{
    QStringList out;
    for (const WorkoutQuestion& question : q)
        out.append(QString(question.answersSelected).replace('\n', '+'));
    return out.join('|');
}
// Pairs are written in the order in which the query yields them and without escaping, so the
// expected texts check the order of the parameters as well.
QString joined(const http::QueryParameters& query)
{
    QStringList out;
    for (const auto& [k, v] : query)
        out.append(k + '=' + v);
    return out.join('&');
}
} // namespace

// A single-choice question replaces its answer and a multiple-choice one collects them; in both,
// tapping a chosen answer again takes it back.
void TestWorkoutState::toggleAnswer_data()
{
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<QString>("selected"); // answersSelected per question
    QTest::newRow("a length") << QStringList{"0.1"} << "20 min|||";
    QTest::newRow("another length replaces it") << QStringList{"0.1", "0.0"} << "10 min|||";
    QTest::newRow("the same again clears it") << QStringList{"0.1", "0.0", "0.0"} << "|||";
    // Kettlebell is tapped first, but Dumbbells comes first in the list and so in the result: the
    // order of the taps is lost.
    QTest::newRow("equipment adds up, in answer order") << QStringList{"1.1", "1.0"} << "|Dumbbells+Kettlebell||";
    QTest::newRow("one piece again clears only it") << QStringList{"1.1", "1.0", "1.1"} << "|Dumbbells||";
    // Only the length goes. The equipment keeps its answer although its question is no longer
    // enabled.
    QTest::newRow("clearing the length keeps later answers")
        << QStringList{"0.0", "1.0", "2.1", "3.0", "0.0"} << "|Dumbbells|Full Body|Mobility";
}

void TestWorkoutState::toggleAnswer()
{
    QFETCH(QStringList, taps);
    QFETCH(QString, selected);
    const QList<WorkoutQuestion> q = tapped(taps);
    QCOMPARE(selection(q), selected);
    for (const WorkoutQuestion& question : q) {
        // Toggling leaves every question collapsed, not only the one that was tapped.
        QVERIFY(!question.expanded);
        // The choice is stored twice, as a flag on each answer and as the question's joined text,
        // and the two must agree. For an empty text split() gives one empty string, which equals
        // no description, so no answer may be flagged.
        for (const QuestionAnswer& a : question.answers)
            QCOMPARE(a.selected, question.answersSelected.split('\n').contains(a.description));
    }
    // A tile opens once the question before it has an answer.
    QVERIFY(questionEnabled(q, 0));
    // Only the question directly before counts. In the last row the cleared length disables
    // Equipment, while Body Area and Focus stay enabled because Equipment and Body Area are still
    // answered.
    for (int i = 1; i < 4; ++i)
        QCOMPARE(questionEnabled(q, i), !q[i - 1].answersSelected.isEmpty());
}

// What counts is the number of chosen answers, which must reach four here, and not that each
// question has one. In the last row two pieces, an area and a focus make four, so the selection is
// valid without a length.
void TestWorkoutState::validity_data()
{
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<bool>("valid");
    QTest::newRow("nothing") << QStringList{} << false;
    QTest::newRow("length, one piece, area, focus") << QStringList{"0.0", "1.0", "2.0", "3.0"} << true;
    QTest::newRow("length, area, focus: three answers") << QStringList{"0.0", "2.0", "3.0"} << false;
    QTest::newRow("length and two pieces: three answers") << QStringList{"0.0", "1.0", "1.1"} << false;
    QTest::newRow("all four, then the length cleared") << QStringList{"0.0", "1.0", "2.0", "3.0", "0.0"} << false;
    QTest::newRow("all four with two pieces, length cleared: still four")
        << QStringList{"0.0", "1.0", "1.1", "2.0", "3.0", "0.0"} << true;
}

void TestWorkoutState::validity()
{
    QFETCH(QStringList, taps);
    QFETCH(bool, valid);
    QCOMPARE(validWorkoutBuildr(tapped(taps)), valid);
    // An empty list is valid, so a true result does not show that the questions have been loaded.
    QVERIFY(validWorkoutBuildr({})); // nothing loaded
}

void TestWorkoutState::queries_data()
{
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("equipment");
    QTest::addColumn<QString>("query"); // with user "u1"
    // The parameters follow the order of the questions, not of the taps. Equipment is left out of
    // the answers query and gets its own, with the id as both index and value; in the full query
    // the user stands between the two.
    QTest::newRow("all answered, tapped out of order")
        << QStringList{"3.1", "2.0", "1.1", "0.1", "1.0"} << "duration=20&area_of_body=Core&modality=Strength"
        << "available_equipment[3]=3&available_equipment[7]=7"
        << "duration=20&area_of_body=Core&modality=Strength&user_id=u1&available_equipment[3]=3&available_equipment[7]=7";
    QTest::newRow("only equipment") << QStringList{"1.1"} << ""
                                    << "available_equipment[7]=7"
                                    << "user_id=u1&available_equipment[7]=7";
    QTest::newRow("nothing") << QStringList{} << ""
                             << ""
                             << "user_id=u1";
}

void TestWorkoutState::queries()
{
    QFETCH(QStringList, taps);
    QFETCH(QString, selected);
    QFETCH(QString, equipment);
    QFETCH(QString, query);
    const QList<WorkoutQuestion> q = tapped(taps);
    QCOMPARE(joined(selectedAnswersQuery(q)), selected);
    QCOMPARE(joined(selectedEquipmentQuery(q)), equipment);
    QCOMPARE(joined(workoutFromAttributesQuery(selectedAnswersQuery(q), "u1", selectedEquipmentQuery(q))), query);
    // A user_id already among the answers wins: "u1" neither replaces it nor is added as a second
    // one.
    QCOMPARE(joined(workoutFromAttributesQuery({{"user_id", "host"}}, "u1", {})), QStringLiteral("user_id=host"));
    QVERIFY(selectedEquipmentQuery({}).isEmpty());
}

// A selected template comes first and the builder's answers are then ignored. Without one the
// answers are sent, and without a builder the request holds only the user.
void TestWorkoutState::loadingControllerRequest_data()
{
    QTest::addColumn<bool>("builderOpen");
    QTest::addColumn<std::optional<int>>("templateId");
    QTest::addColumn<QString>("request");
    QTest::newRow("a template, builder answers elsewhere") << true << std::optional<int>(12) << "getWorkout(u1, 12)";
    QTest::newRow("builder answers") << true << std::optional<int>()
                                     << "getWorkoutFromAttributes(duration=20&user_id=u1&available_equipment[3]=3)";
    QTest::newRow("neither: the user only") << false << std::optional<int>() << "getWorkoutFromAttributes(user_id=u1)";
}

void TestWorkoutState::loadingControllerRequest()
{
    QFETCH(bool, builderOpen);
    QFETCH(std::optional<int>, templateId);
    QFETCH(QString, request);
    Fixture f;
    // Declared outside the condition so that the builder is still listened to, and keeps its
    // answers, when the loading controller reads them.
    state::Subscription builder;
    if (builderOpen) {
        builder = f.settle(buildrSessionInputControllerProvider);
        BuildrSessionInputController& input = f.c.notifier(buildrSessionInputControllerProvider);
        const QList<WorkoutQuestion> q = f.c.read(buildrSessionInputControllerProvider).value();
        // These two taps choose 20 min and Dumbbells, the "duration=20" and
        // "available_equipment[3]=3" of the expected request.
        input.toggleAnswer(q[0].answers[1], false);
        input.toggleAnswer(q[1].answers[0], true);
    }
    f.c.notifier(selectedWorkoutIdProvider).set(templateId);
    // Drops the calls that the builder made for its questions.
    f.repository->calls.clear();
    f.repository->workout = workoutOf("A*1:a1");
    const state::Subscription s = f.settle(buildrSessionLoadingControllerProvider);
    QVERIFY(f.c.read(buildrSessionLoadingControllerProvider).hasValue());
    // Loading also resets the builder, which may ask for its questions again. The filter leaves
    // those calls out and keeps the requests for a workout, of which there must be exactly one.
    QStringList requests = f.repository->calls.filter(QRegularExpression("^getWorkout"));
    QCOMPARE(requests, QStringList{request});

    f.repository->fail = true;
    // Invalidating makes the controller load again, this time from the failing repository, and the
    // error must replace the earlier workout.
    f.c.invalidate(buildrSessionLoadingControllerProvider);
    QTRY_VERIFY(f.c.read(buildrSessionLoadingControllerProvider).hasError());
}

void TestWorkoutState::loadingControllerResetsTheBuilder()
{
    Fixture f;
    const state::Subscription builder = f.settle(buildrSessionInputControllerProvider);
    const QList<WorkoutQuestion> q = f.c.read(buildrSessionInputControllerProvider).value();
    f.c.notifier(buildrSessionInputControllerProvider).toggleAnswer(q[0].answers[0], false);
    QCOMPARE(selection(f.c.read(buildrSessionInputControllerProvider).value()), QStringLiteral("10 min|||"));
    // The failure serves twice: it shows that a failed request does not save the old answers, and
    // it makes the builder's new load visible, because the questions loaded earlier had no error.
    f.repository->fail = true; // the reset comes before the request
    const state::Subscription s = f.settle(buildrSessionLoadingControllerProvider);
    QVERIFY(f.c.read(buildrSessionLoadingControllerProvider).hasError());
    QTRY_VERIFY(f.c.read(buildrSessionInputControllerProvider).hasError()); // loaded again (and failing)
    f.repository->fail = false;
    f.c.invalidate(buildrSessionInputControllerProvider);
    // Both conditions are needed: the end of loading alone would also be met by the old error.
    QTRY_VERIFY(!f.c.read(buildrSessionInputControllerProvider).isLoading() &&
                !f.c.read(buildrSessionInputControllerProvider).hasError());
    // The chosen "10 min" is gone even though the workout was never loaded.
    QCOMPARE(selection(f.c.read(buildrSessionInputControllerProvider).value()), QStringLiteral("|||"));
}

void TestWorkoutState::totalExercisesIgnoresRepetitions()
{
    Fixture f;
    // Before any workout is loaded the count is 0, not an error.
    QCOMPARE(f.c.read(totalWorkoutExercisesCountProvider), 0);
    // Each block lists three exercises, so the count is 3 + 3 = 6, while the play order has 3 * 2
    // + 3 = 9 entries.
    f.repository->workout = workoutOf("A*2:a1,a2,a3 B*1:b1,b2,b3");
    f.c.notifier(selectedWorkoutIdProvider).set(3);
    // Listening keeps the count up to date while the workout loads.
    const state::Subscription count = f.c.listen(totalWorkoutExercisesCountProvider, [](qint64) {});
    QTRY_COMPARE(f.c.read(totalWorkoutExercisesCountProvider), 6);
    QCOMPARE(workoutPlayOrder(f.repository->workout).size(), 9);
}

void TestWorkoutState::playOrder_data()
{
    QTest::addColumn<QString>("workout");
    QTest::addColumn<QString>("order"); // name@block
    // The block is repeated as a whole, a1 a2 a1 a2, and not each exercise in turn.
    QTest::newRow("repeated block") << "A*2:a1,a2 B*1:b1"
                                    << "a1@A a2@A a1@A a2@A b1@B";
    // Zero and negative repetitions both mean that the block is left out.
    QTest::newRow("no repetitions, negative repetitions") << "A*0:a1 B*-1:b1 C*1:c1"
                                                          << "c1@C";
    QTest::newRow("block without exercises") << "A*3: B*1:b1"
                                             << "b1@B";
    QTest::newRow("nothing to play") << "A*0:a1 B*2:"
                                     << "";
}

void TestWorkoutState::playOrder()
{
    QFETCH(QString, workout);
    QFETCH(QString, order);
    QStringList names;
    // The block name is read from the exercise itself. As workoutOf() wrote "stale" there, "a1@A"
    // shows that the play order sets the name.
    for (const WorkoutExercise& e : workoutPlayOrder(workoutOf(workout)))
        names.append(e.exerciseData.name + '@' + e.blockName.value_or("-"));
    QCOMPARE(names.join(' '), order);
}

void TestWorkoutState::transitions_data()
{
    QTest::addColumn<QString>("workout");
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QStringList>("states"); // after each operation ("=" for no change)
    // Plays as a1 a2 a1 a2 b1, hence the totals of 5 in the rows below.
    const QString ab = "A*2:a1,a2 B*1:b1";
    // No operations: this row checks only what transitions() asks of every start, the phase of the
    // first block.
    QTest::newRow("start") << ab << QStringList{} << QStringList{};
    // On exercise 1 of 5 there are 5 - 1 = 4 moves to go.
    QTest::newRow("phase, coming up, exercise")
        << ab << QStringList{"comingUp", "exercise"} << QStringList{"comingUp a1 1/5", "exercise a1 1/5 togo 4 in A"};
    QTest::newRow("next within a block, and across repetitions: coming up")
        << ab << QStringList{"next", "next"} << QStringList{"comingUp a2 2/5", "comingUp a1 3/5"};
    // The fourth step leaves block A for B, so the phase of B comes where the earlier steps showed
    // the coming-up state.
    QTest::newRow("next into a new block: its phase")
        << ab << QStringList{"next", "next", "next", "next", "exercise"}
        << QStringList{"comingUp a2 2/5", "comingUp a1 3/5", "comingUp a2 4/5", "phase 2/2 B", "exercise b1 5/5 togo 0 in B"};
    QTest::newRow("next on the last does nothing; success")
        << ab << QStringList{"next", "next", "next", "next", "next", "success"}
        << QStringList{"comingUp a2 2/5", "comingUp a1 3/5", "comingUp a2 4/5", "phase 2/2 B", "=", "complete 5"};
    // Going back skips both the phase and the coming-up state, even across a block boundary. a2 is
    // then number 4 of 5, with 1 move to go.
    QTest::newRow("previous from b1: a2 of block A, straight to the exercise")
        << ab << QStringList{"next", "next", "next", "next", "previous"}
        << QStringList{"comingUp a2 2/5", "comingUp a1 3/5", "comingUp a2 4/5", "phase 2/2 B", "exercise a2 4/5 togo 1 in A"};
    QTest::newRow("previous on the first does nothing") << ab << QStringList{"previous"} << QStringList{"="};
    QTest::newRow("coming up back on exercise 1: the phase again")
        << ab << QStringList{"comingUp", "phase"} << QStringList{"comingUp a1 1/5", "phase 1/2 A"};
    // Neighbouring blocks with the same name are treated as one, so a2 gets no phase of its own.
    // All three blocks still count in the total, which makes B number 3 of 3.
    QTest::newRow("same-named blocks: no phase between, the first block's number")
        << "A*1:a1 A*1:a2 B*1:b1" << QStringList{"next", "next"} << QStringList{"comingUp a2 2/3", "phase 3/3 B"};
    // Asking for the phase on a2 gives block 1, although a2 is listed in the second block: the
    // first block of that name stands for both. Coming back from B gives the same result.
    QTest::newRow("same-named blocks: the moves of the second belong to the first")
        << "A*1:a1 A*1:a2 B*1:b1" << QStringList{"next", "phase", "next", "previous", "phase"}
        << QStringList{"comingUp a2 2/3", "phase 1/3 A", "phase 3/3 B", "exercise a2 2/3 togo 1 in A", "phase 1/3 A"};
    // W plays nothing, yet the session opens on it as block 1. a1 is therefore shown in W,
    // although its own block is A.
    QTest::newRow("a first block with no repetitions still opens the session")
        << "W*0:w1 A*1:a1 B*1:b1" << QStringList{"exercise", "next"} << QStringList{"exercise a1 1/2 togo 1 in W", "phase 3/3 B"};
}

void TestWorkoutState::transitions()
{
    QFETCH(QString, workout);
    QFETCH(QStringList, operations);
    QFETCH(QStringList, states);
    Fixture f;
    state::Subscription loading;
    const state::Subscription session = f.startSession(workoutOf(workout), loading);
    const QString first = describe(f.c.read(workoutSessionControllerProvider));
    // Holds for every row, whatever its operations.
    QVERIFY2(first.startsWith(QLatin1String("phase 1/")), qPrintable(first));
    WorkoutSessionController& controller = f.c.notifier(workoutSessionControllerProvider);
    QString previous = first;
    for (qsizetype i = 0; i < operations.size(); ++i) {
        // A name that matches none of the branches changes nothing, so a misspelt operation passes
        // only where "=" is expected.
        const QString& op = operations[i];
        if (op == QLatin1String("next"))
            controller.setNextExercise();
        else if (op == QLatin1String("previous"))
            controller.setPreviousExercise();
        else if (op == QLatin1String("phase"))
            controller.showPhase();
        else if (op == QLatin1String("comingUp"))
            controller.showComingUp();
        else if (op == QLatin1String("exercise"))
            controller.showExercise();
        else if (op == QLatin1String("success"))
            controller.showSuccess();
        const QString now = describe(f.c.read(workoutSessionControllerProvider));
        // For "=" the text before the operation is expected again.
        QCOMPARE(now, states[i] == QLatin1String("=") ? previous : states[i]);
        previous = now;
    }
    // Each played exercise carries its block's name.
    for (const WorkoutExercise& e : controller.workoutExercises())
        QVERIFY(e.blockName != QStringLiteral("stale"));
}

void TestWorkoutState::nothingToPlay()
{
    Fixture f;
    state::Subscription loading;
    // There are blocks, but one has no repetitions and the other no exercises, so the play order
    // is empty.
    const state::Subscription session = f.startSession(workoutOf("A*0:a1 B*2:"), loading);
    QCOMPARE(describe(f.c.read(workoutSessionControllerProvider)), QStringLiteral("nothing"));
    WorkoutSessionController& controller = f.c.notifier(workoutSessionControllerProvider);
    // With nothing to play each of these calls must leave the state alone. That includes
    // showSuccess(), which must not count a completed workout either.
    controller.setNextExercise();
    controller.setPreviousExercise();
    controller.showComingUp();
    controller.showExercise();
    controller.showSuccess();
    QCOMPARE(describe(f.c.read(workoutSessionControllerProvider)), QStringLiteral("nothing"));
    QCOMPARE(f.c.read(usageDataManagerProvider).workoutsCompleted(), 0);

    // Not even a block: the same.
    Fixture g;
    state::Subscription loading2;
    // An empty spec gives a workout with no blocks, so there is no first block whose phase could
    // be shown.
    const state::Subscription session2 = g.startSession(workoutOf(""), loading2);
    QCOMPARE(describe(g.c.read(workoutSessionControllerProvider)), QStringLiteral("nothing"));
}

void TestWorkoutState::showSuccessCountsEachCall()
{
    Fixture f;
    state::Subscription loading;
    const state::Subscription session = f.startSession(workoutOf("A*1:a1"), loading);
    // There is no guard against repeats: each call adds one to the completed workouts and posts
    // one event, so a caller that wants a session counted once must call it once.
    f.c.notifier(workoutSessionControllerProvider).showSuccess();
    f.c.notifier(workoutSessionControllerProvider).showSuccess();
    QCOMPARE(f.c.read(usageDataManagerProvider).workoutsCompleted(), 2);
    QCOMPARE(f.events, (QStringList{"u1:workout_completed", "u1:workout_completed"}));
}

void TestWorkoutState::debugTexts()
{
    const WorkoutSessionState phase = WorkoutSessionShowPhase{.seconds = 5, .currentBlock = 1, .totalBlocks = 2};
    // Only the beginning is compared, because the text of the whole block follows it.
    QVERIFY(toString(phase).startsWith("WorkoutSessionState.showPhase(seconds: 5, currentBlock: 1, totalBlocks: 2, block: "));
    QVERIFY(toString(WorkoutSessionState(WorkoutSessionComingUp{.seconds = 5}))
                .startsWith("WorkoutSessionState.comingUp(seconds: 5, workoutExercise: "));
    QVERIFY(toString(WorkoutSessionState(WorkoutSessionShowExercise{}))
                .startsWith("WorkoutSessionState.showExercise(workoutExercise: "));
    QVERIFY(toString(WorkoutSessionState(WorkoutSessionComplete{.seconds = 5}))
                .startsWith("WorkoutSessionState.sessionComplete(seconds: 5, workout: "));
    QVERIFY(WorkoutPregeneratedState{}.toString().startsWith("WorkoutPregeneratedState(recommendedWorkouts: "));
}

// The test class is declared in the header, so this file needs no .moc include at its end.
QTEST_MAIN(TestWorkoutState)
