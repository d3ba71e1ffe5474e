// The assessment list, its counter, answering one assessment, the next-assessment rule and the
// series, against a small in-memory backend on loopback.
#include "test_assessment_state.h"

#include <QTest>

#include "tests/components/test_assessment_backend.h"
#include "assessments_repository/src/assessments_repository.h"
#include "tests/support/await_task.h"
#include "zafi_components/src/features/assessment/application/assessment_input.h"
#include "zafi_components/src/features/assessment/application/next_assessment.h"
#include "zafi_components/src/features/assessment_series/application/assessment_series.h"
#include "zafi_components/src/features/assessments/application/assessment_list_item_info.h"
#include "zafi_components/src/features/assessments/application/assessments_providers.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"
#include "zafi_components/src/persistence/module_keys_manager.h"
#include "zafi_components/src/persistence/usage_data_manager.h"
#include "zafi_components/src/services/platform_providers.h"

using namespace zafi;
using zafi::test::assessmentJson;
using zafi::test::FakeAssessmentsBackend;
using List = state::AsyncValue<QList<AssessmentCategory>>;

namespace {

// Category "Mobility" lists 1 (multiple choice), 2 (two-sided drop-down) and 3 (discrete
// slider); 4 has no thumbnail and is not listed. Category "Guided" holds series 9 of 7, 8, 9.
void seed(FakeAssessmentsBackend& backend)
{
    // The callback works on the backend's own data, so a test can call edit() again later to
    // change what it serves, as the delays and failing statuses further down do.
    backend.edit([](FakeAssessmentsBackend::Data& d) {
        // The arguments after the type are the two-sided flag, the series id and the thumbnail.
        // Assessments 7, 8 and 9 carry series id 9 and an empty thumbnail, so they are reached
        // through the series row and add no rows of their own. That leaves 1, 2, 3 and the series:
        // the total of 4 that the counter tests expect.
        d.assessments = json::array{assessmentJson(1, "Multiple Choice"),
                                    assessmentJson(2, "Drop-down", true),
                                    assessmentJson(3, "Discrete slider"),
                                    assessmentJson(4, "Video-Slider", false, std::nullopt, ""),
                                    assessmentJson(7, "Multiple Choice", false, 9, ""),
                                    assessmentJson(8, "Discrete slider", false, 9, ""),
                                    assessmentJson(9, "Drop-down", false, 9, "")};
        // The same object goes into the flat series list and into the "Guided" category below, so
        // both places describe series 9 alike. Its name is checked again in seriesSteps().
        const json::object series{
            {"id", 9}, {"name", "Lower body"}, {"order", 1}, {"description", "Three checks"}, {"thumbnail_url", "s.png"}};
        d.dimensions = json::object{
            {"assessment_series", json::array{series}},
            {"assessment_categories",
             json::array{json::object{{"id", 1}, {"name", "Mobility"}, {"order", 1}, {"assessment_series", json::array{}}},
                         json::object{{"id", 2}, {"name", "Guided"}, {"order", 2}, {"assessment_series", json::array{series}}}}}};
    });
}

// Member order matters. Members are destroyed in reverse, so the container goes first, while the
// event list its poster writes to and the server its requests go to still exist. The poster
// captures `this`, so a Fixture must stay where it was built.
struct Fixture {
    FakeAssessmentsBackend backend;
    QStringList events; // "user:event"
    // Replaces the real poster, so usage events end up in `events` in the order they were posted,
    // and tests can compare the whole list to prove that nothing was posted twice.
    state::Container c{{userEventPosterProvider.overrideWithValue(
        UserEventPoster([this](const QString& user, const QString& event) { events.append(user + ':' + event); }))}};

