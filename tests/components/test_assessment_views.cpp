// The assessment view models over a loopback backend: what the list, the content, the dialogs
// and the series page show and where their buttons lead.
#include "test_assessment_views.h"

#include <QSignalSpy>
#include <QTest>

#include "tests/components/test_assessment_backend.h"
#include "tests/support/await_task.h"
#include "zafi_components/src/app/module_context.h"
#include "zafi_components/src/common_widgets/dialog_results.h"
#include "zafi_components/src/features/assessment/presentation/assessment_complete_dialog_model.h"
#include "zafi_components/src/features/assessment/presentation/assessment_content_model.h"
#include "zafi_components/src/features/assessment/presentation/discrete_slider_values_model.h"
#include "zafi_components/src/features/assessment/presentation/drop_down_values_model.h"
#include "zafi_components/src/features/assessment/presentation/multiple_choice_values_model.h"
#include "zafi_components/src/features/assessment/presentation/next_assessment_button_model.h"
#include "zafi_components/src/features/assessment_series/presentation/assessment_series_complete_dialog_model.h"
#include "zafi_components/src/features/assessment_series/presentation/assessment_series_page_model.h"
#include "zafi_components/src/features/assessments/presentation/assessment_counter_model.h"
#include "zafi_components/src/features/assessments/presentation/assessments_page_model.h"
#include "zafi_components/src/features/assessments/application/assessments_providers.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"
#include "zafi_components/src/persistence/module_keys_manager.h"
#include "zafi_components/src/persistence/usage_data_manager.h"
#include "zafi_components/src/services/platform_providers.h"

using namespace zafi;
using zafi::test::assessmentJson;
using zafi::test::FakeAssessmentsBackend;

namespace {

// Members are declared in order of dependence: the container's overrides use `ui`, and `context`
// is built from `c` and `nav`, so each has to exist first. Tests declare their models after the
// fixture, so the models are destroyed before the container and navigator they are attached to.
struct Fixture {
    FakeAssessmentsBackend backend;
    struct Closes : SystemUi {
        int closes = 0;
        void lockPortrait() override { }
        void setStatusBarColor(const QColor&) override { }
        void closeView() override { ++closes; }
    };
    std::shared_ptr<Closes> ui = std::make_shared<Closes>();
    // User events go to a poster that does nothing, and system UI calls go to `ui`, so a test can
    // count how often the view was asked to close.
    state::Container c{{userEventPosterProvider.overrideWithValue(UserEventPoster([](const QString&, const QString&) {})),
                        systemUiProvider.overrideWithValue(ui)}};
    Navigator nav{nullptr};
    ModuleContext context{c, nav};

