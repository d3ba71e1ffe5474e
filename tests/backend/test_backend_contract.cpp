// zafi-backend against its contract (docs/backend-openapi.yaml): the real server behind
// @stoplight/prism-cli as a validating proxy with --errors, one request for every operation plus
// refusal rows. Prism answers 500 with an "sl-violations" header when an answer breaks the
// document, and refuses requests the document does not allow; either fails a row.
#include "tests/backend/backend_harness.h"
#include "tests/support/stop_process.h"

#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zafi::backend::test;

// Each row sends one request along the path client, prism, backend and back. All rows share one
// backend and its store, so what an early row writes is there for later ones. The folder is
// declared before the server and therefore outlives it on destruction.
class TestBackendContract : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    // Created in initTestCase, since its arguments include the theme file that is written there
    // first.
    std::unique_ptr<BackendProcess> _server;
    QProcess _prism;
    std::string _prismUrl;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void operations_data();
    void operations();
};

// The order is fixed by what each step needs: the backend takes the theme file's path, and prism
// takes the backend's URL, which is asked for once the server has started.
void TestBackendContract::initTestCase()
{
    // A missing tool fails the run instead of skipping it, so the contract cannot go unchecked
    // unnoticed.
    QVERIFY2(QFile::exists(ZAFI_PRISM), "prism is missing: run scripts/fetch-contract-tools (scripts/setup does)");
    QVERIFY(_dir.isValid());
    QFile theme(_dir.path() + "/theme.json");
    QVERIFY(theme.open(QIODevice::WriteOnly));
    theme.write(R"({"colors": {"assessments": "#3E66B9", "zafi_navy": "803E66B9", "hide_drop_shadow": true},
                    "text_styles": {"display_large": {"font": "Montserrat", "size": 32, "weight": 700}}})");
    // Closed before the server starts, so that the whole text is on disk when the file is read.
    theme.close();
    _server = std::make_unique<BackendProcess>(_dir.path(), QStringList{"--theme", theme.fileName()});
    QVERIFY2(_server->start(), qPrintable(_server->stderrText()));

    int port = 0;
    {
        QTcpServer probe; // a free port for prism; released just before prism takes it
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    // With both streams merged, the wait below finds the start message whichever stream prism
    // prints it on.
    _prism.setProcessChannelMode(QProcess::MergedChannels);
    _prism.start(ZAFI_PRISM, {"proxy", ZAFI_CONTRACT, QString::fromStdString(_server->url()), "--errors", "-h", "127.0.0.1", "-p",
                              QString::number(port)});
    QVERIFY(_prism.waitForStarted(10000));
    // Output is gathered across reads, because the message may arrive in pieces. The loop ends on
    // the message, after 90 s, or when prism exits, so a crash at startup fails at once with what
    // prism printed.
    QByteArray output;
    QDeadlineTimer deadline(90000);
    while (!output.contains("Prism is listening") && !deadline.hasExpired() && _prism.state() == QProcess::Running) {
        _prism.waitForReadyRead(500);
        output += _prism.readAll();
    }
    QVERIFY2(output.contains("Prism is listening"), output.constData());
    _prismUrl = "http://127.0.0.1:" + std::to_string(port);
}

// The proxy goes first, while the backend it forwards to is still there.
void TestBackendContract::cleanupTestCase()
{
    zafi::test::stopProcess(_prism);
    _server.reset();
}