    // Pass false for tests that hand in their own rows and fetch nothing. The user is set last, so
    // the data is in place before any request can be made for that user.
    explicit Fixture(bool seeded = true)
    {
        if (seeded)
            seed(backend);
        setUser(QStringLiteral("u1"));
    }
    // Only the user id varies between calls; key and base URL stay the same. Calling it twice with
    // one id therefore changes nothing, which listFollowsUserId() relies on.
    void setUser(const QString& user)
    {
        c.notifier(moduleKeysManagerProvider)
            .updateModuleKeys(ModuleKeysUpdate{.apiKey = "k", .userId = user, .apiBaseUrl = backend.server.baseUrl()});
    }
    // Watches the list and waits for its data.
    state::Subscription watchList()
    {
        // The subscription is what keeps the list alive, so the caller must hold the returned
        // value for as long as it needs the rows. A timeout is not reported here; it shows up in
        // the caller's own checks as a list that is still loading.
        state::Subscription s = c.listen(assessmentsProvider, [] {});
        [[maybe_unused]] const bool loaded = QTest::qWaitFor([this] { return !c.read(assessmentsProvider).isLoading(); }, 5000);
        return s;
    }
    // Fetches one assessment and returns it by value, so it outlives the local subscription that
    // ends with this call. The id must be one the backend knows, because value() is read without
    // checking for an error first.
    Assessment assessment(int id)
    {
        state::Subscription s = c.listen(getAssessmentProvider(id), [] {});
        [[maybe_unused]] const bool loaded =
            QTest::qWaitFor([&] { return !c.read(getAssessmentProvider(id)).isLoading(); }, 5000);
        return c.read(getAssessmentProvider(id)).value();
    }
};

// Leaves the series id unset, which is what marks the row as a single assessment. seriesRow() does
// the reverse, and a row with neither id is the third case in rowTap_data().
AssessmentInfo single(int id, bool complete = false)
{
    return AssessmentInfo{.id = id, .name = QString::number(id), .isComplete = complete, .assessmentId = id};
}
AssessmentInfo seriesRow(int id, bool complete = false)
{
    return AssessmentInfo{.id = id, .name = QString::number(id), .isComplete = complete, .serieId = id};
}
// Every category built here has id 1, so the expected results of the rule tests cannot depend on
// category ids being distinct.
AssessmentCategory category(QList<AssessmentInfo> infos, const QString& name = QStringLiteral("c"))
{
    return AssessmentCategory{.id = 1, .name = name, .assessmentInfos = std::move(infos)};
}
// Comparing text makes a failing check print both JSON documents in full. It also means that the
// order of the members counts.
QString serialized(const json::object& o)
{
    return serializeToQString(o);
}

} // namespace

// ---- list and counter

void TestAssessmentState::counterRule_data()
{
    QTest::addColumn<List>("list");
    QTest::addColumn<int>("completed");
    QTest::addColumn<int>("total");
    // Three rows plus two rows, with only assessment 2 complete, which gives 1 of 5.
    const QList<AssessmentCategory> mixed{category({single(1), single(2, true), single(3)}), category({single(4), single(5)})};
    QTest::newRow("empty list") << List::data({}) << 0 << 0;
    QTest::newRow("one of five complete") << List::data(mixed) << 1 << 5;
    // The completed series row counts as one item however many assessments it holds, and the
    // unnamed empty category adds nothing: 1 of 2.
    QTest::newRow("a series counts once") << List::data({category({seriesRow(9, true), single(1)}), category({}, QString())}) << 1
                                          << 2;
    QTest::newRow("loading") << List::loading() << 0 << 0;
    // This value still carries the five rows of `mixed`, yet the expected count is 0/0. The
    // counter must look at the state of the list and not just at whether rows are present.
    QTest::newRow("refetch keeps rows, counter 0/0") << List::data(mixed).asLoading() << 0 << 0;
    QTest::newRow("failed") << List::fromError(std::make_exception_ptr(GetAssessmentsFailure())) << 0 << 0;
    // An error that keeps the earlier rows counts as 0/0 too, the same as one without data.
    QTest::newRow("failed after data") << List::fromError(std::make_exception_ptr(GetAssessmentsFailure()), List::data(mixed))
                                       << 0 << 0;
}

void TestAssessmentState::counterRule()
{
    QFETCH(List, list);
    QFETCH(int, completed);
    QFETCH(int, total);
    // The extra parentheses are needed because the preprocessor would otherwise take the comma
    // inside the braces as one that separates macro arguments.
    QCOMPARE(countAssessments(list), (AssessmentsCount{completed, total}));
}

void TestAssessmentState::counterDuringRefetch()
{
    Fixture f;
    // Only the counter is watched, so it has to bring the list to life by itself. It reads 0/0
    // until the first fetch is done.
    state::Subscription counter = f.c.listen(assessmentsCounterProvider, [] {});
    QCOMPARE(f.c.read(assessmentsCounterProvider), (AssessmentsCount{0, 0}));
    // The four are assessments 1, 2 and 3 plus series 9 as a single row.
    QTRY_COMPARE(f.c.read(assessmentsCounterProvider), (AssessmentsCount{0, 4}));
    const List loaded = f.c.read(assessmentsProvider);
    QCOMPARE(loaded.value().size(), 2);
    QCOMPARE(loaded.value().at(0).assessmentInfos.size(), 3);

    // The delay keeps the refetch open long enough for the checks below to see the state in
    // between. Without it the new list might arrive before they run.
    f.backend.edit([](auto& d) { d.assessmentsDelayMs = 150; });
    f.c.invalidate(assessmentsProvider);
    // The rows stay while the counter shows 0/0.
    QVERIFY(f.c.read(assessmentsProvider).isRefreshing());
    QCOMPARE(f.c.read(assessmentsProvider).value(), loaded.value());
    QCOMPARE(f.c.read(assessmentsCounterProvider), (AssessmentsCount{0, 0}));
    QTRY_COMPARE(f.c.read(assessmentsCounterProvider), (AssessmentsCount{0, 4}));
}