    // The data is in place before the keys point at the server, and the list route becomes the
    // root, so every test starts at navigation depth 1.
    Fixture()
    {
        backend.edit([](FakeAssessmentsBackend::Data& d) {
            // Assessments 1, 2 and 3 stand alone; 7 and 8 belong to series 9. Only 1 has a video,
            // and only 2 is asked once per side, with `{side}` filled into its question.
            d.assessments = json::array{assessmentJson(1, "Multiple Choice", false, std::nullopt, "t.png", "", "v.mp4"),
                                        assessmentJson(2, "Drop-down", true, std::nullopt, "t.png", "Raise your {side} arm"),
                                        assessmentJson(3, "Discrete slider"), assessmentJson(7, "Multiple Choice", false, 9, ""),
                                        assessmentJson(8, "Drop-down", false, 9, "")};
            // The same series object is used twice below: in the series list and inside the
            // unnamed second category, which puts it in a section of its own.
            const json::object series{
                {"id", 9}, {"name", "Lower body"}, {"description", "Two checks"}, {"thumbnail_url", "s.png"}};
            d.dimensions =
                json::object{{"assessment_series", json::array{series}},
                             {"assessment_categories",
                              json::array{json::object{{"id", 1}, {"name", "Mobility"}, {"assessment_series", json::array{}}},
                                          json::object{{"id", 2}, {"name", ""}, {"assessment_series", json::array{series}}}}}};
        });
        setKeys("u1", "assessments");
        nav.reset(AssessmentsPage::route());
    }
    // Calling this again with another user or starting page changes the keys on the live
    // container, so models already attached react to it.
    void setKeys(const QString& user, const QString& startingPage)
    {
        c.notifier(moduleKeysManagerProvider)
            .updateModuleKeys(ModuleKeysUpdate{
                .apiKey = "k", .userId = user, .startingPage = startingPage, .apiBaseUrl = backend.server.baseUrl()});
    }
    // Hands back the same object it was given, now attached. Tests set the model's inputs first
    // and attach afterwards, so the model has them when it meets the context.
    template <class M>
    std::unique_ptr<M> attach(std::unique_ptr<M> m)
    {
        m->attachTo(context);
        return m;
    }
    // Fetches through the real provider, so a test gets the assessment as parsed from the
    // backend's JSON. The subscription lasts until the return, so the provider has a listener
    // during the whole wait.
    Assessment assessment(int id)
    {
        state::Subscription s = c.listen(getAssessmentProvider(id), [] {});
        // The wait runs the event loop, which the loopback request needs to make progress.
        [[maybe_unused]] const bool ok = QTest::qWaitFor([&] { return !c.read(getAssessmentProvider(id)).isLoading(); }, 5000);
        return c.read(getAssessmentProvider(id)).value();
    }
    // Names run from the bottom of the stack to the top, so the list page comes first.
    QStringList routeNames() const
    {
        QStringList out;
        for (const Route& r : nav.routes())
            out.append(r.name);
        return out;
    }
};

// The value a delegate reads as `role` in this row.
QVariant roleValue(const QAbstractItemModel* model, int row, const QByteArray& role)
{
    // Looks the role number up backwards from its name. An unknown name gives -1; without that
    // default it would give 0, which is Qt::DisplayRole and could return a real value.
    return model->data(model->index(row, 0), model->roleNames().key(role, -1));
}

} // namespace

// One page and one counter live through four stages in turn: first load, reload for the same user,
// change of user, and failed reload. Each stage starts from the state the one before left behind.
void TestAssessmentViews::listPageStates()
{
    Fixture f;
    auto page = f.attach(std::make_unique<AssessmentsPageModel>());
    auto counter = f.attach(std::make_unique<AssessmentCounterModel>());
    // No event loop has run since attaching, so the request can't have been answered yet.
    QCOMPARE(page->status(), PageStatus::Loading);
    QCOMPARE(counter->text(), QStringLiteral("0/0 complete"));
    QTRY_COMPARE(page->status(), PageStatus::Data);
    // The total counts what the list shows: assessments 1, 2 and 3 plus series 9 make 4.
    // Assessments 7 and 8 are not counted on their own.
    QCOMPARE(counter->text(), QStringLiteral("0/4 complete"));
    // Read through the role names, as the list's delegates read them.
    QAbstractItemModel* sections = page->sections();
    QCOMPARE(sections->rowCount(), 2);
    // The second category's empty name comes through as an empty string; the section is still
    // listed because it holds the series.
    QCOMPARE(roleValue(sections, 1, "name").toString(), QString());
    auto* rows = qobject_cast<QAbstractItemModel*>(roleValue(sections, 0, "rows").value<QObject*>());
    QVERIFY(rows);
    QCOMPARE(roleValue(rows, 0, "title").toString(), QStringLiteral("Assessment 1"));
    QCOMPARE(roleValue(rows, 0, "imageUrl").toString(), QStringLiteral("t.png"));
    QCOMPARE(roleValue(rows, 0, "isComplete").toBool(), false);
    const QList<AssessmentSectionsModel::Section> shown = page->sections()->sections();

    // Invalidated: the rows stay while the counter shows 0/0, and the same list fetched again
    // leaves the views alone (no reset, so no scrolling back to the top).
    QSignalSpy resets(sections, &QAbstractItemModel::modelReset);
    // The delayed reply keeps the refetch under way while the kept rows and the 0/0 counter are
    // compared.
    f.backend.edit([](auto& d) { d.assessmentsDelayMs = 150; });
    f.c.invalidate(assessmentsProvider);
    QCOMPARE(page->status(), PageStatus::Data);
    QCOMPARE(page->sections()->sections(), shown);
    QCOMPARE(counter->text(), QStringLiteral("0/0 complete"));
    QTRY_COMPARE(counter->text(), QStringLiteral("0/4 complete"));
    QCOMPARE(page->sections()->sections(), shown);
    QCOMPARE(resets.size(), 0);

    // Another user: the loading list, not the previous user's rows.
    f.setKeys("u2", "assessments");
    QCOMPARE(page->status(), PageStatus::Loading);
    QTRY_COMPARE(page->status(), PageStatus::Data);

    // The new reply replaces the list endpoint's normal answer. Rows are on screen at this point,
    // yet a failed reload must still turn the page to Error rather than keep them.
    f.backend.server.on("GET", "/api/v1/assessments", test::TestReply::json(500, "{}"));
    f.c.invalidate(assessmentsProvider);
    QTRY_COMPARE(page->status(), PageStatus::Error);
    QCOMPARE(counter->text(), QStringLiteral("0/0 complete"));
}

