// The status of the pages that show an asynchronous value: the rule every page model follows,
// the base that applies it to a watched value, and which reload policy each page has.
#include "test_async_pages.h"

#include <QTest>

#include <QCoroTimer>

#include <functional>
#include <memory>
#include <stdexcept>

#include "zafi_components/src/app/module_context.h"
#include "zafi_components/src/common_widgets/async_page/async_page_model.h"
#include "zafi_components/src/common_widgets/media/cached_video_player_model.h"
#include "zafi_components/src/features/assessment/presentation/assessment_page_model.h"
#include "zafi_components/src/features/assessments/presentation/assessments_page_model.h"
#include "zafi_components/src/features/health_score/presentation/health_score_page_model.h"
#include "zafi_components/src/features/prescription/presentation/prescription_page_model.h"
#include "zafi_components/src/features/prescription/presentation/prescription_screen_model.h"
#include "zafi_components/src/features/prescriptions/presentation/prescriptions_page_model.h"
#include "zafi_components/src/features/workout/presentation/session_builder_page_model.h"
#include "zafi_components/src/features/workout/presentation/session_loading_page_model.h"
#include "zafi_components/src/features/workout/presentation/sessions_page_model.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/persistence/module_keys_manager.h"

using namespace zafi;
using namespace std::chrono_literals;
using Reload = PageStatusRule::Reload;
using MakeModel = std::function<std::unique_ptr<AsyncPageModel>()>;

Q_DECLARE_METATYPE(Reload)
Q_DECLARE_METATYPE(MakeModel)

namespace {

char letter(PageStatus::Value status)
{
    switch (status) {
    case PageStatus::Loading: return 'L';
    case PageStatus::Error: return 'E';
    case PageStatus::Data: return 'D';
    }
    return '?';
}

// A page over an int: what it was handed, and what it showed each time it signalled.
class ProbeModel : public zafi::AsyncPageModel {
public:
    ProbeModel(Reload reload, const state::AsyncProvider<int>& provider) : AsyncPageModel(reload, nullptr), _provider(provider)
    {
        connect(this, &AsyncPageModel::changed, this,
                [this] { shown.append(QString(letter(status())) + QString::number(presented)); });
    }
    int presented = -1;
    QStringList shown; // status letter and the value presented at each `changed`

protected:
    void attached() override { watch(_provider, &ProbeModel::present); }

private:
    void present(const int& value) { presented = value; }

    state::AsyncProvider<int> _provider;
};

} // namespace

// Each step is "<user>:<state>", the state of the watched value when it changes ("load": a
// first load; "data"; "error"; "reload": loading again with what it had; "failed-reload": an
// error that keeps the previous data; "reset": another value is watched). `statuses` is the
// status after each step; `presents` marks the steps whose value was handed to the page.
void TestAsyncPages::statusRule_data()
{
    QTest::addColumn<Reload>("reload");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("statuses");
    QTest::addColumn<QString>("presents");
    const auto steps = [](const char* s) { return QString::fromLatin1(s).split(' '); };
    for (const Reload reload : {Reload::KeepData, Reload::ShowLoading}) {
        const char* name = reload == Reload::KeepData ? "keep data" : "show loading";
        QTest::addRow("%s: load, data, error", name) << reload << steps("u1:load u1:data u1:error") << "LDE"
                                                     << "-p-";
        QTest::addRow("%s: another user's reload", name) << reload << steps("u1:load u1:data u2:reload u2:data") << "LDLD"
                                                         << "-p-p";
        QTest::addRow("%s: a failed reload shows the error", name)
            << reload << steps("u1:data u1:reload u1:failed-reload") << (reload == Reload::KeepData ? "DDE" : "DLE") << "p--";
        // Nothing of this value is on screen yet (a new page, or another value just watched).
        QTest::addRow("%s: a reload before anything was shown", name) << reload << steps("u1:reload u1:data") << "LD"
                                                                      << "-p";
        QTest::addRow("%s: a reload after another value is watched", name)
            << reload << steps("u1:data u1:reset u1:reload u1:data") << "DDLD"
            << "p--p";
    }
    QTest::newRow("keep data: the same user's reload keeps the data")
        << Reload::KeepData << steps("u1:load u1:data u1:reload u1:data") << "LDDD"
        << "-p-p";
    QTest::newRow("show loading: the same user's reload shows loading")
        << Reload::ShowLoading << steps("u1:load u1:data u1:reload u1:data") << "LDLD"
        << "-p-p";
    QTest::newRow("keep data: the same user's reload keeps the error screen")
        << Reload::KeepData << steps("u1:load u1:error u1:reload u1:data") << "LEED"
        << "---p";
    QTest::newRow("show loading: the same user's reload after an error shows loading")
        << Reload::ShowLoading << steps("u1:load u1:error u1:reload u1:data") << "LELD"
        << "---p";
    // Back to the first user while the second one's value loads: still not what was shown.
    QTest::newRow("keep data: a user's data is not kept across another user's load")
        << Reload::KeepData << steps("u1:data u2:reload u1:reload u1:data") << "DLLD"
        << "p--p";
}

