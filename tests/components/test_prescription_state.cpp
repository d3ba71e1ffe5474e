// The prescriptions list provider, the running order and the next/previous rules, against a
// small backend on loopback where a request is involved.
#include "test_prescription_state.h"

#include <QAbstractItemModel>
#include <QTest>

#include "prescriptions_repository/src/prescriptions_repository.h"
#include "tests/support/test_http_server.h"
#include "zafi_components/src/app/module_context.h"
#include "zafi_components/src/features/prescription/application/prescription_navigation.h"
#include "zafi_components/src/features/prescriptions/application/prescriptions_providers.h"
#include "zafi_components/src/features/prescriptions/presentation/prescriptions_page_model.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"
#include "zafi_components/src/persistence/module_keys_manager.h"
#include "zafi_platform/src/json.h"

using namespace zafi;
using List = state::AsyncValue<QList<BodySegmentExercise>>;

namespace {

// Only the id and name are set and the other fields keep their defaults, which is enough because
// nextAndPrevious() compares nothing but positions and ids.
PrescribedExercise exercise(qint64 id)
{
    return PrescribedExercise{.id = id, .name = QStringLiteral("Exercise %1").arg(id)};
}
// Segments with these exercise ids, in order.
QList<BodySegmentExercise> segments(const QList<QList<qint64>>& ids)
{
    QList<BodySegmentExercise> out;
    for (qsizetype s = 0; s < ids.size(); ++s) {
        // Segment ids start at 1 and follow list order: {{10, 11}, {20, 21, 22}} gives segment 1
        // with two exercises and segment 2 with three. An empty inner list would still produce a
        // segment, just without exercises.
        BodySegmentExercise segment{.bodySegmentId = s + 1, .status = "RED", .label = QStringLiteral("Segment %1").arg(s + 1)};
        for (qint64 id : ids[s])
            segment.prescribedExercises.append(exercise(id));
        out.append(segment);
    }
    return out;
}

// An empty image is sent as an empty string, not as a missing key; listPageModel() relies on this
// for the tile that must show no image URL.
json::object exerciseJson(qint64 id, const QString& name, const QString& image = QStringLiteral("i.jpg"))
{
    return json::object{{"id", id},
                        {"name", toJsonString(name)},
                        {"is_bilateral", false},
                        {"recommended_duration", 30},
                        {"exercise_image", toJsonString(image)},
                        {"exercise_cues", json::array{}}};
}

json::object segmentJson(qint64 id, const char* label, json::array exercises)
{
    // The keys are the wire format, "prescribed_execises" included, so keep them letter for
    // letter: the titles the tests expect reach the list only through them.
    return json::object{
        {"body_segment_id", id}, {"status", "RED"}, {"label", label}, {"prescribed_execises", std::move(exercises)}};
}

// A backend whose list for a user is, unless told otherwise, one segment with one exercise named
// after the user.
struct Fixture {
    // Declared before the container so that it is destroyed after it: whatever the container still
    // holds goes away while the server exists.
    test::TestHttpServer server;
    state::Container c;

    explicit Fixture(std::optional<json::array> fixed = std::nullopt)
    {
        // The handler runs long after the constructor has returned, so it captures its own copy of
        // the fixed list instead of a reference to the parameter.
        server.on("GET", "/api/v1/body_segments/body_segment_exercises", [fixed](const test::RecordedRequest& r) {
            // The user id is read from the query and comes back as the exercise name, so the name
            // a test sees tells which user's request produced the list.
            QString user;
            for (const auto& [key, value] : r.query)
                if (key == QLatin1String("user_id"))
                    user = value;
            // An empty array still counts as a fixed list: Fixture(json::array{}) answers with no
            // segments, while passing nothing gives the one-exercise default.
            const json::array list = fixed ? *fixed : json::array{segmentJson(1, "Neck", json::array{exerciseJson(1, user)})};
            return test::TestReply::json(200, QByteArray::fromStdString(json::serialize(json::object{{"result", list}})));
        });
        setKeys(QStringLiteral("u1"));
    }
    // Changing only the API key must leave the list alone, while changing the user must start a
    // new fetch; listFetchedAgainOnlyForAnotherUser() checks both through this call.
    void setKeys(const QString& user, const QString& apiKey = QStringLiteral("k"))
    {
        c.notifier(moduleKeysManagerProvider)
            .updateModuleKeys(ModuleKeysUpdate{.apiKey = apiKey, .userId = user, .apiBaseUrl = server.baseUrl()});
    }
    qsizetype listRequests() const
    {
        qsizetype n = 0;
        // The comparison adds 0 or 1, so this counts the list requests that reached the server and
        // lets tests tell a new fetch from a reused value.
        for (const test::RecordedRequest& r : server.requests())
            n += r.path == QLatin1String("/api/v1/body_segments/body_segment_exercises");
        return n;
    }
    bool settled()
    {
        // Runs the event loop for up to 5 s and returns false on a timeout. It checks only that
        // loading has ended, not that there is data, so tests go on to check the content.
        return QTest::qWaitFor([this] { return !c.read(prescriptionsProvider).isLoading(); }, 5000);
    }
    // Needs a loaded list with at least one exercise in its first segment, as at(0) on an empty
    // list is out of range; wait for settled() first.
    QString shownName() { return c.read(prescriptionsProvider).value().at(0).prescribedExercises.at(0).name; }
};

QVariant role(QAbstractItemModel* model, int row, const char* name)
{
    // Finds the role number by searching roleNames() for the name. An unknown name yields 0, which
    // is Qt::DisplayRole, so a misspelt role shows up as a wrong value and not as an error.
    return model->data(model->index(row, 0), model->roleNames().key(name));
}

} // namespace

