// The relief flow controller and the flow page's model against a scripted next-page endpoint on
// loopback: what each request carries, and what the page shows for each state.
#include "test_relief_flow.h"

#include <QTest>

#include "tests/support/await_task.h"
#include "tests/support/test_http_server.h"
#include "zafi_components/src/app/module_context.h"
#include "zafi_components/src/features/relief/application/relief_flow_controller.h"
#include "zafi_components/src/features/relief/presentation/relief_flow_page_model.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/persistence/module_keys_manager.h"
#include "zafi_components/src/services/platform_providers.h"

#include <deque>
#include <mutex>

using namespace zafi;
using zafi::test::RecordedRequest;
using zafi::test::TestHttpServer;
using zafi::test::TestReply;
using Flow = state::AsyncValue<ReliefResponse>;
// Lets a QVariant hold a Flow, which the "state" column of screenForState_data() needs.
Q_DECLARE_METATYPE(Flow)

namespace {

// Must match the 7 written out in ReliefBackend's route, or no request would reach the scripted
// replies.
constexpr qint64 kReliefId = 7;

// A next-page endpoint for relief flow 7 that answers with the replies queued in order (an
// empty flow end once they run out).
struct ReliefBackend {
    TestHttpServer server;
    // Guards replies, which queue() fills and the request handler empties.
    std::mutex mutex;
    std::deque<TestReply> replies;

    ReliefBackend()
    {
        server.on("POST", "/api/v1/relief/7/next_page", [this](const RecordedRequest&) {
            std::lock_guard lock(mutex);
            // Running out is part of the script: requestsCarryEveryAnswer() queues four pages and
            // lets its fifth request end the flow here.
            if (replies.empty())
                return TestReply::json(200, R"({"result": {"node_id": null, "page": null}})");
            TestReply r = replies.front();
            replies.pop_front();
            return r;
        });
    }
    void queue(TestReply reply)
    {
        std::lock_guard lock(mutex);
        replies.push_back(std::move(reply));
    }
    // A page at `node`: type "Assessment", "Prescription" or "Infographic".
    void queuePage(int node, const char* type, int id, int delayMs = 0)
    {
        // For example, queuePage(1, "Assessment", 12) answers {"result": {"node_id": 1, "page":
        // {"type": "Assessment", "id": 12}}}.
        TestReply r = TestReply::json(200, QStringLiteral(R"({"result": {"node_id": %1, "page": {"type": "%2", "id": %3}}})")
                                               .arg(node)
                                               .arg(type)
                                               .arg(id)
                                               .toUtf8());
        r.delay = std::chrono::milliseconds(delayMs);
        queue(r);
    }
    // The bodies of the next-page requests so far, as compact JSON.
    QStringList bodies() const
    {
        QStringList out;
        for (const RecordedRequest& r : server.requests()) {
            // With an error code the parse does not throw, so a malformed body lands in the list
            // as raw text and shows up in the failed comparison.
            json::error_code ec;
            const json::value v = json::parse(std::string_view(r.body.constData(), size_t(r.body.size())), ec);
            out.append(ec ? QString::fromUtf8(r.body) : serializeToQString(v));
        }
        return out;
    }
};

struct Fixture {
    // Members are destroyed in reverse order, so the server outlives the container whose
    // controller sends requests to it, and c and nav outlive the context built on them.
    ReliefBackend backend;
    // User events go to a poster that does nothing, so the server records no requests for them.
    state::Container c{{userEventPosterProvider.overrideWithValue(UserEventPoster([](const QString&, const QString&) {}))}};
    Navigator nav{nullptr};
    ModuleContext context{c, nav};

    Fixture()
    {
        // The keys must be in place before a page opens, because opening sends the first request
        // and it has to go to the loopback server.
        c.notifier(moduleKeysManagerProvider)
            .updateModuleKeys(ModuleKeysUpdate{.apiKey = "k", .userId = "u1", .apiBaseUrl = backend.server.baseUrl()});
    }
    ReliefFlowController& controller() { return c.notifier(reliefFlowControllerProvider(kReliefId)); }
    Flow flow() { return c.read(reliefFlowControllerProvider(kReliefId)); }
    // The flow page opened: it watches the controller until the returned model goes.
    std::unique_ptr<ReliefFlowPageModel> openPage()
    {
        auto page = std::make_unique<ReliefFlowPageModel>();
        // The id is set before attaching, so the model already knows its flow when it gets the
        // context.
        page->setReliefId(int(kReliefId));
        page->attachTo(context);
        return page;
    }
    bool settle()
    {
        // Runs the event loop for up to 5 seconds and returns false on a timeout. A failed request
        // counts as settled too, since only loading is tested.
        return QTest::qWaitFor([this] { return !flow().isLoading(); }, 5000);
    }
    // Returns once the fetch has finished, so the checks after it see the final state. The default
    // empty map stands for a step without an answer.
    void next(QVariantMap values = {}) { test::awaitTask(controller().fetchNextPage(std::move(values))); }
};

} // namespace