void TestAssessmentState::listFollowsUserId()
{
    Fixture f;
    state::Subscription list = f.watchList();
    // A baseline taken after the first load, so the checks below count only the requests caused by
    // changing the user or by watching again.
    const int before = f.backend.count("GET", "/api/v1/assessments");
    f.setUser(QStringLiteral("u1")); // same id: nothing to fetch
    QCOMPARE(f.backend.count("GET", "/api/v1/assessments"), before);
    f.setUser(QStringLiteral("u2"));
    // The list must be loading as soon as the id changes, before any event loop has run, so rows
    // of the previous user are not presented as current.
    QVERIFY(f.c.read(assessmentsProvider).isLoading());
    QTRY_VERIFY(!f.c.read(assessmentsProvider).isLoading());
    QCOMPARE(f.backend.count("GET", "/api/v1/assessments"), before + 1);
    const QList<test::RecordedRequest> requests = f.backend.server.requests();
    QCOMPARE(requests.last().query, (QList<std::pair<QString, QString>>{{"user_id", "u2"}}));

    // Nobody watches: discarded, and watching again fetches again.
    list.close();
    // Closing the last subscription does not have to discard the provider on the spot; flush()
    // carries out what is pending, so exists() gives a definite answer.
    f.c.flush();
    QVERIFY(!f.c.exists(assessmentsProvider));
    // Held in a variable on purpose: a discarded return value would end the subscription at once.
    state::Subscription again = f.watchList();
    QCOMPARE(f.backend.count("GET", "/api/v1/assessments"), before + 2);
}

void TestAssessmentState::rowTap_data()
{
    QTest::addColumn<AssessmentInfo>("info");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QVariantMap>("arguments");
    QTest::newRow("single assessment") << single(12) << "assessment" << QVariantMap{{"assessmentId", 12}};
    QTest::newRow("series") << seriesRow(3) << "assessment-series" << QVariantMap{{"serieId", 3}};
    // With neither id there is nowhere to go, so the navigator stays on the list page. rowTap()
    // still expects the tap to be counted and posted as a started assessment.
    QTest::newRow("neither") << AssessmentInfo{.id = 5} << "assessments" << QVariantMap{};
}

void TestAssessmentState::rowTap()
{
    QFETCH(AssessmentInfo, info);
    QFETCH(QString, route);
    QFETCH(QVariantMap, arguments);
    Fixture f(false);
    Navigator nav(nullptr);
    // Starts from the list page, so a tap that opens nothing leaves "assessments" on top with
    // empty arguments, as the third row expects.
    nav.reset(AssessmentsPage::route());
    const AssessmentListItemInfo row = assessmentListItemInfo(info, f.c, nav);
    QCOMPARE(row.title, info.name);
    row.onTap();
    // Building the row must not count anything; the single start and the single event come from
    // the one onTap() call above.
    QCOMPARE(f.c.read(usageDataManagerProvider).assessmentsStarted(), 1);
    QCOMPARE(f.events, QStringList{"u1:assessment_started"});
    QCOMPARE(nav.topName(), route);
    QCOMPARE(nav.top()->arguments, arguments);
}

// ---- answering one assessment