// Taps are given as section and row. The type of row decides the route: a series opens its page, a
// single assessment opens the assessment.
void TestAssessmentViews::listRowTapOpensAndCounts()
{
    Fixture f;
    auto page = f.attach(std::make_unique<AssessmentsPageModel>());
    QTRY_COMPARE(page->status(), PageStatus::Data);
    page->tap(1, 0);
    QCOMPARE(f.nav.topName(), QStringLiteral("assessment-series"));
    QCOMPARE(f.nav.top()->arguments.value("serieId"), QVariant(9));
    // Returns to the list, so the depth checked below counts only the second tap's page.
    f.nav.pop();
    page->tap(0, 2);
    QCOMPARE(f.nav.top()->arguments.value("assessmentId"), QVariant(3));
    page->tap(5, 0); // no such row
    // The list and assessment 3 make 2; the tap outside the list pushed nothing.
    QCOMPARE(f.nav.depth(), 2);
    // Opening a series counts as a start just like opening an assessment, and the tap that hit no
    // row adds nothing.
    QCOMPARE(f.c.read(usageDataManagerProvider).assessmentsStarted(), 2);
}

// The video decides whether the sheet opens. It goes along with the header: the title in capitals
// for assessment 1, the plain "Question " for assessment 3.
void TestAssessmentViews::contentOpensInfoSheetAfterFirstFrame_data()
{
    QTest::addColumn<int>("assessmentId");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("header");
    QTest::newRow("with a video") << 1 << true << "ASSESSMENT 1";
    QTest::newRow("without") << 3 << false << "Question ";
}

// Checks the delay from both sides: nothing has opened 200 ms before it ends, and the sheet opens
// no earlier than the full delay.
void TestAssessmentViews::contentOpensInfoSheetAfterFirstFrame()
{
    QFETCH(int, assessmentId);
    QFETCH(bool, opens);
    QFETCH(QString, header);
    Fixture f;
    auto content = std::make_unique<AssessmentContentModel>();
    content->setAssessment(f.assessment(assessmentId));
    content = f.attach(std::move(content));
    QCOMPARE(content->headerText(), header);
    // Started before the first frame is reported, so the measured time can't come out shorter than
    // the model's own delay.
    QElapsedTimer shown;
    shown.start();
    content->firstFrameShown();
    content->firstFrameShown(); // later frames change nothing
    QTest::qWait(AssessmentContentModel::kInfoSheetDelayMs - 200);
    QCOMPARE(f.nav.depth(), 1);
    if (opens) {
        QTRY_COMPARE(f.nav.topName(), QStringLiteral("assessment-info"));
        QVERIFY(shown.elapsed() >= AssessmentContentModel::kInfoSheetDelayMs);
        QVERIFY(f.nav.top()->isDialog);
        // The id is cast because QCOMPARE needs both sides to have the same type.
        QCOMPARE(f.nav.top()->arguments.value("assessment").value<AssessmentValue>().assessment->id, qint64(assessmentId));
        // Leaves time for a second sheet to show up, should the repeated frame report have started
        // a second delay.
        QTest::qWait(300);
        QCOMPARE(f.nav.depth(), 2); // once
    } else {
        // The earlier wait ended 200 ms short of the delay, so 400 ms more reaches about 200 ms
        // past the moment a sheet would have opened.
        QTest::qWait(400);
        QCOMPARE(f.nav.depth(), 1);
    }
}