void TestPrescriptionState::nextAndPrevious_data()
{
    QTest::addColumn<List>("list");
    QTest::addColumn<std::optional<int>>("index");
    QTest::addColumn<std::optional<int>>("nextIndex");
    // An id of 0 in a row is a filler: the test compares ids only when an exercise was returned.
    QTest::addColumn<qint64>("nextId");
    QTest::addColumn<std::optional<int>>("previousIndex");
    QTest::addColumn<qint64>("previousId");
    const std::optional<int> none;
    // Two segments of two and three exercises: positions 0 1 | 2 3 4.
    const List twoThree = List::data(segments({{10, 11}, {20, 21, 22}}));
    // Going back does not wrap: position 0 has no previous exercise, although the last position
    // does have a next one.
    QTest::newRow("first") << twoThree << std::optional(0) << std::optional(1) << qint64(11) << none << qint64(0);
    QTest::newRow("across the segment border")
        << twoThree << std::optional(1) << std::optional(2) << qint64(20) << std::optional(0) << qint64(10);
    QTest::newRow("back across the border") << twoThree << std::optional(2) << std::optional(3) << qint64(21) << std::optional(1)
                                            << qint64(11);
    // Five exercises make 4 the last position; next goes to position 0 (id 10), previous to
    // position 3 (id 21).
    QTest::newRow("last wraps to the first")
        << twoThree << std::optional(4) << std::optional(0) << qint64(10) << std::optional(3) << qint64(21);
    QTest::newRow("one exercise: itself again")
        << List::data(segments({{7}})) << std::optional(0) << std::optional(0) << qint64(7) << none << qint64(0);
    // The running order is 5, 6, 5. From position 1 both neighbours have id 5 but sit at positions
    // 2 and 0, so the id alone could not tell them apart.
    QTest::newRow("an exercise listed under two segments keeps both places")
        << List::data(segments({{5, 6}, {5}})) << std::optional(1) << std::optional(2) << qint64(5) << std::optional(0)
        << qint64(5);
    QTest::newRow("no position (embedded player)") << twoThree << none << none << qint64(0) << none << qint64(0);
    QTest::newRow("list loading") << List::loading() << std::optional(1) << none << qint64(0) << none << qint64(0);
    // Position 1 exists in the list this loading state was made from, yet no neighbour may be
    // offered until the new list is there. The failed list below follows the same rule.
    QTest::newRow("another user's list on its way")
        << twoThree.asLoading() << std::optional(1) << none << qint64(0) << none << qint64(0);
    QTest::newRow("list failed") << List::fromError(std::make_exception_ptr(GetBodySegmentExercisesFailure()), twoThree)
                                 << std::optional(1) << none << qint64(0) << none << qint64(0);
    // Valid positions are 0 to 4 here, so 5 and -1 are the nearest values outside each end;
    // neither may wrap or be clamped.
    QTest::newRow("position past the end") << twoThree << std::optional(5) << none << qint64(0) << none << qint64(0);
    QTest::newRow("negative position") << twoThree << std::optional(-1) << none << qint64(0) << none << qint64(0);
    QTest::newRow("empty list") << List::data({}) << std::optional(0) << none << qint64(0) << none << qint64(0);
}