void TestAssessmentState::answerPhases_data()
{
    // Each row is a small script run by answerPhases(): `steps` drive the notifier in order, and
    // the other columns describe the state after the last step.
    QTest::addColumn<int>("assessmentId");
    QTest::addColumn<QStringList>("steps"); // a value to choose, "-" for none, "confirm"
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("confirmText");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("sent"); // the POSTed values, empty when nothing was sent

    QTest::newRow("one-sided, nothing chosen") << 1 << QStringList{} << QStringList{} << ""
                                               << "Confirm"
                                               << "assesment"
                                               << "";
    // A one-sided assessment holds one answer, so "3" replaces "1" instead of following it. The
    // confirm then posts the assessment's id as key with that answer: {"1":"3"}.
    QTest::newRow("one-sided, last choice wins") << 1 << QStringList{"1", "3", "confirm"} << QStringList{"3"} << "3"
                                                 << "Confirm"
                                                 << "assesment"
                                                 << R"({"1":"3"})";
    QTest::newRow("no value changes nothing") << 1 << QStringList{"2", "-"} << QStringList{"2"} << "2"
                                              << "Confirm"
                                              << "assesment"
                                              << "";
    QTest::newRow("two-sided, left replaced") << 2 << QStringList{"1", "2"} << QStringList{"2"} << "2"
                                              << "Confirm Side"
                                              << "assesment-left"
                                              << "";
    // The first confirm on a two-sided assessment sends nothing. It appends an empty answer for
    // the right side, so ["2"] becomes ["2", ""], the current answer is empty and the state is not
    // valid until a right value is chosen.
    QTest::newRow("two-sided, right side opens") << 2 << QStringList{"1", "2", "confirm"} << QStringList{"2", ""} << ""
                                                 << "Confirm Values"
                                                 << "assesment-right"
                                                 << "";
    // With no left value there is nothing to confirm, so the right side does not open and the text
    // and key stay those of the left.
    QTest::newRow("two-sided, confirm before choosing sends nothing") << 2 << QStringList{"confirm"} << QStringList{} << ""
                                                                      << "Confirm Side"
                                                                      << "assesment-left"
                                                                      << "";
    // The answers go ["1"], ["2"], then ["2", ""] on the first confirm, ["2", "3"], ["2", "5"],
    // and the second confirm posts both sides under the id 2.
    QTest::newRow("two-sided, both sides") << 2 << QStringList{"1", "2", "confirm", "3", "5", "confirm"} << QStringList{"2", "5"}
                                           << "5"
                                           << "Confirm Values"
                                           << "assesment-right"
                                           << R"({"2":{"left_value":"2","right_value":"5"}})";
}

void TestAssessmentState::answerPhases()
{
    QFETCH(int, assessmentId);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, answers);
    QFETCH(QString, answer);
    QFETCH(QString, confirmText);
    QFETCH(QString, key);
    QFETCH(QString, sent);
    Fixture f;
    const Assessment a = f.assessment(assessmentId);
    // Must stay open through all the steps: it keeps the input state alive, and with it the
    // notifier that the reference below points to.
    state::Subscription input = f.c.listen(assessmentInputProvider(a), [] {});
    AssessmentInput& notifier = f.c.notifier(assessmentInputProvider(a));
    for (const QString& step : steps) {
        // Every confirm is awaited, including one that only opens the right side, so the next step
        // never runs in the middle of a submission.
        if (step == QLatin1String("confirm"))
            test::awaitTask(notifier.confirmAnswer());
        else
            notifier.addAnswer(step == QLatin1String("-") ? std::nullopt : std::optional<QString>(step));
    }
    const AssessmentInputState s = f.c.read(assessmentInputProvider(a));
    QCOMPARE(s.answers, answers);
    QCOMPARE(s.answer, answer);
    // Validity follows the current answer alone. After the left side is confirmed the state is
    // invalid again, although a left value is stored.
    QCOMPARE(s.isValid(), !answer.isEmpty());
    QCOMPARE(s.confirmText(), confirmText);
    QCOMPARE(s.inputKey(), key);
    const QList<json::object> submissions = f.backend.submissions();
    // An empty `sent` means that no confirm got as far as a request: nothing was posted and the
    // status never left its initial value.
    if (sent.isEmpty()) {
        QVERIFY(submissions.isEmpty());
        QCOMPARE(s.status, FormSubmissionStatus::initial);
    } else {
        QCOMPARE(submissions.size(), 1);
        QCOMPARE(serialized(submissions.first()), sent);
        QCOMPARE(s.status, FormSubmissionStatus::success);
        // Nothing watches the list in this test, so no refetch follows the submission and the POST
        // is still the last request recorded.
        QCOMPARE(f.backend.server.requests().last().body.contains("\"user_id\":\"u1\""), true);
    }
}

void TestAssessmentState::mapValues_data()
{
    QTest::addColumn<bool>("bilateral");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("map");
    QTest::newRow("none") << true << QStringList{} << "{}";
    QTest::newRow("one") << false << QStringList{"3"} << R"({"42":"3"})";
    QTest::newRow("two") << true << QStringList{"2", "4"} << R"({"42":{"left_value":"2","right_value":"4"}})";
    // Three answers fit neither the one-sided nor the two-sided form, so the map is empty rather
    // than holding some of them.
    QTest::newRow("more than two") << true << QStringList{"1", "2", "3"} << "{}";
}