void TestReliefFlow::requestsCarryEveryAnswer()
{
    // Assessment 12 (node 1), assessment 15 (node 2), a prescription (node 3), then 12 again
    // (node 4) answered differently.
    Fixture f;
    f.backend.queuePage(1, "Assessment", 12);
    f.backend.queuePage(2, "Assessment", 15);
    f.backend.queuePage(3, "Prescription", 40);
    f.backend.queuePage(4, "Assessment", 12);
    const auto page = f.openPage();
    // Opening the page has already sent the first request, with node 0 and no answers; this waits
    // for its reply.
    QVERIFY(f.settle());
    QCOMPARE(page->screen(), ReliefFlowPageModel::Assessment);
    QCOMPARE(page->pageId(), 12);

    f.next({{"12", "3"}});
    QCOMPARE(page->pageId(), 15);
    f.next({{"15", 1}}); // a number from QML
    QCOMPARE(page->screen(), ReliefFlowPageModel::Prescription);
    f.next(); // the exercise was played to its end
    QCOMPARE(page->screen(), ReliefFlowPageModel::Assessment);
    // The second answer to assessment 12 replaces "3" with "4" and leaves the answer to 15 alone.
    // The reply has a null node, hence Success.
    f.next({{"12", "4"}});
    QCOMPARE(page->screen(), ReliefFlowPageModel::Success);

    // Each body names the node of the response before it, 0 when there was none, and repeats all
    // answers gathered so far, not just the newest.
    QCOMPARE(f.backend.bodies(), QStringList({
                                     R"({"current_node":0,"assessment_values":{}})",
                                     R"({"current_node":1,"assessment_values":{"12":"3"}})",
                                     R"({"current_node":2,"assessment_values":{"12":"3","15":"1"}})",
                                     R"({"current_node":3,"assessment_values":{"12":"3","15":"1"}})",
                                     R"({"current_node":4,"assessment_values":{"12":"4","15":"1"}})",
                                 }));

    // The flow has ended: nothing more is asked for.
    f.next({{"99", "1"}});
    QCOMPARE(f.backend.server.requests().size(), 5);
}

void TestReliefFlow::answerTexts_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << QVariant(QStringLiteral("Knee")) << "Knee";
    // A whole double loses its fraction, so 7.0 gives the same text as the integer 7, while 2.5
    // below keeps its digits.
    QTest::newRow("whole number as double") << QVariant(7.0) << "7";
    QTest::newRow("fraction") << QVariant(2.5) << "2.5";
    QTest::newRow("integer") << QVariant(12) << "12";
    // A map becomes compact JSON text, so an answer with two values still fits in one string.
    QTest::newRow("two sides") << QVariant(QVariantMap{{"left_value", "1"}, {"right_value", "2"}})
                               << R"({"left_value":"1","right_value":"2"})";
}

void TestReliefFlow::answerTexts()
{
    QFETCH(QVariant, answer);
    QFETCH(QString, text);
    QCOMPARE(reliefAnswerText(answer), text);
}

void TestReliefFlow::loadingKeepsThePreviousResponse()
{
    Fixture f;
    f.backend.queuePage(1, "Assessment", 12);
    // The 400 ms delay keeps the second request under way while the loading state is checked.
    f.backend.queuePage(2, "Infographic", 9, 400);
    const auto page = f.openPage();
    QCOMPARE(page->screen(), ReliefFlowPageModel::Loading);
    QVERIFY(f.settle());

    // A QCoro task runs at once up to its first suspension, so the state is already loading when
    // this call returns, before the event loop turns.
    QCoro::Task<void> asking = f.controller().fetchNextPage({{"12", "2"}});
    // A second press while the request is on its way sends nothing more.
    QCoro::Task<void> again = f.controller().fetchNextPage({{"12", "3"}});
    const Flow loading = f.flow();
    QVERIFY(loading.isLoading());
    QVERIFY(loading.hasValue());
    // The state still carries the response for node 1 while it loads, yet the page model shows
    // Loading with page id 0 rather than assessment 12.
    QCOMPARE(loading.value(), (ReliefResponse{1, Page{PageType::assessment, 12}}));
    QCOMPARE(page->screen(), ReliefFlowPageModel::Loading);
    QCOMPARE(page->pageId(), 0);

    test::awaitTask(std::move(asking));
    QCOMPARE(page->screen(), ReliefFlowPageModel::Infographic);
    QCOMPARE(page->pageId(), 9);
    // One request came from opening the page and one from the first press. The second press also
    // left no trace in the answers: "2" stays, not "3".
    QCOMPARE(f.backend.server.requests().size(), 2);
    QCOMPARE(f.controller().newValues(), (ReliefAnswers{{"12", "2"}}));
}