// Walks a two-sided assessment through left, right, a failed submission and a retry. The backend
// refuses the first post and accepts the next.
void TestAssessmentViews::contentCompletionOpensDialog()
{
    Fixture f;
    f.backend.edit([](auto& d) { d.postStatuses = {500}; });
    auto content = std::make_unique<AssessmentContentModel>();
    content->setAssessment(f.assessment(2));
    content = f.attach(std::move(content));
    QVERIFY(content->questionText().contains("Left</span>"));
    QCOMPARE(content->confirmText(), QStringLiteral("Confirm Side"));
    // The key still names the left side after this press, which shows that an empty answer neither
    // advances nor submits.
    content->press(); // nothing chosen: nothing happens
    QCOMPARE(content->inputKey(), QStringLiteral("assesment-left"));
    content->addAnswer("2");
    // With the left side answered, the first press only moves on to the right side; nothing is
    // posted yet.
    content->press();
    QCOMPARE(content->inputKey(), QStringLiteral("assesment-right"));
    QVERIFY(content->questionText().contains("Right</span>"));
    // The left answer does not carry over, so the right side has to be answered before it can be
    // confirmed.
    QVERIFY(!content->canConfirm());
    content->addAnswer("3");
    content->press();
    QVERIFY(content->inProgress());
    QTRY_COMPARE(content->status(), AssessmentContentModel::Failure);
    QCOMPARE(f.nav.depth(), 1); // a failure shows nothing
    // The answers survive the failure, so the next press can submit again without a new choice.
    QVERIFY(content->canConfirm());
    content->press();
    QTRY_COMPARE(f.nav.topName(), QStringLiteral("assessment-complete"));
    QCOMPARE(f.nav.top()->arguments.value("assessment").value<AssessmentValue>().assessment->id, qint64(2));
    // One refused post and one accepted. The presses on the left side sent nothing.
    QCOMPARE(f.backend.submissions().size(), 2);
}

// With a custom action the model emits the answers instead of posting them, and leaves what
// happens next to the listener.
void TestAssessmentViews::contentCustomActionGetsTheMap()
{
    Fixture f;
    auto content = std::make_unique<AssessmentContentModel>();
    content->setAssessment(f.assessment(2));
    // Set by property name, as QML would set it, and before attaching.
    content->setProperty("hasCustomAction", true);
    content = f.attach(std::move(content));
    QSignalSpy handed(content.get(), &AssessmentContentModel::customAction);
    content->addAnswer("1");
    // One press is enough here, although assessment 2 otherwise asks for the right side before it
    // finishes.
    content->press();
    QCOMPARE(handed.size(), 1);
    // The map goes from assessment id to chosen value, both as strings: assessment 2 answered with
    // "1".
    QCOMPARE(handed.at(0).at(0).toMap(), (QVariantMap{{"2", "1"}}));
    QVERIFY(f.backend.submissions().isEmpty());
    // The status never leaves Initial, since no submission was started.
    QCOMPARE(content->status(), AssessmentContentModel::Initial);
}

void TestAssessmentViews::completionDialogActions_data()
{
    QTest::addColumn<QString>("startingPage");
    QTest::addColumn<bool>("allDoneOnly");
    QTest::newRow("opened on the list") << "assessments" << false;
    QTest::newRow("opened on this assessment") << "assessment" << true;
}

// Both rows build the same stack of list, assessment and dialog, so the difference in buttons
// comes from the starting page in the module keys and not from what lies underneath.
void TestAssessmentViews::completionDialogActions()
{
    QFETCH(QString, startingPage);
    QFETCH(bool, allDoneOnly);
    Fixture f;
    f.setKeys("u1", startingPage);
    f.nav.push(AssessmentPage::route(1));
    // The route carries no assessment; the dialog model below gets its own through the setter.
    f.nav.push(AssessmentCompleteDialog::route({}));
    auto dialog = std::make_unique<AssessmentCompleteDialogModel>();
    dialog->setAssessment(f.assessment(1));
    dialog = f.attach(std::move(dialog));
    QCOMPARE(dialog->allDoneOnly(), allDoneOnly);
    if (allDoneOnly) {
        dialog->allDone();
        // There is no list to go back to for this starting page, so the button closes the whole
        // view through the system UI.
        QCOMPARE(f.ui->closes, 1);
    } else {
        dialog->seeAllAssessments();
        // Both the dialog and the assessment under it are gone, not just the dialog.
        QCOMPARE(f.routeNames(), QStringList{"assessments"});
    }
}