void TestAssessmentState::mapValues()
{
    QFETCH(bool, bilateral);
    QFETCH(QStringList, answers);
    QFETCH(QString, map);
    // The state is a plain value here, built without container or backend, so mapValues() is
    // tested on answer lists that the notifier would not produce.
    const AssessmentInputState s{.assessment = Assessment{.id = 42, .isBilateral = bilateral}, .answers = answers};
    QCOMPARE(serialized(s.mapValues()), map);
}

void TestAssessmentState::failedSubmissionThenRetryCountsOnce()
{
    Fixture f;
    // Only the first POST gets the 500; the list is then used up and the retry succeeds.
    f.backend.edit([](auto& d) { d.postStatuses = {500}; });
    const Assessment a = f.assessment(2);
    state::Subscription input = f.c.listen(assessmentInputProvider(a), [] {});
    QList<FormSubmissionStatus> seen;
    // Selecting the status means that the listener is not told about changes to the answers, so
    // `seen` holds status steps only. The first confirm, which opens the right side, adds no entry
    // either.
    state::Subscription statuses = f.c.listen(assessmentInputProvider(a).select(&AssessmentInputState::status),
                                              [&seen](FormSubmissionStatus s) { seen.append(s); });
    AssessmentInput& n = f.c.notifier(assessmentInputProvider(a));
    n.addAnswer(QStringLiteral("1"));
    test::awaitTask(n.confirmAnswer());
    n.addAnswer(QStringLiteral("3"));
    test::awaitTask(n.confirmAnswer());
    AssessmentInputState s = f.c.read(assessmentInputProvider(a));
    QCOMPARE(s.status, FormSubmissionStatus::failure);
    // A failed submission must keep both answers, because the retry below sends them again without
    // anything being chosen anew.
    QCOMPARE(s.answers, (QStringList{"1", "3"}));
    QCOMPARE(s.answer, QStringLiteral("3"));
    QCOMPARE(f.c.read(usageDataManagerProvider).assessmentsSubmitted(), 0);

    // Confirming after a failure submits again instead of moving on to another side, so the two
    // recorded bodies are equal.
    test::awaitTask(n.confirmAnswer()); // the same map again
    s = f.c.read(assessmentInputProvider(a));
    QCOMPARE(s.status, FormSubmissionStatus::success);
    QCOMPARE(seen, (QList<FormSubmissionStatus>{FormSubmissionStatus::inProgress, FormSubmissionStatus::failure,
                                                FormSubmissionStatus::inProgress, FormSubmissionStatus::success}));
    const QList<json::object> sent = f.backend.submissions();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0), sent.at(1));
    // Two requests were made but only the successful one counts, both in the usage data and as a
    // posted event.
    QCOMPARE(f.c.read(usageDataManagerProvider).assessmentsSubmitted(), 1);
    QCOMPARE(f.events, QStringList{"u1:assessment_submitted"});
}

void TestAssessmentState::submissionRefetchesTheList()
{
    Fixture f;
    // The list is loaded before the counter is first read, so the counter shows 0/4 at once, with
    // no wait.
    state::Subscription list = f.watchList();
    state::Subscription counter = f.c.listen(assessmentsCounterProvider, [] {});
    QCOMPARE(f.c.read(assessmentsCounterProvider), (AssessmentsCount{0, 4}));
    const Assessment a = f.assessment(1);
    state::Subscription input = f.c.listen(assessmentInputProvider(a), [] {});
    AssessmentInput& n = f.c.notifier(assessmentInputProvider(a));
    n.addAnswer(QStringLiteral("2"));
    test::awaitTask(n.confirmAnswer());
    // Invalidated at once: the old rows stay while it is fetched again.
    QVERIFY(f.c.read(assessmentsProvider).isRefreshing());
    // The new count comes from the backend, which reports assessment 1 as complete once its answer
    // has been posted, so 0 of 4 becomes 1 of 4.
    QTRY_COMPARE(f.c.read(assessmentsCounterProvider), (AssessmentsCount{1, 4}));
    QVERIFY(f.c.read(assessmentsProvider).value().at(0).assessmentInfos.at(0).isComplete);
}

void TestAssessmentState::inputStateStartsAfreshOnReopen()
{
    Fixture f;
    const Assessment a = f.assessment(1);
    {
        state::Subscription input = f.c.listen(assessmentInputProvider(a), [] {});
        f.c.notifier(assessmentInputProvider(a)).addAnswer(QStringLiteral("2"));
        QCOMPARE(f.c.read(assessmentInputProvider(a)).answers, QStringList{"2"});
    }
    // The block above ended the only subscription. Flushing discards the state before it is
    // watched again; otherwise the old answer "2" could still be there.
    f.c.flush();
    state::Subscription input = f.c.listen(assessmentInputProvider(a), [] {});
    // Comparing with a state that has only its assessment set covers every other field at its
    // default, not just the answers.
    QCOMPARE(f.c.read(assessmentInputProvider(a)), AssessmentInputState{.assessment = a});
}