void TestReliefFlow::failedRequestKeepsErrorAndAnswers()
{
    Fixture f;
    f.backend.queuePage(1, "Assessment", 12);
    // The second request fails with a 500 after the answer "3" was handed over, so both the error
    // and that answer must survive.
    f.backend.queue(TestReply::json(500, R"({"error": "down"})"));
    auto page = f.openPage();
    QVERIFY(f.settle());
    f.next({{"12", "3"}});
    QCOMPARE(page->screen(), ReliefFlowPageModel::Error);

    // "GO BACK" closes the flow page; "GET STARTED" opens it again.
    page.reset();
    // Lets the container handle the loss of the page's watch before the page reopens, so the Error
    // seen next comes from state that outlived the page.
    f.c.flush();
    page = f.openPage();
    QCOMPARE(page->screen(), ReliefFlowPageModel::Error);
    QCOMPARE(f.controller().newValues(), (ReliefAnswers{{"12", "3"}}));
    // Nothing is asked again from the error.
    f.next({{"12", "1"}});
    // Still two requests: neither reopening the page nor the call above sent another, and the "1"
    // passed to it was not stored.
    QCOMPARE(f.backend.server.requests().size(), 2);
    QCOMPARE(f.controller().newValues(), (ReliefAnswers{{"12", "3"}}));
}

void TestReliefFlow::comingBackShowsWhereTheUserLeftOff()
{
    Fixture f;
    f.backend.queuePage(1, "Assessment", 12);
    f.backend.queuePage(2, "Prescription", 40);
    f.backend.queuePage(3, "Assessment", 15);
    auto page = f.openPage();
    QVERIFY(f.settle());
    f.next({{"12", "3"}});
    QCOMPARE(page->screen(), ReliefFlowPageModel::Prescription);

    page.reset();
    f.c.flush(); // nothing watches the controller now
    page = f.openPage();
    QCOMPARE(page->screen(), ReliefFlowPageModel::Prescription);
    QCOMPARE(page->pageId(), 40);
    // Reopening showed prescription 40 from the kept state; a fresh start would have made a third
    // request and shown assessment 15.
    QCOMPARE(f.backend.server.requests().size(), 2);

    f.next();
    QCOMPARE(page->pageId(), 15);
    // The flow resumes from node 2 with the answer given before the page closed, and the
    // prescription adds none of its own.
    QCOMPARE(f.backend.bodies().last(), R"({"current_node":2,"assessment_values":{"12":"3"}})");
}

void TestReliefFlow::screenForState_data()
{
    QTest::addColumn<Flow>("state");
    // Screens travel as int, hence the casts in the rows and in screenForState().
    QTest::addColumn<int>("screen");
    const ReliefResponse assessment{4, Page{PageType::assessment, 12}};
    const auto error = std::make_exception_ptr(std::runtime_error("down"));
    QTest::newRow("first request") << Flow::loading() << int(ReliefFlowPageModel::Loading);
    // This state has both a value and the loading flag, and loading wins over the assessment.
    QTest::newRow("later request") << Flow::data(assessment).asLoading() << int(ReliefFlowPageModel::Loading);
    QTest::newRow("error") << Flow::fromError(error) << int(ReliefFlowPageModel::Error);
    QTest::newRow("assessment") << Flow::data(assessment) << int(ReliefFlowPageModel::Assessment);
    QTest::newRow("prescription") << Flow::data({4, Page{PageType::prescription, 40}}) << int(ReliefFlowPageModel::Prescription);
    QTest::newRow("infographic") << Flow::data({4, Page{PageType::infographic, 9}}) << int(ReliefFlowPageModel::Infographic);
    // A default response has neither node nor page, which is how the flow's end looks.
    QTest::newRow("no node, no page") << Flow::data({}) << int(ReliefFlowPageModel::Success);
    // The missing node decides before the page is looked at, so assessment 12 is ignored.
    QTest::newRow("no node, a page") << Flow::data({std::nullopt, Page{PageType::assessment, 12}})
                                     << int(ReliefFlowPageModel::Success);
    // The backend sends a page with every node; one without cannot go on.
    QTest::newRow("node without page") << Flow::data({4, std::nullopt}) << int(ReliefFlowPageModel::Error);
}

void TestReliefFlow::screenForState()
{
    QFETCH(Flow, state);
    QFETCH(int, screen);
    // screenFor() works from the state alone, so these rows need no server, container or page
    // model.
    QCOMPARE(int(ReliefFlowPageModel::screenFor(state)), screen);
}

// Runs on a QCoreApplication: no window is needed, but the waits above need its event loop.
QTEST_GUILESS_MAIN(TestReliefFlow)