void TestPrescriptionState::nextAndPrevious()
{
    QFETCH(List, list);
    QFETCH(std::optional<int>, index);
    QFETCH(std::optional<int>, nextIndex);
    QFETCH(qint64, nextId);
    QFETCH(std::optional<int>, previousIndex);
    QFETCH(qint64, previousId);

    const NextPrescription next = nextPrescription(list, index);
    QCOMPARE(next.nextIndex, nextIndex);
    QCOMPARE(next.nextPrescribedExercise.has_value(), nextIndex.has_value()); // both set or both none
    if (next.nextPrescribedExercise)
        QCOMPARE(next.nextPrescribedExercise->id, nextId);

    const PreviousPrescription previous = previousPrescription(list, index);
    QCOMPARE(previous.previousIndex, previousIndex);
    QCOMPARE(previous.previousPrescribedExercise.has_value(), previousIndex.has_value());
    if (previous.previousPrescribedExercise)
        QCOMPARE(previous.previousPrescribedExercise->id, previousId);
}

// The providers read the list the page fetched, and follow it when it changes.
void TestPrescriptionState::providersFollowTheList()
{
    Fixture f;
    // Held for the whole test, because the provider is discarded once nobody watches it and a
    // later read would then cost another request.
    state::Subscription list = f.c.listen(prescriptionsProvider, [] {});
    QVERIFY(f.settled());
    const PrescriptionPosition at0{1, 0};
    // The list has a single exercise, so next wraps to that same exercise and previous is none.
    QCOMPARE(f.c.read(nextPrescriptionProvider(at0)).nextPrescribedExercise->name, QStringLiteral("u1"));
    QCOMPARE(f.c.read(previousPrescriptionProvider(at0)), PreviousPrescription());

    // Starts unset so that a listener that was never called differs from one that reported "none".
    std::optional<QString> seen;
    state::Subscription next = f.c.listen(nextPrescriptionProvider(at0), [&](const NextPrescription& n) {
        seen = n.nextPrescribedExercise ? n.nextPrescribedExercise->name : QStringLiteral("none");
    });
    f.setKeys(QStringLiteral("u2"));
    // Checked without running the event loop in between, so the listener must hear of the loading
    // state during setKeys() itself.
    QCOMPARE(seen, std::optional(QStringLiteral("none"))); // nothing while another user's list loads
    QVERIFY(f.settled());
    QCOMPARE(seen, std::optional(QStringLiteral("u2")));
    QCOMPARE(f.listRequests(), 2); // one fetch per user, shared with the providers
}

void TestPrescriptionState::listFetchedAgainOnlyForAnotherUser()
{
    Fixture f;
    state::Subscription list = f.c.listen(prescriptionsProvider, [] {});
    QVERIFY(f.settled());
    QCOMPARE(f.shownName(), QStringLiteral("u1"));

    f.setKeys(QStringLiteral("u1"), QStringLiteral("another key")); // the user stays
    // A request that should not happen cannot be waited for, so this gives an unwanted one 50 ms
    // to show up before the count is checked.
    QTest::qWait(50);
    QVERIFY(!f.c.read(prescriptionsProvider).isLoading());
    QCOMPARE(f.listRequests(), 1);

    f.setKeys(QStringLiteral("u2"));
    QVERIFY(f.c.read(prescriptionsProvider).isLoading());
    QVERIFY(f.settled());
    QCOMPARE(f.shownName(), QStringLiteral("u2"));
    QCOMPARE(f.listRequests(), 2);
}

void TestPrescriptionState::listDiscardedWhenUnwatched()
{
    Fixture f;
    {
        state::Subscription list = f.c.listen(prescriptionsProvider, [] {});
        QVERIFY(f.settled());
    }
    // Leaving the block above ends the only subscription. The provider need not disappear at that
    // very moment, so its absence is polled for.
    QTRY_VERIFY(!f.c.exists(prescriptionsProvider));
    state::Subscription again = f.c.listen(prescriptionsProvider, [] {});
    QVERIFY(f.settled());
    QCOMPARE(f.listRequests(), 2); // reopening the page fetches again
}