void TestAssessmentState::closingDuringSubmissionStillCounts()
{
    Fixture f;
    const Assessment a = f.assessment(1);
    // Kept behind a pointer so that the subscription can be ended at an exact moment, between
    // starting the submission and waiting for it.
    auto input = std::make_unique<state::Subscription>(f.c.listen(assessmentInputProvider(a), [] {}));
    AssessmentInput& n = f.c.notifier(assessmentInputProvider(a));
    n.addAnswer(QStringLiteral("2"));
    // The coroutine runs as soon as it is called, up to its first suspension, so the request is
    // under way before the page closes. The task is kept so that its end can be awaited.
    QCoro::Task<void> confirm = n.confirmAnswer();
    input.reset(); // the page closes while the request runs
    // This discards the notifier that `n` refers to, so `n` must not be used from here on. The
    // running submission has to finish and count itself without relying on that state being alive.
    f.c.flush();
    QVERIFY(!f.c.exists(assessmentInputProvider(a)));
    test::awaitTask(std::move(confirm));
    QCOMPARE(f.backend.submissions().size(), 1);
    QCOMPARE(f.c.read(usageDataManagerProvider).assessmentsSubmitted(), 1);
}

void TestAssessmentState::getAssessment_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("status"); // of GET /api/v1/assessments/<id>; 0: the stored one
    QTest::addColumn<bool>("found");
    QTest::newRow("known") << 3 << 0 << true;
    QTest::newRow("unknown id") << 99 << 0 << false;
    QTest::newRow("backend error") << 3 << 500 << false;
}

void TestAssessmentState::getAssessment()
{
    QFETCH(int, id);
    QFETCH(int, status);
    QFETCH(bool, found);
    Fixture f;
    // Makes the backend fail for an id it does know, so this row tells a server error apart from
    // an unknown id. Both must surface as GetAssessmentFailure.
    if (status)
        f.backend.server.otherwise(test::TestReply::json(status, "{}"));
    state::Subscription s = f.c.listen(getAssessmentProvider(id), [] {});
    QTRY_VERIFY(!f.c.read(getAssessmentProvider(id)).isLoading());
    const state::AsyncValue<Assessment> v = f.c.read(getAssessmentProvider(id));
    QCOMPARE(v.hasValue(), found);
    if (found) {
        QCOMPARE(v.value().id, id);
        QCOMPARE(v.value().assessmentType, AssessmentType::discreteSlider);
    } else {
        QVERIFY(test::thrownBy<GetAssessmentFailure>([&] { std::rethrow_exception(v.error()); }));
    }
}

// ---- next assessment

void TestAssessmentState::nextAssessmentRule_data()
{
    QTest::addColumn<QList<AssessmentCategory>>("list");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("next"); // 0: none
    // Assessment 1 is in the first and the third category, followed by 2 in one and by 7 in the
    // other. The answer 2 in the first row shows that the earlier category decides.
    const QList<AssessmentCategory> list{category({single(1), single(2), single(3), seriesRow(9), single(4)}),
                                         category({single(5), single(6)}), category({single(1), single(7)})};
    QTest::newRow("next in the category") << list << 1 << 2;
    // 3 is followed by series 9 in its category. The rule neither opens the series nor skips it to
    // reach 4; it gives none.
    QTest::newRow("a series follows") << list << 3 << 0;
    QTest::newRow("after a series") << list << 4 << 0;
    // 6 ends the second category, and although a third one follows, the search stops at the
    // category's end.
    QTest::newRow("never into the next category") << list << 6 << 0;
    QTest::newRow("first category holding it wins") << list << 5 << 6;
    QTest::newRow("not in the list") << list << 42 << 0;
    // 9 is in the list, but only as a series id, so it must not match as an assessment and lead on
    // to 4.
    QTest::newRow("a series id is no assessment") << list << 9 << 0;
}

void TestAssessmentState::nextAssessmentRule()
{
    QFETCH(QList<AssessmentCategory>, list);
    QFETCH(int, id);
    QFETCH(int, next);
    QCOMPARE(nextAssessmentId(list, id), next ? std::optional<qint64>(next) : std::nullopt);
}