void TestAssessmentViews::nextButtonReplacesThePage()
{
    Fixture f;
    auto page = f.attach(std::make_unique<AssessmentsPageModel>()); // the list lives underneath
    QTRY_COMPARE(page->status(), PageStatus::Data);
    f.nav.push(AssessmentPage::route(1));
    f.nav.push(AssessmentCompleteDialog::route({}));
    auto next = std::make_unique<NextAssessmentButtonModel>();
    next->setAssessmentId(1);
    next = f.attach(std::move(next));
    // The next assessment is looked up in the loaded list, so it is available straight after
    // attaching.
    QVERIFY(next->available());
    QCOMPARE(next->nextId(), 2);
    next->press();
    // Three routes become two: the dialog and assessment 1 both give way to assessment 2, so going
    // back leads to the list and not to a finished assessment.
    QCOMPARE(f.routeNames(), (QStringList{"assessments", "assessment"}));
    QCOMPARE(f.nav.top()->arguments.value("assessmentId"), QVariant(2));
    // Only the press counts as a start; assessment 1 was pushed directly on the navigator, which
    // doesn't count.
    QCOMPARE(f.c.read(usageDataManagerProvider).assessmentsStarted(), 1);

    // Assessment 3 ends the "Mobility" category. The series in the next category is not offered as
    // a continuation.
    next->setAssessmentId(3); // the category's last
    QVERIFY(!next->available());
}

// Opening an entry is what chooses it. The ids 11 to 13 differ from the positions, so 1 and 2
// below can only mean positions in the list.
void TestAssessmentViews::dropDownChoice()
{
    AssessmentValueListModel values;
    values.setValues({{.id = 11, .value = "a"}, {.id = 12, .value = "b"}, {.id = 13, .value = "c"}});
    DropDownValuesModel m;
    m.setValues(&values);
    QSignalSpy chosen(&m, &AssessmentValuesModel::valueChosen);
    QCOMPARE(m.selectedIndex(), -1);
    m.expansion(1, true);
    m.expansion(1, false); // closing changes nothing
    QCOMPARE(m.selectedIndex(), 1);
    m.expansion(2, true);
    QCOMPARE(m.selectedIndex(), 2);
    // Two openings, two reports; the closing in between sent none.
    QCOMPARE(chosen.size(), 2);
    QCOMPARE(chosen.at(1).at(0).toString(), QStringLiteral("c"));
}

void TestAssessmentViews::multipleChoice()
{
    AssessmentValueListModel values;
    values.setValues({{.id = 11, .value = "a"}, {.id = 12, .value = "b"}});
    MultipleChoiceValuesModel m;
    m.setValues(&values);
    // Set before the spy exists, so the two reports counted below come from `choose` alone.
    m.setSelectedValue("b"); // a series question answered before
    QSignalSpy chosen(&m, &AssessmentValuesModel::valueChosen);
    m.choose(0);
    m.choose(0); // again: reported again
    // A position outside the list leaves the selection at "a" and reports nothing.
    m.choose(7);
    QCOMPARE(m.selectedValue(), QStringLiteral("a"));
    QCOMPARE(chosen.size(), 2);
}

// Slider positions count from 1 while the list counts from 0, so dragging to 3 picks the third
// value at index 2.
void TestAssessmentViews::discreteSlider_data()
{
    QTest::addColumn<double>("drag");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("description");
    QTest::newRow("to 3") << 3.0 << "v3"
                          << "third";
    // 2.7 becomes 2, not 3: the position is truncated, not rounded.
    QTest::newRow("fraction cut off") << 2.7 << "v2"
                                      << "second";
    QTest::newRow("back to 1") << 1.0 << "v1"
                               << "first";
    // With four values, 9 is held to position 4 instead of being ignored.
    QTest::newRow("past the end") << 9.0 << "v4"
                                  << "fourth";
}