// The list page's model: status, sections with upper-case labels, running positions counted
// over all segments in layout order, and a tile tap that pushes the player for that position.
void TestPrescriptionState::listPageModel()
{
    // Segment 3 comes before segment 1 on purpose: the sections must keep the order of the reply
    // and not be sorted by id.
    Fixture f(json::array{
        segmentJson(3, "Thoracic Spine", json::array{exerciseJson(10, "A"), exerciseJson(11, "B")}),
        segmentJson(1, "Neck", json::array{exerciseJson(20, "C"), exerciseJson(21, "D", ""), exerciseJson(22, "E")})});
    Navigator navigator(nullptr);
    navigator.push(PrescriptionsPage::route());
    ModuleContext context(f.c, navigator);

    PrescriptionsPageModel model;
    QCOMPARE(model.status(), PageStatus::Loading);
    model.attachTo(context);
    QTRY_COMPARE(model.status(), PageStatus::Data);
    QVERIFY(!model.empty());
    QAbstractItemModel* sections = model.sections();
    QCOMPARE(sections->rowCount(), 2);
    QCOMPARE(role(sections, 0, "label").toString(), QStringLiteral("THORACIC SPINE"));
    QCOMPARE(role(sections, 1, "label").toString(), QStringLiteral("NECK"));
    QStringList laidOut; // title@position, in layout order
    for (int s = 0; s < sections->rowCount(); ++s) {
        auto* tiles = qobject_cast<QAbstractItemModel*>(role(sections, s, "tiles").value<QObject*>());
        QVERIFY(tiles);
        // Positions run on across sections: "C" is row 0 of the second section but has position 2,
        // after the two tiles of the first.
        for (int t = 0; t < tiles->rowCount(); ++t)
            laidOut.append(role(tiles, t, "title").toString() + '@' + role(tiles, t, "position").toString() + ':' +
                           role(tiles, t, "imageUrl").toString());
    }
    QCOMPARE(laidOut, (QStringList{"A@0:i.jpg", "B@1:i.jpg", "C@2:i.jpg", "D@3:", "E@4:i.jpg"}));

    // Position 3 is row 1 of the second section, exercise 21, so the pushed route must carry that
    // id along with the position.
    model.open(3); // the fourth tile
    QCOMPARE(navigator.routes().last(), PrescriptionPage::route(21, 3));
    QCOMPARE(navigator.depth(), 2);
    model.open(9); // no such tile: nothing happens
    QCOMPARE(navigator.depth(), 2);

    // Nothing prescribed: data, empty.
    Fixture none(json::array{});
    ModuleContext noneContext(none.c, navigator);
    PrescriptionsPageModel empty;
    empty.attachTo(noneContext);
    QTRY_COMPARE(empty.status(), PageStatus::Data);
    QVERIFY(empty.empty());
    QCOMPARE(empty.sections()->rowCount(), 0);
}

// The list follows the assessment list's rule: a fetch of the same user's list keeps the tiles on
// screen; another user's list shows the loading list first.
void TestPrescriptionState::listPageReloadKeepsTheSameUsersTiles()
{
    Fixture f;
    Navigator navigator(nullptr);
    navigator.push(PrescriptionsPage::route());
    ModuleContext context(f.c, navigator);
    PrescriptionsPageModel model;
    model.attachTo(context);
    QTRY_COMPARE(model.status(), PageStatus::Data);
    // Fetched once and used across both reloads, so the model has to keep this same object. The
    // inner tile models are looked up anew on each firstTitle() call, as they may be replaced.
    QAbstractItemModel* sections = model.sections();
    const auto firstTitle = [&] {
        auto* tiles = qobject_cast<QAbstractItemModel*>(role(sections, 0, "tiles").value<QObject*>());
        return tiles ? role(tiles, 0, "title").toString() : QString();
    };
    QCOMPARE(firstTitle(), QStringLiteral("u1"));

    f.c.invalidate(prescriptionsProvider);
    // Read before the event loop runs, while the second request is still unanswered; this is the
    // moment at which the tiles could vanish.
    QCOMPARE(model.status(), PageStatus::Data);
    QCOMPARE(firstTitle(), QStringLiteral("u1"));
    // Seeing the second request proves that a new fetch took place; without it the checks below
    // could pass on the old list alone.
    QTRY_COMPARE(f.listRequests(), 2);
    QVERIFY(f.settled());
    QCOMPARE(model.status(), PageStatus::Data);

    f.setKeys(QStringLiteral("u2"));
    // Also checked before any reply can be handled: here the status must drop to Loading at once,
    // so that the first user's tiles are not shown for the second.
    QCOMPARE(model.status(), PageStatus::Loading);
    QTRY_COMPARE(model.status(), PageStatus::Data);
    QCOMPARE(firstTitle(), QStringLiteral("u2"));
}

QTEST_MAIN(TestPrescriptionState)