void TestAssessmentState::nextAssessmentFollowsTheLiveList()
{
    Fixture f;
    // No list alive: absent, and no fetch starts.
    {
        // Watching the next id must not wake the list. The request count of 0 below proves that it
        // only looks at a list something else keeps alive.
        state::Subscription next = f.c.listen(nextAssessmentIdProvider(1), [] {});
        QCOMPARE(f.c.read(nextAssessmentIdProvider(1)), std::nullopt);
        QCOMPARE(f.backend.count("GET", "/api/v1/assessments"), 0);
    }
    // Discards the provider watched in the block above, so the checks below start with a newly
    // built one and a list that is already loaded.
    f.c.flush();
    state::Subscription list = f.watchList();
    state::Subscription next = f.c.listen(nextAssessmentIdProvider(1), [] {});
    QCOMPARE(f.c.read(nextAssessmentIdProvider(1)), std::optional<qint64>(2));
    f.backend.edit([](auto& d) { d.assessmentsDelayMs = 100; });
    f.c.invalidate(assessmentsProvider);
    // The old rows are kept during a refetch, but no next assessment is offered from them; 2 comes
    // back once the fetch is done.
    QCOMPARE(f.c.read(nextAssessmentIdProvider(1)), std::nullopt); // while it is fetched again
    QTRY_COMPARE(f.c.read(nextAssessmentIdProvider(1)), std::optional<qint64>(2));
    // 4 has no row, so 3 is the last in "Mobility" and has no successor.
    QCOMPARE(f.c.read(nextAssessmentIdProvider(3)), std::nullopt); // the category's last
}

// ---- series

void TestAssessmentState::seriesSteps_data()
{
    // As in answerPhases_data(), `steps` is a script and the other columns give the state after
    // it. Series 9 asks 7, 8 and 9 in that order, so question 1 is assessment 7.
    QTest::addColumn<QStringList>("steps"); // a value, "-" for none, "next", "back"
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("answers"); // id=value, in id order
    QTest::addColumn<bool>("valid");
    QTest::newRow("opened") << QStringList{} << 1 << ""
                            << "" << false;
    QTest::newRow("value chosen") << QStringList{"2"} << 1 << "2"
                                  << "7=2" << false;
    QTest::newRow("no value changes nothing") << QStringList{"2", "-"} << 1 << "2"
                                              << "7=2" << false;
    QTest::newRow("back on the first does nothing") << QStringList{"2", "back"} << 1 << "2"
                                                    << "7=2" << false;
    QTest::newRow("next keeps answers") << QStringList{"2", "next"} << 2 << ""
                                        << "7=2" << false;
    // "2" is stored for 7 and "3" for 8. Going back from question 2 removes the answer for 8 and
    // shows the one for 7 again, leaving "7=2".
    QTest::newRow("back drops the answer left") << QStringList{"2", "next", "3", "back"} << 1 << "2"
                                                << "7=2" << false;
    QTest::newRow("forward again after back") << QStringList{"2", "next", "3", "back", "next"} << 2 << ""
                                              << "7=2" << false;
    QTest::newRow("back without an answer keeps the earlier ones") << QStringList{"2", "next", "back"} << 1 << "2"
                                                                   << "7=2" << false;
    // The only scripts that end valid are those with an answer to all three questions; with fewer,
    // the series cannot be submitted.
    QTest::newRow("all three") << QStringList{"2", "next", "3", "next", "1"} << 3 << "1"
                               << "7=2 8=3 9=1" << true;
    QTest::newRow("next on the last does nothing") << QStringList{"2", "next", "3", "next", "1", "next"} << 3 << "1"
                                                   << "7=2 8=3 9=1" << true;
    // The first "back" leaves question 3, which has no answer to drop, and the second leaves
    // question 2 and drops its "3". Question 1 then shows its stored "2".
    QTest::newRow("stored answer shows when revisited") << QStringList{"2", "next", "3", "next", "back", "back"} << 1 << "2"
                                                        << "7=2" << false;
}