void TestAssessmentViews::discreteSlider()
{
    QFETCH(double, drag);
    QFETCH(QString, answer);
    QFETCH(QString, description);
    AssessmentValueListModel values;
    values.setValues({{.id = 1, .description = "first", .value = "v1", .assessmentValueImage = "1.png"},
                      {.id = 2, .description = "second", .value = "v2"},
                      {.id = 3, .description = "third", .value = "v3"},
                      {.id = 4, .description = "fourth", .value = "v4"}});
    DiscreteSliderValuesModel m;
    // Has to exist before the values are set, because setting them is what sends the one signal
    // counted below.
    QSignalSpy shown(&m, &DiscreteSliderValuesModel::positionChanged); // new values: a new picture
    m.setValues(&values);
    QSignalSpy chosen(&m, &AssessmentValuesModel::valueChosen);
    // Before any drag: the first value shows, nothing is chosen.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(m.description(), QStringLiteral("first"));
    QCOMPARE(m.image(), QStringLiteral("1.png"));
    QCOMPARE(chosen.size(), 0);
    m.dragCompleted(drag);
    // Holds for the row that drags to 1 as well: the first value is already showing there, but
    // only the completed drag makes it the answer.
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), answer);
    QCOMPARE(m.description(), description);
}

void TestAssessmentViews::valuesFollowTheList()
{
    AssessmentValueListModel values;
    values.setValues({{.id = 5, .description = "Low", .value = "1", .assessmentValueImage = "low.png"},
                      {.id = 6, .description = "High", .value = "2"}});
    // What the delegates read, by the role names they use.
    QCOMPARE(roleValue(&values, 0, "id"), QVariant(5));
    QCOMPARE(roleValue(&values, 0, "value"), QVariant(QStringLiteral("1")));
    QCOMPARE(roleValue(&values, 0, "description"), QVariant(QStringLiteral("Low")));
    QCOMPARE(roleValue(&values, 0, "image"), QVariant(QStringLiteral("low.png")));
    // A value without an image gives an empty string, not an invalid variant, so a delegate can
    // bind to it directly.
    QCOMPARE(roleValue(&values, 1, "image"), QVariant(QString()));
    // Past the last row the variant is invalid, which tells a missing row from an empty field.
    QVERIFY(!roleValue(&values, 2, "id").isValid());

    DiscreteSliderValuesModel slider;
    slider.setValues(&values);
    // Both spies start after the slider has its values, so the signal from that first setup isn't
    // counted.
    QSignalSpy reset(&values, &QAbstractItemModel::modelReset);
    QSignalSpy shown(&slider, &DiscreteSliderValuesModel::positionChanged);
    values.setValues(values.values()); // the same values: the views keep what they have
    QCOMPARE(reset.size(), 0);
    QCOMPARE(shown.size(), 0);

    // New values (the next question) reach the view that shows them.
    values.setValues({{.id = 7, .description = "Only", .value = "9"}});
    QCOMPARE(reset.size(), 1);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(slider.count(), 1);
    QCOMPARE(slider.description(), QStringLiteral("Only"));
    QSignalSpy chosen(&slider, &AssessmentValuesModel::valueChosen);
    // Position 3 was valid for a longer list; with one value left it is held to 1 and answers "9".
    slider.dragCompleted(3);
    QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("9"));

    // A list destroyed before the view leaves the view empty, not dangling.
    auto gone = std::make_unique<AssessmentValueListModel>();
    gone->setValues({{.id = 1, .value = "a"}});
    MultipleChoiceValuesModel choice;
    // The view doesn't own the list, so it has to notice the list's destruction by itself.
    choice.setValues(gone.get());
    gone.reset();
    QCOMPARE(choice.count(), 0);
    choice.choose(0); // nothing to choose, no crash
    QCOMPARE(choice.selectedValue(), QString());
}