void TestBackendContract::operations_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("goodKey");
    QTest::addColumn<int>("status");

    // The defaults describe the ordinary case, 200 with a good key, so a refusal row names just
    // what differs. The empty body fills the column and is not sent by a GET.
    const auto get = [](const char* name, const char* path, int status = 200, bool goodKey = true) {
        QTest::newRow(name) << "GET" << path << QString() << goodKey << status;
    };
    // Same columns as above; the body is passed on as raw text, so a row can hold JSON that the
    // contract does not allow.
    const auto post = [](const char* name, const char* path, const char* body, int status = 200, bool goodKey = true) {
        QTest::newRow(name) << "POST" << path << body << goodKey << status;
    };
    // In order: the answers come first, so that the user's reads have something to show.
    post("submitAssessmentValue", "/api/v1/assessment_values",
         R"([{"user_id": "contract", "assessment_values": {"1": "1", "3": {"left_value": "1", "right_value": "2"}, "5": "1"}}])");
    get("getAssessments", "/api/v1/assessments");
    get("getAssessment", "/api/v1/assessments/3");
    get("getAssessmentsDimensions", "/api/v1/assessments_dimensions");
    get("getUserAssessmentsValues", "/api/v1/assessment_values?user_id=contract");
    get("getBodySegmentExercises", "/api/v1/body_segments/body_segment_exercises?user_id=contract&exclude_all_equipment=true");
    get("getPrescribedExercise", "/api/v1/partner_exercises/101");
    // Node 0 with no values asks for the opening page, so this row needs no earlier relief
    // request.
    post("nextReliefPage (first page)", "/api/v1/relief/1/next_page", R"({"current_node": 0, "assessment_values": {}})");
    // Here properties is a filled object, where other tests of the same endpoint send null.
    post("submitEvent", "/api/v1/events",
         R"({"user_id": "contract", "name": "workout_started", "ref_type": "workout", "ref_id": "1", "properties": {"a": 1}})");
    get("getTheme", "/api/v1/theme");
    get("fetchEquipment", "/api/v1/exercises/equipment");
    get("fetchTemplateAttributes", "/api/v1/workout_templates/attributes");
    get("getWorkoutFromAttributes",
        "/api/v1/workout_templates/generate_workout_from_attributes?duration=20&area_of_body=Lower%20Body&modality=Strength"
        "&user_id=contract&available_equipment%5B1%5D=1&available_equipment%5B5%5D=5");
    get("getWorkoutFromAttributes (nothing fits)",
        "/api/v1/workout_templates/generate_workout_from_attributes?duration=10&area_of_body=Core&modality=Cardio"
        "&user_id=contract&available_equipment%5B3%5D=3");
    get("getPregeneratedWorkouts", "/api/v1/workout_templates/list?user_id=contract&tags=recommended");
    get("getPregeneratedWorkouts (all)", "/api/v1/workout_templates/list?user_id=contract");
    get("getWorkout", "/api/v1/workout_templates/1/generate_workout?user_id=contract");
    get("getUserHealthScore", "/api/v1/movement_health/score?user_id=contract");
    get("getUserHealthScore (new user)", "/api/v1/movement_health/score?user_id=nobody");
    get("getUserBodyFlags", "/api/v1/body_segments/user_body_flags?user_id=contract");

    get("401 resource read", "/api/v1/assessments", 401, false);
    get("401 request read", "/api/v1/workout_templates/list?user_id=contract", 401, false);
    // The body has a user and a name, so the key is what this row gets wrong.
    post("401 event", "/api/v1/events", R"({"user_id": "contract", "name": "x"})", 401, false);
    get("404 assessment", "/api/v1/assessments/999", 404);
    get("404 prescribed exercise", "/api/v1/partner_exercises/999", 404);
    get("404 workout template", "/api/v1/workout_templates/999/generate_workout?user_id=contract", 404);
    // Same body as the first-page row above, which expects 200; the flow number 999 is the one
    // difference, so the 404 must come from it.
    post("404 relief flow", "/api/v1/relief/999/next_page", R"({"current_node": 0, "assessment_values": {}})", 404);
    get("getHealth", "/healthz");
    // The required name is present and "nmae" is extra, so the refusal is due to the unknown
    // member and not to a missing one.
    post("400 event with an unknown member", "/api/v1/events", R"({"user_id": "contract", "name": "x", "nmae": "y"})", 400);
}

void TestBackendContract::operations()
{
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QString, body);
    QFETCH(bool, goodKey);
    QFETCH(int, status);

    // A wrong key rather than none: prism then forwards the request and checks the backend's 401.
    Http http(_prismUrl, goodKey ? BackendProcess::kKey1 : std::string("not-a-known-key"));
    // Anything but "GET" in the method column is sent as a POST.
    const Reply r = method == "GET" ? http.get(path.toStdString())
                                    : http.postRaw(path.toStdString(), body.toStdString(), "application/json; charset=utf-8");
    // Looked at before the status: a contract breach then fails with prism's description of it,
    // and not just with an unexpected 500.
    const auto violations = r.headers.find("sl-violations");
    // The message is built whether or not the check fails: never read through end().
    QVERIFY2(violations == r.headers.end(), violations == r.headers.end() ? "" : violations->second.c_str());
    // The body goes into the message, since it carries the reason when a status differs.
    QVERIFY2(r.status == status, qPrintable(QString("status %1: %2").arg(r.status).arg(QString::fromStdString(r.body))));
}

QTEST_GUILESS_MAIN(TestBackendContract)
#include "test_backend_contract.moc"