void TestAssessmentState::seriesSteps()
{
    QFETCH(QStringList, steps);
    QFETCH(int, number);
    QFETCH(QString, current);
    QFETCH(QString, answers);
    QFETCH(bool, valid);
    Fixture f;
    // The list is loaded before the series is opened, because the steps start at once and do not
    // wait for questions to arrive.
    state::Subscription list = f.watchList();
    state::Subscription series = f.c.listen(assessmentSeriesProvider(9), [] {});
    AssessmentSeries& n = f.c.notifier(assessmentSeriesProvider(9));
    for (const QString& step : steps) {
        if (step == QLatin1String("next"))
            n.setNextAssessment();
        else if (step == QLatin1String("back"))
            n.setPreviousAssessment();
        else
            n.addAnswer(step == QLatin1String("-") ? std::nullopt : std::optional<QString>(step));
    }
    const AssessmentSeriesState s = f.c.read(assessmentSeriesProvider(9));
    QCOMPARE(s.totalQuestions, 3);
    QCOMPARE(s.assessmentInfo.name, QStringLiteral("Lower body"));
    QCOMPARE(s.currentNumberQuestion, number);
    // The ids follow on from 6: question 1 is assessment 7 and question 3 is assessment 9.
    QCOMPARE(s.currentAssessment.id, qint64(6 + number));
    QCOMPARE(s.currentAnswerQuestion, current);
    QStringList pairs;
    for (auto it = s.answers.cbegin(); it != s.answers.cend(); ++it)
        pairs.append(it.key() + '=' + it.value());
    QCOMPARE(pairs.join(' '), answers);
    QCOMPARE(s.isValid(), valid);
}

void TestAssessmentState::seriesSubmission()
{
    Fixture f;
    // The first submission gets a 503 and the second succeeds, so one run covers both failure and
    // retry.
    f.backend.edit([](auto& d) { d.postStatuses = {503}; });
    state::Subscription list = f.watchList();
    state::Subscription counter = f.c.listen(assessmentsCounterProvider, [] {});
    state::Subscription series = f.c.listen(assessmentSeriesProvider(9), [] {});
    AssessmentSeries& n = f.c.notifier(assessmentSeriesProvider(9));
    n.addAnswer(QStringLiteral("2"));
    n.setNextAssessment();
    n.addAnswer(QStringLiteral("3"));
    n.setNextAssessment();
    n.addAnswer(QStringLiteral("1"));
    test::awaitTask(n.submitAnswers());
    QCOMPARE(f.c.read(assessmentSeriesProvider(9)).status, FormSubmissionStatus::failure);
    // The failure must leave all three answers in place, since the second submitAnswers() sends
    // them without any new input.
    QCOMPARE(f.c.read(assessmentSeriesProvider(9)).answers.size(), 3);
    QCOMPARE(f.c.read(usageDataManagerProvider).assessmentsSubmitted(), 0);

    // A list change does not rebuild the series.
    test::awaitTask(n.submitAnswers());
    QCOMPARE(f.c.read(assessmentSeriesProvider(9)).status, FormSubmissionStatus::success);
    // The successful submission changes the list that the series came from. Staying on question 3
    // shows that the open series was not started over at question 1.
    QCOMPARE(f.c.read(assessmentSeriesProvider(9)).currentNumberQuestion, 3);
    const QList<json::object> sent = f.backend.submissions();
    QCOMPARE(sent.size(), 2);
    // A series is sent as one flat map from assessment id to value, in a single request for all
    // three questions.
    QCOMPARE(serialized(sent.last()), QStringLiteral(R"({"7":"2","8":"3","9":"1"})"));
    QCOMPARE(f.c.read(usageDataManagerProvider).assessmentsSubmitted(), 1);
    QCOMPARE(f.events, QStringList{"u1:assessment_submitted"});
    // Three answers were sent but the series is one row, so the completed count rises by one. The
    // check below finds that row as the first one in "Guided".
    QTRY_COMPARE(f.c.read(assessmentsCounterProvider), (AssessmentsCount{1, 4}));
    QVERIFY(f.c.read(assessmentsProvider).value().at(1).assessmentInfos.at(0).isComplete);
}

void TestAssessmentState::seriesUnknownId()
{
    Fixture f;
    state::Subscription list = f.watchList();
    state::Subscription series = f.c.listen(assessmentSeriesProvider(5), [] {});
    AssessmentSeries& n = f.c.notifier(assessmentSeriesProvider(5));
    // An id that matches no series gives a state without questions instead of an error. The three
    // calls below must then do nothing: no answer is stored and the number stays at 1.
    QVERIFY(!f.c.read(assessmentSeriesProvider(5)).hasQuestions());
    n.addAnswer(QStringLiteral("1"));
    n.setNextAssessment();
    n.setPreviousAssessment();
    QVERIFY(f.c.read(assessmentSeriesProvider(5)).answers.isEmpty());
    QCOMPARE(f.c.read(assessmentSeriesProvider(5)).currentNumberQuestion, 1);
}

// Runs with a plain core application: the waits get the event loop they need, and no display or
// GUI platform is required.
QTEST_GUILESS_MAIN(TestAssessmentState)