void TestAsyncPages::statusRule()
{
    QFETCH(Reload, reload);
    QFETCH(QStringList, steps);
    QFETCH(QString, statuses);
    QFETCH(QString, presents);

    PageStatusRule rule(reload);
    QCOMPARE(rule.status(), PageStatus::Loading);
    state::AsyncValue<int> value;
    QString seen;
    QString handed;
    for (const QString& step : steps) {
        const QString user = step.section(':', 0, 0);
        const QString kind = step.section(':', 1);
        if (kind == QLatin1String("reset")) {
            rule.reset();
            seen += letter(rule.status());
            handed += '-';
            continue;
        }
        if (kind == QLatin1String("load"))
            value = state::AsyncValue<int>::loading();
        else if (kind == QLatin1String("data"))
            value = state::AsyncValue<int>::data(7);
        else if (kind == QLatin1String("error"))
            value = state::AsyncValue<int>::fromError(std::runtime_error("down"));
        else if (kind == QLatin1String("reload"))
            value = (value.hasValue() || value.hasError() ? value : state::AsyncValue<int>::data(7)).asLoading();
        else if (kind == QLatin1String("failed-reload"))
            value = state::AsyncValue<int>::fromError(std::make_exception_ptr(std::runtime_error("down")), value);
        else
            QFAIL(qPrintable("unknown step " + step));
        handed += rule.next(value, user) ? 'p' : '-';
        seen += letter(rule.status());
    }
    QCOMPARE(seen, statuses);
    QCOMPARE(handed, presents);
}

// The base on a real provider: the page has the new data before the status says Data, a reload
// of the same user's value never signals a Loading, another user's does.
void TestAsyncPages::modelPresentsBeforeItSignals()
{
    int next = 1;
    bool fail = false;
    const auto provider = state::AsyncProvider<int>::autoDispose("probeProvider", [&](state::Ref& ref) -> QCoro::Task<int> {
        [[maybe_unused]] const QString user = ref.watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
        co_await QCoro::sleepFor(1ms);
        if (fail)
            throw std::runtime_error("down");
        co_return next++;
    });
    state::Container c;
    const auto setUser = [&](const QString& user) {
        c.notifier(moduleKeysManagerProvider).updateModuleKeys(ModuleKeysUpdate{.apiKey = "k", .userId = user});
    };
    setUser("u1");
    Navigator navigator(nullptr);
    ModuleContext context(c, navigator);

    ProbeModel keep(Reload::KeepData, provider);
    ProbeModel show(Reload::ShowLoading, provider);
    keep.attachTo(context);
    show.attachTo(context);
    // The first load is the status a model starts with: nothing to signal.
    QTRY_COMPARE(keep.shown, QStringList{"D1"});
    QTRY_COMPARE(show.shown, QStringList{"D1"});

    c.invalidate(provider);
    QTRY_COMPARE(keep.shown, (QStringList{"D1", "D2"}));
    QTRY_COMPARE(show.shown, (QStringList{"D1", "L1", "D2"}));

    setUser("u2");
    QTRY_COMPARE(keep.shown.mid(2), (QStringList{"L2", "D3"}));
    QTRY_COMPARE(show.shown.mid(3), (QStringList{"L2", "D3"}));

    // A failure shows the error screen; what was presented stays in the model.
    fail = true;
    c.invalidate(provider);
    QTRY_COMPARE(keep.shown.mid(4), QStringList{"E3"});
    QTRY_COMPARE(show.shown.mid(5), (QStringList{"L3", "E3"}));
}

// Each page's policy, as its behaviour asks:
// - the assessment list keeps its rows while an invalidated list is fetched again (a submission
//   invalidates it while the list lies under the assessment);
// - the prescriptions list follows the same rule (it is fetched again only for another user,
//   which shows the loading list under either policy);
// - the pre-made sessions show the loading view again whenever new module keys reload them, for
//   the same user too;
// - the builder's questions are reset after a session was built, and load again empty;
// - every generation of a session shows "building your session";
// - the other pages fetch their value once (an assessment or a prescribed exercise by id, a cache
//   lookup, the health score, fetched again only for another user): their loading view shows
//   whenever it loads.
void TestAsyncPages::pageRules_data()
{
    QTest::addColumn<MakeModel>("make");
    QTest::addColumn<Reload>("reload");
    const auto make = [](auto factory) { return MakeModel([factory] { return std::unique_ptr<AsyncPageModel>(factory()); }); };
    QTest::newRow("assessments") << make([] { return new AssessmentsPageModel; }) << Reload::KeepData;
    QTest::newRow("prescriptions") << make([] { return new PrescriptionsPageModel; }) << Reload::KeepData;
    QTest::newRow("minis") << make([] { return new SessionsPageModel; }) << Reload::ShowLoading;
    QTest::newRow("session-builder") << make([] { return new SessionBuilderPageModel; }) << Reload::ShowLoading;
    QTest::newRow("buildr-session-loading") << make([] { return new SessionLoadingPageModel; }) << Reload::ShowLoading;
    QTest::newRow("assessment") << make([] { return new AssessmentPageModel; }) << Reload::ShowLoading;
    QTest::newRow("prescription") << make([] { return new PrescriptionPageModel; }) << Reload::ShowLoading;
    QTest::newRow("prescription screen") << make([] { return new PrescriptionScreenModel; }) << Reload::ShowLoading;
    QTest::newRow("health-score") << make([] { return new HealthScorePageModel; }) << Reload::ShowLoading;
    QTest::newRow("cached video") << make([] { return new CachedVideoPlayerModel; }) << Reload::ShowLoading;
}

void TestAsyncPages::pageRules()
{
    QFETCH(MakeModel, make);
    QFETCH(Reload, reload);
    const std::unique_ptr<AsyncPageModel> model = make();
    QCOMPARE(model->status(), PageStatus::Loading);
    QCOMPARE(model->reload(), reload);
}

QTEST_MAIN(TestAsyncPages)