// Follows one series from first question to completion, with a step back and a cancelled exit on
// the way, then checks both ways of leaving early.
void TestAssessmentViews::seriesPageFlow()
{
    Fixture f;
    auto list = f.attach(std::make_unique<AssessmentsPageModel>());
    // The list must be loaded before the series page attaches, since `found()` is checked right
    // away without waiting.
    QTRY_COMPARE(list->status(), PageStatus::Data);
    f.nav.push(AssessmentSeriesPage::route(9));
    auto page = std::make_unique<AssessmentSeriesPageModel>();
    page->setSerieId(9);
    page = f.attach(std::move(page));
    QVERIFY(page->found());
    QCOMPARE(page->titleText(), QStringLiteral("QUESTION 1/2"));
    // One values model for the page: it shows the current question's values.
    QCOMPARE(roleValue(page->values(), 0, "id"), QVariant(71));
    QCOMPARE(roleValue(page->values(), 2, "description"), QVariant(QStringLiteral("Value 3")));
    QCOMPARE(page->buttonText(), QStringLiteral("Continue"));
    QVERIFY(!page->showButton());
    page->addAnswer("2");
    QVERIFY(page->showButton());
    page->press();
    QCOMPARE(page->titleText(), QStringLiteral("QUESTION 2/2"));
    QCOMPARE(page->buttonText(), QStringLiteral("Complete"));
    QCOMPARE(page->inputKey(), QStringLiteral("8"));
    QCOMPARE(roleValue(page->values(), 0, "id"), QVariant(81));
    // Question 8 has no answer yet, so the button is hidden again; the answer to question 7
    // doesn't count for it.
    QVERIFY(!page->showButton());
    page->back();
    // Stepping back brings the stored answer with it, so question 7 needn't be answered again.
    QCOMPARE(page->selectedValue(), QStringLiteral("2"));
    QCOMPARE(roleValue(page->values(), 0, "id"), QVariant(71));

    // Close asks first; "Stay and Finish" keeps everything, "Leave Anyway" closes the page.
    page->close();
    QCOMPARE(f.nav.topName(), AssessmentSeriesPageModel::kLeaveDialog);
    QCOMPARE(f.nav.top()->arguments.value("title").toString(), QStringLiteral("Leave without finishing?"));
    // "confirm" is the result for staying; "cancel", used at the end, is the one that leaves.
    QVERIFY(DialogResults::of(f.nav).close(AssessmentSeriesPageModel::kLeaveDialog, "confirm"));
    QCOMPARE(f.nav.topName(), QStringLiteral("assessment-series"));
    QCOMPARE(page->selectedValue(), QStringLiteral("2"));

    // The kept answer "2" lets this press go straight on to question 8; the press after the next
    // answer submits.
    page->press();
    page->addAnswer("1");
    page->press();
    QVERIFY(page->inProgress());
    // Hidden although question 8 is answered, so the series can't be submitted twice while the
    // post is under way.
    QVERIFY(!page->showButton());
    QTRY_COMPARE(f.nav.topName(), QStringLiteral("assessment-series-complete"));
    QCOMPARE(f.nav.top()->arguments.value("name").toString(), QStringLiteral("Lower body"));
    // One post carries the whole series, keyed by question id: the "2" given before the detour and
    // the "1" given after it.
    QCOMPARE(serializeToQString(f.backend.submissions().last()), QStringLiteral(R"({"7":"2","8":"1"})"));

    AssessmentSeriesCompleteDialogModel done;
    done.attachTo(f.context);
    done.seeAllAssessments();
    // Closes the completion dialog and the series page beneath it in one go.
    QCOMPARE(f.routeNames(), QStringList{"assessments"});

    // Back on question 1 closes the page at once; leaving through the dialog does too.
    page.reset(); // the closed page's state goes with it
    // Comes between dropping the old page and making the new one. If the old state lived on, the
    // next page could resume on question 2, and `back()` would step to question 1 instead of
    // closing.
    f.c.flush();
    f.nav.push(AssessmentSeriesPage::route(9));
    auto again = std::make_unique<AssessmentSeriesPageModel>();
    again->setSerieId(9);
    again = f.attach(std::move(again));
    again->back();
    QCOMPARE(f.routeNames(), QStringList{"assessments"});
    f.nav.push(AssessmentSeriesPage::route(9));
    again->close();
    // Both the dialog and the series page close, which leaves only the list.
    QVERIFY(DialogResults::of(f.nav).close(AssessmentSeriesPageModel::kLeaveDialog, "cancel"));
    QCOMPARE(f.routeNames(), QStringList{"assessments"});
}

QTEST_MAIN(TestAssessmentViews)
