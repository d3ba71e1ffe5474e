// zafi-backend over HTTP: every answer's envelope and member shapes as the module reads them,
// API keys, user isolation, persistence, and what answers change (completion, prescriptions,
// flags, score, relief pages, workouts).
#include "tests/backend/backend_harness.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <set>

using namespace zafi::backend::test;

namespace {

// These shapes list the members and kinds expected of the answers, for shapeError to compare. The
// OrNull kinds mark what may be absent: an assessment may have no series, category or primary
// assessment. A thumbnail is text in either case, and assessmentsAndDimensions accepts an empty
// one.
const Shape kAssessment = {{"id", Kind::Int},
                           {"partner_id", Kind::Int},
                           {"label", Kind::Text},
                           {"assessment_thumbnail", Kind::Text},
                           {"assessment_video", Kind::Text},
                           {"assessment_type", Kind::Text},
                           {"assessment_series_id", Kind::IntOrNull},
                           {"assessment_category_id", Kind::IntOrNull},
                           {"cues", Kind::Array},
                           {"description", Kind::Text},
                           {"available_assessment_values", Kind::Array},
                           {"is_bilateral", Kind::Bool},
                           {"assessment_question", Kind::Text},
                           {"answering_directions", Kind::Text},
                           {"sub_assessment_order", Kind::Int},
                           {"primary_assessment_id", Kind::IntOrNull}};
// One selectable answer. Its assessment_id repeats the id of the assessment that holds it;
// assessmentsAndDimensions compares the two.
const Shape kAvailableValue = {{"id", Kind::Int},
                               {"description", Kind::Text},
                               {"assessment_id", Kind::Int},
                               {"value", Kind::Text},
                               {"assessment_value_image", Kind::Text}};
const Shape kSerie = {
    {"id", Kind::Int}, {"name", Kind::Text}, {"order", Kind::Int}, {"description", Kind::Text}, {"thumbnail_url", Kind::Text}};
// The entries of assessment_series have the shape of kSerie, and are checked one by one, since
// this shape says no more than that the member is an array.
const Shape kCategory = {{"id", Kind::Int}, {"name", Kind::Text}, {"order", Kind::Int}, {"assessment_series", Kind::Array}};
// One stored answer. A plain answer fills value; a two-sided one leaves value null and fills
// left_value and right_value. Sending {"1": "1", "3": {"left_value": "1", "right_value": "2"}}
// therefore yields two of these objects, filled in different members.
const Shape kUserValue = {{"id", Kind::Int},
                          {"user_id", Kind::Text},
                          {"zafi_user_id", Kind::Int},
                          {"partner_id", Kind::Int},
                          {"assessment_id", Kind::Int},
                          {"value", Kind::TextOrNull},
                          {"left_value", Kind::TextOrNull},
                          {"right_value", Kind::TextOrNull}};
// The member prescribed_execises is spelt as the answer spells it. This shape and the lookups in
// the tests have to match it letter by letter.
const Shape kSegment = {
    {"body_segment_id", Kind::Int}, {"status", Kind::Text}, {"label", Kind::Text}, {"prescribed_execises", Kind::Array}};
// An exercise as prescriptions and /partner_exercises/{id} give it. Inside a workout the same kind
// of data has other member names, such as exercise_video_url for exercise_video, so kExerciseData
// is kept as a shape of its own.
const Shape kPrescribed = {{"id", Kind::Int},
                           {"name", Kind::Text},
                           {"is_bilateral", Kind::Bool},
                           {"recommended_duration", Kind::Int},
                           {"exercise_video", Kind::Text},
                           {"exercise_image", Kind::Text},
                           {"exercise_audio_cue", Kind::Text},
                           {"exercise_audio_name", Kind::Text},
                           {"exercise_cues", Kind::Array}};
// The cue of a prescribed exercise. A cue inside a workout also carries created_at and updated_at,
// which is why kWorkoutCue exists beside this one.
const Shape kPrescriptionCue = {{"id", Kind::Int}, {"exercise_id", Kind::Int}, {"label", Kind::Text}};
const Shape kFlag = {{"body_segment_id", Kind::Int}, {"status", Kind::Text}, {"label", Kind::Text}};
const Shape kEquipment = {{"id", Kind::Int}, {"label", Kind::Text}};
const Shape kTemplate = {
    {"id", Kind::Int},        {"name", Kind::Text},       {"num_exercises", Kind::Int}, {"link_to_image", Kind::Text},
    {"modality", Kind::Text}, {"duration", Kind::Int},    {"area_of_body", Kind::Text}, {"equipment_needed", Kind::Array},
    {"tags", Kind::Array},    {"description", Kind::Text}};
// The two times are text as far as the shape goes; checkWorkout parses them as well.
// workout_template_body is checked separately against kWorkoutBody.
const Shape kWorkout = {{"id", Kind::Int},
                        {"workout_template_body", Kind::Object},
                        {"partner_id", Kind::Int},
                        {"created_at", Kind::Text},
                        {"updated_at", Kind::Text}};
const Shape kWorkoutBody = {{"workout_name", Kind::Text},
                            {"workout_blocks", Kind::Array},
                            {"workout_duration", Kind::Int},
                            {"workout_modality", Kind::Text},
                            {"workout_description", Kind::Text},
                            {"workout_area_of_body", Kind::Text},
                            {"required_equipment_labels", Kind::Array}};
const Shape kBlock = {{"exercises", Kind::Array},
                      {"block_name", Kind::Text},
                      {"number_of_repetitions", Kind::Int},
                      {"block_description", Kind::Text}};
// One exercise entry of a block. exercise_id must equal the id inside exercise_data, and duration
// must be above 0; checkWorkout tests both, as a shape cannot express them.
const Shape kWorkoutExercise = {{"reps", Kind::Int},        {"rest", Kind::Int},           {"sets", Kind::Int},
                                {"duration", Kind::Int},    {"is_amrap", Kind::Bool},      {"is_timed", Kind::Bool},
                                {"exercise_id", Kind::Int}, {"exercise_type", Kind::Text}, {"exercise_data", Kind::Object},
                                {"block_name", Kind::Text}};
const Shape kExerciseData = {{"id", Kind::Int},
                             {"name", Kind::Text},
                             {"is_bilateral", Kind::Bool},
                             {"tags", Kind::Array},
                             {"recommended_duration", Kind::Int},
                             {"exercise_video_url", Kind::Text},
                             {"exercise_image_url", Kind::Text},
                             {"exercise_equipment", Kind::Array},
                             {"exercise_cues", Kind::Array},
                             {"exercise_audio_cue_url", Kind::Text},
                             {"exercise_audio_name_url", Kind::Text}};
const Shape kWorkoutCue = {
    {"id", Kind::Int}, {"exercise_id", Kind::Int}, {"label", Kind::Text}, {"created_at", Kind::Text}, {"updated_at", Kind::Text}};
// The body of a refused request. A workout request that no workout fits is answered differently,
// with status 200 and a third member, a null result; workoutsFromAttributes spells out that shape.
const Shape kFailure = {{"success", Kind::Bool}, {"error_message", Kind::Text}};

// Being built on QVERIFY2, a mismatch returns from the function that uses the macro, so it fits
// functions and lambdas that return void. The do/while makes it one statement, usable as the body
// of a for or an if without braces, and keeps its variable why out of the caller's scope. A shape
// written in place needs parentheses around it, since the preprocessor would split its commas into
// further arguments.
#define CHECK_SHAPE(value, shape)                                                                                                \
    do {                                                                                                                         \
        const QString why = shapeError((value), (shape));                                                                        \
        QVERIFY2(why.isEmpty(), qPrintable(why));                                                                                \
    } while (false)

// Returns a reference into v, so v must outlive its use. A range-for over the array of a temporary
// would read freed memory; that is why the tests first keep an answer in a variable such as list
// or stored and loop over that.
const json::array& arrayOf(const json::value& v)
{
    return v.as_array();
}

// The payload of a resource-client answer: status 200 and exactly {"result": ...}.
json::value resultOf(const Reply& r)
{
    // A mismatch throws, because QVERIFY's bare return does not fit a function that returns a
    // value. The size check refuses extra members, so {"result": [], "success": true} does not
    // pass here, and the exception text carries status and body to show what came instead.
    if (r.status != 200 || !r.json.is_object() || r.json.as_object().size() != 1 || !r.json.as_object().contains("result"))
        throw std::runtime_error("not a result envelope: " + std::to_string(r.status) + " " + r.body);
    return r.json.as_object().at("result");
}

// The payload of a request-client answer: status 200 and exactly {"success": true, "result": ...}.
json::value successOf(const Reply& r)
{
    // if_object gives null for anything but an object, and the null test comes before the uses of
    // o. begin() looks at the first member, so the order counts too: {"result": 1, "success":
    // true} is refused although both members are there.
    const json::object* o = r.json.if_object();
    if (r.status != 200 || !o || o->size() != 2 || o->begin()->key() != "success" || !o->at("success").is_bool() ||
        !o->at("success").as_bool() || !o->contains("result"))
        throw std::runtime_error("not a success envelope: " + std::to_string(r.status) + " " + r.body);
    return o->at("result");
}

// The string test comes first, since as_string on another kind would throw instead of giving
// false. Text that Qt cannot read as an ISO date and time yields an invalid QDateTime.
bool isIsoTime(const json::value& v)
{
    return v.is_string() && QDateTime::fromString(QString::fromStdString(std::string(v.as_string())), Qt::ISODate).isValid();
}

} // namespace

// Drives real backend processes over HTTP. Qt Test runs the private slots in the order declared,
// with initTestCase first and cleanupTestCase last, and calls a slot once per row of the table
// built by its _data partner. Most tests share _server and the data in it, so they keep apart by
// using user ids of their own; tests that need other options, a restart or the whole store to
// themselves start a further process in a temporary folder.
class TestBackend : public QObject {
    Q_OBJECT

private:
    // Declared before _server, so it is destroyed after it: the folder outlasts the process object
    // that was given its path.
    QTemporaryDir _dir;
    std::unique_ptr<BackendProcess> _server;
    std::unique_ptr<Http> _http;
    // The gateway server has a folder of its own, so its store holds nothing from the other tests
    // and trustedUserHeader can count whole tables.
    QTemporaryDir _gatewayDir;
    std::unique_ptr<BackendProcess> _gateway; // started by the first row that needs it

    void checkWorkout(const json::value& workout);

private slots:
    void initTestCase();
    void cleanupTestCase();

    void authentication_data();
    void authentication();
    void generatedKeyIsKeptPrivately();
    void keysFromEnvironment();

    void assessmentsAndDimensions();
    void singleItemsAnswer404();
    void themeOnlyWhenConfigured();
    void answersDriveCompletionFlagsPrescriptionsAndScore();
    void usersAreIsolated();
    void badSubmissionsStoreNothing_data();
    void badSubmissionsStoreNothing();
    void answersSurviveRestart();
    void reliefFlows_data();
    void reliefFlows();
    void reliefRefusals();
    void events();
    void workoutsFromTemplates();
    void workoutsFromAttributes_data();
    void workoutsFromAttributes();
    void mediaWithByteRanges();
    void brokenFixturesRefuseToStart_data();
    void brokenFixturesRefuseToStart();

    void strictBodiesAndQueries_data();
    void strictBodiesAndQueries();
    void pathsOutsideTheApiIgnoreTheirQuery_data();
    void pathsOutsideTheApiIgnoreTheirQuery();
    void batchSizeIsCapped();
    void workoutsAreKeptOncePerInputsAndHeadStoresNothing();
    void generatedWorkoutsAreKeptWithinBounds();
    void eventsHaveASizeCapAndRetention();
    void themeFilesWithNullsRefuseToStart_data();
    void themeFilesWithNullsRefuseToStart();
    void deleteUserErasesOneUser();
    void metricsWithTheirOwnKey();
    void trustedUserHeader_data();
    void trustedUserHeader();
};

void TestBackend::initTestCase()
{
    // A skip here skips the test functions of the whole class, so a machine without the store
    // reports skipped tests rather than failures.
    if (const QString why = BackendProcess::storeUnavailable(); !why.isEmpty())
        QSKIP(qPrintable(why));
    QVERIFY(_dir.isValid());
    _server = std::make_unique<BackendProcess>(_dir.path());
    QVERIFY2(_server->start(), qPrintable(_server->stderrText()));
    // This client is shared by the tests that use _server and sends the key it has by default.
    // Tests that vary the key or send none make an Http of their own, which leaves this one
    // unchanged.
    _http = std::make_unique<Http>(_server->url());
    // The server stores where the tests look (SQLite file or PostgreSQL database).
    QCOMPARE(_http->post("/api/v1/events", json::object{{"user_id", "store-check"}, {"name", "started"}}).status, 200);
    // Written over HTTP and read back with SQL: a count of 1 shows that query() looks into the
    // store the server writes to. Later checks that expect a count of 0 depend on this, as they
    // would pass just as well against a wrong, empty database.
    QCOMPARE(_server->query("SELECT count(*) FROM events e JOIN users u ON u.id = e.user_id WHERE u.external_id = 'store-check'"),
             std::vector<std::string>{"1"});
}

void TestBackend::cleanupTestCase()
{
    // The client goes before the server it talks to. The resets are also fine when initTestCase
    // skipped and the pointers are still null.
    _gateway.reset();
    _http.reset();
    _server.reset();
}

void TestBackend::authentication_data()
{
    // An empty headerName stands for a request without any credentials; authentication() then adds
    // no header. Header name and scheme are spelt in different cases across the rows, because both
    // must match in any case.
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("headerName");
    QTest::addColumn<QString>("headerValue");
    QTest::addColumn<int>("status");

    const QString key1 = QString::fromStdString(BackendProcess::kKey1);
    const QString key2 = QString::fromStdString(BackendProcess::kKey2);
    QTest::newRow("resource GET, first key") << "GET"
                                             << "/api/v1/assessments"
                                             << "Authorization"
                                             << "Apikey " + key1 << 200;
    QTest::newRow("request client, second key, lower-case header") << "GET"
                                                                   << "/api/v1/exercises/equipment"
                                                                   << "authorization"
                                                                   << "Apikey " + key2 << 200;
    QTest::newRow("scheme in any case") << "GET"
                                        << "/api/v1/assessments"
                                        << "AUTHORIZATION"
                                        << "APIKEY " + key1 << 200;
    QTest::newRow("no header") << "GET"
                               << "/api/v1/assessments"
                               << ""
                               << "" << 401;
    QTest::newRow("unknown key") << "GET"
                                 << "/api/v1/assessments"
                                 << "Authorization"
                                 << "Apikey wrong" << 401;
    // One character too many here and a key cut to its first five characters in the next row: both
    // must fail, so a comparison that stops at the shorter length would be noticed.
    QTest::newRow("key with a suffix") << "GET"
                                       << "/api/v1/assessments"
                                       << "Authorization"
                                       << "Apikey " + key1 + "x" << 401;
    QTest::newRow("key prefix only") << "GET"
                                     << "/api/v1/assessments"
                                     << "Authorization"
                                     << "Apikey " + key1.left(5) << 401;
    QTest::newRow("empty key") << "GET"
                               << "/api/v1/assessments"
                               << "Authorization"
                               << "Apikey " << 401;
    QTest::newRow("other scheme") << "GET"
                                  << "/api/v1/assessments"
                                  << "Authorization"
                                  << "Bearer " + key1 << 401;
    // The key itself is right, but it stands without a scheme, which must not be enough.
    QTest::newRow("bare key") << "GET"
                              << "/api/v1/assessments"
                              << "Authorization" << key1 << 401;
    QTest::newRow("POST without key") << "POST"
                                      << "/api/v1/events"
                                      << ""
                                      << "" << 401;
    // Together with the next row this fixes the order of the checks: the key is looked at before
    // the route. A caller without a key gets 401 for a path that does not exist, and so cannot
    // learn which routes there are.
    QTest::newRow("unknown route with key is 404") << "GET"
                                                   << "/api/v1/nothing"
                                                   << "Authorization"
                                                   << "Apikey " + key1 << 404;
    QTest::newRow("unknown route without key is 401") << "GET"
                                                      << "/api/v1/nothing"
                                                      << ""
                                                      << "" << 401;
}

void TestBackend::authentication()
{
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QString, headerName);
    QFETCH(QString, headerValue);
    QFETCH(int, status);

    Http http(_server->url());
    // Without this the client would add its own key, and the rows with a missing or wrong header
    // would not test what they say.
    http.setKey(std::nullopt);
    std::vector<std::pair<std::string, std::string>> headers;
    if (!headerName.isEmpty())
        headers.emplace_back(headerName.toStdString(), headerValue.toStdString());
    // The POST body is a complete event, so a refusal of the POST row comes from the missing key
    // and not from the content.
    const Reply r =
        method == "GET"
            ? http.get(path.toStdString(), {}, headers)
            : http.postRaw(path.toStdString(), R"({"user_id":"auth","name":"x","ref_type":null,"ref_id":null,"properties":null})",
                           "application/json", headers);
    QCOMPARE(r.status, status);
    // rfind with position 0 tests for a prefix, so a parameter such as a charset may follow the
    // type. The check applies to successes and refusals alike.
    QVERIFY2(r.contentType.rfind("application/json", 0) == 0, r.contentType.c_str());
    if (status != 200) {
        CHECK_SHAPE(r.json, kFailure);
        QCOMPARE(r.json.at("success").as_bool(), false);
    }
}

void TestBackend::generatedKeyIsKeptPrivately()
{
    QTemporaryDir dir;
    std::string key;
    {
        // The false makes the process run without keys given by the harness, so the server has to
        // generate one. The block ends this server before another is started on the same folder.
        BackendProcess server(dir.path(), {}, false);
        QVERIFY2(server.start(), qPrintable(server.stderrText()));
        key = server.generatedKey();
        QVERIFY2(key.size() >= 32, key.c_str());
        QCOMPARE(Http(server.url(), key).get("/api/v1/assessments").status, 200);
        QCOMPARE(Http(server.url(), "guess").get("/api/v1/assessments").status, 401);
        // The output is examined after the stop, so that it includes whatever the server printed
        // while shutting down.
        server.stop();
        QVERIFY2(!server.printed().contains(QString::fromStdString(key)), "the key was printed");
    }
    const QFile::Permissions perms = QFile::permissions(dir.path() + "/db.sqlite.apikey");
    // The mask picks the read and write bits of group and others, which must all be clear. The
    // owner's bits are left out, so a file that its owner may only read passes as well.
    QCOMPARE(perms & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());

    BackendProcess again(dir.path(), {}, false);
    QVERIFY(again.start());
    // The key file lies beside the database and is read again: clients set up with the first key
    // keep working after a restart.
    QCOMPARE(again.generatedKey(), key); // the same key on every start with that database
    QCOMPARE(Http(again.url(), key).get("/api/v1/assessments").status, 200);
}

void TestBackend::keysFromEnvironment()
{
    QTemporaryDir dir;
    BackendProcess server(dir.path(), {}, false);
    // The variable holds a comma-separated list. It is set before start(), since a process gets
    // its environment when it is launched.
    server.setEnvironment("ZAFI_BACKEND_API_KEYS", "env-key-one,env-key-two");
    QVERIFY(server.start());
    QVERIFY(server.generatedKey().empty()); // given keys: none is made, none printed
    // The harness reporting no key is one half; the missing file shows that the server did not
    // write one either.
    QVERIFY(!QFile::exists(dir.path() + "/db.sqlite.apikey"));
    QCOMPARE(Http(server.url(), "env-key-two").get("/api/v1/assessments").status, 200);
    // The unsplit list is itself a wrong key. A server that took the variable's text as one single
    // key would answer 200 here and 401 in the line above.
    QCOMPARE(Http(server.url(), "env-key-one,env-key-two").get("/api/v1/assessments").status, 401);
}

void TestBackend::assessmentsAndDimensions()
{
    const json::value list = resultOf(_http->get("/api/v1/assessments"));
    QVERIFY(list.is_array() && !list.as_array().empty());
    std::set<std::string> types;
    // Counts the assessments per series id. It serves twice: to find a series of exactly three,
    // and to check that the series named by the dimensions are in use.
    std::map<std::int64_t, int> seriesSizes;
    bool sidePlaceholder = false, twoSidedWithout = false;
    for (const json::value& a : arrayOf(list)) {
        CHECK_SHAPE(a, kAssessment);
        for (const json::value& v : arrayOf(a.at("available_assessment_values"))) {
            CHECK_SHAPE(v, kAvailableValue);
            QCOMPARE(v.at("assessment_id").as_int64(), a.at("id").as_int64());
        }
        for (const json::value& cue : arrayOf(a.at("cues")))
            QVERIFY(cue.is_string());
        types.insert(std::string(a.at("assessment_type").as_string()));
        if (a.at("assessment_series_id").is_int64())
            ++seriesSizes[a.at("assessment_series_id").as_int64()];
        const std::string question(a.at("assessment_question").as_string());
        // The conditional yields one of the two flags itself, not a copy, and the assignment sets
        // it. Two-sided questions come in two forms, with the placeholder {side} and without, and
        // the test below needs at least one of each among the fixtures.
        if (a.at("is_bilateral").as_bool())
            (question.find("{side}") != std::string::npos ? sidePlaceholder : twoSidedWithout) = true;
        const std::string thumbnail(a.at("assessment_thumbnail").as_string());
        // An empty thumbnail is allowed. A filled one has to be an absolute address under this
        // server's /media/, not the relative path of the fixtures.
        if (!thumbnail.empty())
            QVERIFY2(thumbnail.rfind(_server->url() + "/media/", 0) == 0, thumbnail.c_str());
    }
    // Compared as a whole set: a type missing from the fixtures fails as much as an unexpected
    // one, so the shape checks above have seen each of the four.
    QCOMPARE(types, (std::set<std::string>{"Drop-down", "Video-Slider", "Multiple Choice", "Discrete slider"}));
    QVERIFY(sidePlaceholder && twoSidedWithout);
    QVERIFY(std::any_of(seriesSizes.begin(), seriesSizes.end(), [](const auto& s) { return s.second == 3; }));

    // Media URLs follow the address the client used.
    const Reply viaHost = _http->get("/api/v1/assessments/1", {}, {{"Host", "backend.example:9000"}});
    // rfind limited to position 0 returns 0 for a matching prefix and npos otherwise. The request
    // still goes to the test server; only its Host header names another address, and the media URL
    // has to follow that header.
    QCOMPARE(std::string(resultOf(viaHost).at("assessment_video").as_string()).rfind("http://backend.example:9000/media/", 0),
             0u);

    const json::value dims = resultOf(_http->get("/api/v1/assessments_dimensions"));
    CHECK_SHAPE(dims, (Shape{{"assessment_series", Kind::Array}, {"assessment_categories", Kind::Array}}));
    for (const json::value& s : arrayOf(dims.at("assessment_series"))) {
        CHECK_SHAPE(s, kSerie);
        // A series without any assessment would be an empty group for the client, so each id
        // listed here must have been counted above.
        QVERIFY(seriesSizes.count(s.at("id").as_int64()));
    }
    QVERIFY(!dims.at("assessment_categories").as_array().empty());
    for (const json::value& c : arrayOf(dims.at("assessment_categories"))) {
        CHECK_SHAPE(c, kCategory);
        for (const json::value& s : arrayOf(c.at("assessment_series")))
            CHECK_SHAPE(s, kSerie);
    }

    const json::value one = resultOf(_http->get("/api/v1/assessments/4"));
    CHECK_SHAPE(one, kAssessment);
    QCOMPARE(one.at("id").as_int64(), 4);
}

void TestBackend::singleItemsAnswer404()
{
    // Ids in paths are canonical decimal: "01" names nothing even though 1 exists.
    for (const char* path :
         {"/api/v1/assessments/999", "/api/v1/partner_exercises/999", "/api/v1/workout_templates/999/generate_workout?user_id=u",
          "/api/v1/assessments/01", "/api/v1/partner_exercises/0101"}) {
        // Two kinds of wrong id share the list: numbers that name nothing, and known numbers with
        // a leading zero. The path to generate_workout carries a user, so its 404 is about the
        // template and not about a missing parameter.
        const Reply r = _http->get(path);
        QCOMPARE(r.status, 404);
        CHECK_SHAPE(r.json, kFailure);
    }
    const json::value exercise = resultOf(_http->get("/api/v1/partner_exercises/101"));
    CHECK_SHAPE(exercise, kPrescribed);
    QVERIFY(!exercise.at("exercise_cues").as_array().empty());
    for (const json::value& cue : arrayOf(exercise.at("exercise_cues"))) {
        CHECK_SHAPE(cue, kPrescriptionCue);
        // Each cue names the exercise it belongs to, which must be the one asked for.
        QCOMPARE(cue.at("exercise_id").as_int64(), 101);
    }
}

void TestBackend::themeOnlyWhenConfigured()
{
    // The shared server was started without --theme, so the route exists but has nothing to give.
    const Reply none = _http->get("/api/v1/theme");
    QCOMPARE(none.status, 404);

    QTemporaryDir dir;
    QFile file(dir.path() + "/theme.json");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"colors": {"assessments": "#00FF00", "cta_button_radius": 12.5, "hide_drop_shadow": true},
                  "text_styles": {"title_large": {"size": 20, "weight": 500}}})");
    file.close();
    // A theme is given at start-up through an option, hence a process of its own. The file is
    // closed first, so that its content is on disk when the server reads it.
    BackendProcess themed(dir.path(), {"--theme", file.fileName()});
    QVERIFY2(themed.start(), qPrintable(themed.stderrText()));
    const json::value theme = resultOf(Http(themed.url()).get("/api/v1/theme"));
    QCOMPARE(std::string(theme.at("colors").at("assessments").as_string()), std::string("#00FF00"));
    QCOMPARE(theme.at("text_styles").at("title_large").at("weight").as_int64(), 500);

    // A theme the module could not read is refused at start-up.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"({"colors": {"assessments": "green"}})");
    file.close();
    // The themed server is still running on dir, so the one expected to fail gets a different
    // folder and cannot stumble over the first one's database.
    QTemporaryDir other;
    BackendProcess refused(other.path(), {"--theme", file.fileName()});
    QString error;
    // runToExit waits for a process that is meant to end by itself, and the exit code must be 1.
    // The message has to name the offending member, so that the operator can find it in the file.
    QCOMPARE(refused.runToExit(&error), 1);
    QVERIFY2(error.contains("assessments"), qPrintable(error));
}

void TestBackend::answersDriveCompletionFlagsPrescriptionsAndScore()
{
    // The space in the id makes each read below depend on the query being encoded and decoded
    // correctly.
    const std::string user = "drive user";
    // The lambdas ask the server again on each call, so the same expression gives the state before
    // and after a submission. They also cover both envelopes: values and segments come in the
    // result form, flags and score in the success form.
    const auto values = [&] { return resultOf(_http->get("/api/v1/assessment_values", {{"user_id", user}})); };
    const auto flags = [&] { return successOf(_http->get("/api/v1/body_segments/user_body_flags", {{"user_id", user}})); };
    const auto score = [&] {
        const json::value r = successOf(_http->get("/api/v1/movement_health/score", {{"user_id", user}}));
        // CHECK_SHAPE cannot be used here, since its return has no value and this lambda must give
        // one; a mismatch is thrown instead.
        if (const QString why = shapeError(r, {{"movement_health_score", Kind::IntOrNull}}); !why.isEmpty())
            throw std::runtime_error(why.toStdString());
        return r.at("movement_health_score");
    };
    const auto segments = [&](const std::string& exclude) {
        return resultOf(
            _http->get("/api/v1/body_segments/body_segment_exercises", {{"user_id", user}, {"exclude_all_equipment", exclude}}));
    };

    // A user the server has not seen yet is no error: the lists are empty and the score is null
    // rather than 0, which would read as a very poor result.
    QVERIFY(values().as_array().empty());
    QVERIFY(flags().as_array().empty());
    QVERIFY(score().is_null());
    QVERIFY(segments("true").as_array().empty());

    // Overhead reach 1 (shoulders, thoracic), neck rotation left 1 / right 2, deep squat 1 (hips, knees, ankles).
    const Reply submitted =
        _http->post("/api/v1/assessment_values",
                    submission(user, {{"1", "1"}, {"3", json::object{{"left_value", "1"}, {"right_value", "2"}}}, {"5", "1"}}));
    // One submission with three answers gives three entries: the result counts answers, not
    // submissions.
    QCOMPARE(resultOf(submitted).as_array().size(), 3u);

    const json::value stored = values();
    QCOMPARE(stored.as_array().size(), 3u);
    // Keyed by assessment, so the checks below do not depend on the order in which the server
    // lists the answers.
    std::map<std::int64_t, json::value> byAssessment;
    for (const json::value& v : arrayOf(stored)) {
        CHECK_SHAPE(v, kUserValue);
        QCOMPARE(std::string(v.at("user_id").as_string()), user);
        byAssessment[v.at("assessment_id").as_int64()] = v;
    }
    // The map's operator[] would add a null value for a missing assessment, and as_string would
    // then throw, so an absent answer still fails the test.
    QCOMPARE(std::string(byAssessment[1].at("value").as_string()), std::string("1"));
    QVERIFY(byAssessment[1].at("left_value").is_null());
    QVERIFY(byAssessment[3].at("value").is_null());
    QCOMPARE(std::string(byAssessment[3].at("right_value").as_string()), std::string("2"));

    using Flags = std::vector<std::pair<std::int64_t, std::string>>;
    // Reduces the flags to pairs of segment and status but keeps their order, because the order is
    // part of what is compared.
    const auto flagList = [](const json::value& list) {
        Flags out;
        for (const json::value& f : arrayOf(list))
            out.emplace_back(f.at("body_segment_id").as_int64(), std::string(f.at("status").as_string()));
        return out;
    };
    const json::value flagged = flags();
    for (const json::value& f : arrayOf(flagged))
        CHECK_SHAPE(f, kFlag);
    // Most severe first, then by segment. The neck's findings are RED (left 1) and YELLOW
    // (right 2): it takes the more severe one.
    QCOMPARE(flagList(flagged), (Flags{{1, "RED"}, {2, "RED"}, {3, "RED"}, {5, "RED"}, {7, "RED"}, {6, "YELLOW"}}));
    // (20 + (25 + 60) / 2 + 25) / 3 = 29.2
    QCOMPARE(score().as_int64(), 29);

    // Gives the exercise ids of one segment in the order prescribed. A segment that is not listed
    // at all yields an empty list, the same as one listed without exercises.
    const auto exerciseIds = [](const json::value& list, std::int64_t segment) {
        std::vector<std::int64_t> ids;
        for (const json::value& s : arrayOf(list))
            if (s.at("body_segment_id").as_int64() == segment)
                for (const json::value& e : arrayOf(s.at("prescribed_execises")))
                    ids.push_back(e.at("id").as_int64());
        return ids;
    };
    const json::value all = segments("false");
    for (const json::value& s : arrayOf(all)) {
        CHECK_SHAPE(s, kSegment);
        for (const json::value& e : arrayOf(s.at("prescribed_execises"))) {
            CHECK_SHAPE(e, kPrescribed);
            for (const json::value& cue : arrayOf(e.at("exercise_cues")))
                CHECK_SHAPE(cue, kPrescriptionCue);
        }
    }
    QCOMPARE(exerciseIds(all, 2), (std::vector<std::int64_t>{103, 106})); // 106 needs a foam roller
    // With exclude_all_equipment the exercise that needs a foam roller drops out, while 103, which
    // does without equipment, stays.
    QCOMPARE(exerciseIds(segments("true"), 2), (std::vector<std::int64_t>{103}));

    // A later answer replaces the earlier one: shoulders and thoracic spine are now fine.
    QCOMPARE(_http->post("/api/v1/assessment_values", submission(user, {{"1", "4"}})).status, 200);
    // Still three answers: the new one for assessment 1 took the place of the old one instead of
    // standing beside it. Assessments 3 and 5 were not sent again and keep their answers.
    QCOMPARE(values().as_array().size(), 3u);
    QCOMPARE(score().as_int64(), 56); // (100 + 42.5 + 25) / 3
    // Segments 2 and 3 have turned GREEN and moved behind RED and YELLOW; they stay in the list,
    // since they have been assessed. Their findings came from assessment 1 alone.
    QCOMPARE(flagList(flags()), (Flags{{1, "RED"}, {5, "RED"}, {7, "RED"}, {6, "YELLOW"}, {2, "GREEN"}, {3, "GREEN"}}));
    // A segment that is fine gets no exercises, although it still has a flag.
    QVERIFY(exerciseIds(segments("false"), 2).empty());
}

void TestBackend::usersAreIsolated()
{
    // The second id is made of characters with a meaning in a URL and one beyond ASCII. Were it
    // cut at & or =, the read would miss the stored answer or return another user_id.
    for (const std::string user : {"iso-a", "iso-ä/&=?"}) {
        QCOMPARE(_http->post("/api/v1/assessment_values", submission(user, {{"6", "1"}})).status, 200);
        const json::value own = resultOf(_http->get("/api/v1/assessment_values", {{"user_id", user}}));
        QCOMPARE(own.as_array().size(), 1u);
        QCOMPARE(std::string(own.at(0).at("user_id").as_string()), user);
    }
    // This user has sent nothing, so whatever shows up here would belong to one of the users
    // above.
    for (const char* path : {"/api/v1/assessment_values", "/api/v1/body_segments/body_segment_exercises"})
        QVERIFY(resultOf(_http->get(path, {{"user_id", "iso-b"}})).as_array().empty());
    QVERIFY(successOf(_http->get("/api/v1/body_segments/user_body_flags", {{"user_id", "iso-b"}})).as_array().empty());
    QVERIFY(successOf(_http->get("/api/v1/movement_health/score", {{"user_id", "iso-b"}})).at("movement_health_score").is_null());
    // "iso-a" is not a prefix match of anything else, and every user read needs a user.
    QVERIFY(resultOf(_http->get("/api/v1/assessment_values", {{"user_id", "iso-"}})).as_array().empty());
    // A read without a user is refused. An empty list would hide a caller's mistake, and a list of
    // everybody's answers would break the isolation.
    QCOMPARE(_http->get("/api/v1/assessment_values").status, 400);
}

void TestBackend::badSubmissionsStoreNothing_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<int>("status");
    // Builds a body for the user "bad" around the given answers. The rows that need another body,
    // content type or status are written out below.
    const auto row = [](const char* name, const char* values) {
        QTest::newRow(name) << QString(R"([{"user_id": "bad", "assessment_values": %1}])").arg(values) << "application/json"
                            << 400;
    };
    // Several rows pair a bad answer with the valid "1": "1". Were answers stored one by one until
    // the first bad one, the valid one would remain and the final check would find it.
    row("unknown assessment", R"({"1": "1", "999": "1"})");
    row("not a value of the assessment", R"({"1": "1", "2": "7"})");
    row("seconds not a number", R"({"1": "1", "4": "ten"})");
    row("number instead of text", R"({"1": 1})");
    // Assessment 3 is two-sided and needs both sides. This row and the next two cover the ways in
    // which the form of an answer may not match its assessment.
    row("side missing", R"({"1": "1", "3": {"left_value": "1"}})");
    row("two sides for a one-sided assessment", R"({"1": {"left_value": "1", "right_value": "2"}})");
    row("plain value for a two-sided assessment", R"({"3": "1"})");
    // Ids in a submission follow the same rule as ids in paths: plain decimal digits. If "01" were
    // read as 1, then one assessment could be answered under two names in the same object.
    row("id with a leading zero", R"({"01": "1"})");
    row("id with a sign", R"({"+1": "1"})");
    row("empty values", R"({})");
    QTest::newRow("not an array") << R"({"user_id": "bad", "assessment_values": {"1": "1"}})"
                                  << "application/json" << 400;
    QTest::newRow("not JSON") << "[{"
                              << "application/json" << 400;
    QTest::newRow("no user") << R"([{"assessment_values": {"1": "1"}}])"
                             << "application/json" << 400;
    // The first submission of the batch is correct, so this row shows that a batch is stored as a
    // whole or not at all.
    QTest::newRow("second submission bad")
        << R"([{"user_id": "bad", "assessment_values": {"1": "1"}}, {"user_id": "bad", "assessment_values": {"x": "1"}}])"
        << "application/json" << 400;
    QTest::newRow("not declared JSON") << R"([{"user_id": "bad", "assessment_values": {"1": "1"}}])"
                                       << "text/plain" << 415;
    // A test for the prefix application/json would let this type through; the type has to be
    // compared in full.
    QTest::newRow("a type that only starts like JSON") << R"([{"user_id": "bad", "assessment_values": {"1": "1"}}])"
                                                       << "application/jsonx" << 415;
    QTest::newRow("nested deeper than 32") << QString("[").repeated(40) + QString("]").repeated(40) << "application/json" << 400;
}

void TestBackend::badSubmissionsStoreNothing()
{
    QFETCH(QString, body);
    QFETCH(QString, contentType);
    QFETCH(int, status);
    const Reply r = _http->postRaw("/api/v1/assessment_values", body.toStdString(), contentType.toStdString());
    QCOMPARE(r.status, status);
    CHECK_SHAPE(r.json, kFailure);
    // The rows share this user, so an answer that slipped through in one row also makes the rows
    // after it fail. The first row that fails is the one to look at.
    QVERIFY(resultOf(_http->get("/api/v1/assessment_values", {{"user_id", "bad"}})).as_array().empty());
}

void TestBackend::answersSurviveRestart()
{
    QTemporaryDir dir;
    std::int64_t firstWorkout = 0;
    {
        // The block's end destroys this server, and the one below then opens the same folder. Two
        // servers are not running on it at the same time.
        BackendProcess server(dir.path());
        QVERIFY(server.start());
        Http http(server.url());
        QCOMPARE(http.post("/api/v1/assessment_values",
                           submission("keep", {{"2", json::object{{"left_value", "3"}, {"right_value", "1"}}}}))
                     .status,
                 200);
        firstWorkout =
            successOf(http.get("/api/v1/workout_templates/1/generate_workout", {{"user_id", "keep"}})).at("id").as_int64();
    }
    BackendProcess server(dir.path());
    QVERIFY(server.start());
    Http http(server.url());
    const json::value values = resultOf(http.get("/api/v1/assessment_values", {{"user_id", "keep"}}));
    QCOMPARE(values.as_array().size(), 1u);
    QCOMPARE(std::string(values.at(0).at("left_value").as_string()), std::string("3"));
    // The sides had different values, 3 and 1, but concern one segment, so they make one flag. It
    // is derived from the answer read back from the store.
    QCOMPARE(successOf(http.get("/api/v1/body_segments/user_body_flags", {{"user_id", "keep"}})).as_array().size(), 1u);
    // The comparison is strict. Handing out the first workout's own id would fail it, and so would
    // numbering that began anew after the restart.
    QVERIFY(successOf(http.get("/api/v1/workout_templates/1/generate_workout", {{"user_id", "keep"}})).at("id").as_int64() >
            firstWorkout);
}

void TestBackend::reliefFlows_data()
{
    // Each step: the answers sent so far, then the page expected ("" ends the flow).
    QTest::addColumn<int>("relief");
    // The two lists run in step: entry n of answers is what is added before request n, and entry n
    // of pages is what that request must return. They need the same length, since the loop is
    // driven by pages and indexes answers with the same counter.
    QTest::addColumn<QStringList>("answers"); // "id=value" per step, "-" for none
    QTest::addColumn<QStringList>("pages"); // "Type id" per step, "end" when the flow ends
    // Traced: node 0 without answers gives Assessment 6; 6=1 leads to Prescription 107; the next
    // page is Assessment 6 again; a second 6=1 leads to Prescription 119; then the flow ends. The
    // second answer equals the first, so the node reached, not the answer alone, decides the page.
    QTest::newRow("1: poor toe touch, still poor")
        << 1 << QStringList{"-", "6=1", "-", "6=1", "-"}
        << QStringList{"Assessment 6", "Prescription 107", "Assessment 6", "Prescription 119", "end"};
    QTest::newRow("1: good toe touch, fine after")
        << 1 << QStringList{"-", "6=4", "-", "6=4"} << QStringList{"Assessment 6", "Prescription 108", "Assessment 6", "end"};
    QTest::newRow("1: toes, the short ankle circles")
        << 1 << QStringList{"-", "6=3", "-", "6=3"} << QStringList{"Assessment 6", "Prescription 124", "Assessment 6", "end"};
    // Assessment 3 is answered here with a single plain value. A submission to assessment_values
    // would be refused for that, as it is two-sided there, so the rules for the two requests
    // differ.
    QTest::newRow("2: stiff neck, shoulder fine")
        << 2 << QStringList{"-", "3=1", "-", "2=3"} << QStringList{"Assessment 3", "Prescription 101", "Assessment 2", "end"};
    QTest::newRow("2: free neck shows the infographic")
        << 2 << QStringList{"-", "3=3", "-"} << QStringList{"Assessment 3", "Infographic 1", "end"};
}

void TestBackend::reliefFlows()
{
    QFETCH(int, relief);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, pages);
    const std::string path = "/api/v1/relief/" + std::to_string(relief) + "/next_page";
    // Answers pile up over the flow, and each request carries all of them. A step marked "-" thus
    // sends the earlier answers once more; it does not send an empty object, except at the start.
    json::object collected;
    // Node 0 asks for the first page of a flow. From then on the node_id of one answer is the
    // current_node of the next request, so the client carries the position in the flow.
    std::int64_t node = 0;
    for (int step = 0; step < pages.size(); ++step) {
        if (answers[step] != "-") {
            const QStringList kv = answers[step].split('=');
            collected[kv[0].toStdString()] = kv[1].toStdString();
        }
        const json::value r = resultOf(_http->post(path, json::object{{"current_node", node}, {"assessment_values", collected}}));
        CHECK_SHAPE(r, (Shape{{"node_id", Kind::IntOrNull}, {"page", Kind::ObjectOrNull}}));
        // At the end both members are there and both are null. In the rows "end" is the last
        // entry, so no request follows with a node that was not given.
        if (pages[step] == "end") {
            QVERIFY(r.at("node_id").is_null());
            QVERIFY(r.at("page").is_null());
            continue;
        }
        CHECK_SHAPE(r.at("page"), (Shape{{"type", Kind::Text}, {"id", Kind::Int}}));
        const QString page = QString::fromStdString(std::string(r.at("page").at("type").as_string())) + " " +
                             QString::number(r.at("page").at("id").as_int64());
        QCOMPARE(page, pages[step]);
        node = r.at("node_id").as_int64();
        // A page must not carry node 0, since sending that back would start the flow over again.
        QVERIFY(node != 0);
    }
}

void TestBackend::reliefRefusals()
{
    // An unknown relief is named in the path and gives 404; an unknown node is named in the body
    // and gives 400, as in the next check.
    QCOMPARE(_http->post("/api/v1/relief/99/next_page", json::object{{"current_node", 0}, {"assessment_values", json::object{}}})
                 .status,
             404);
    QCOMPARE(_http->post("/api/v1/relief/1/next_page", json::object{{"current_node", 77}, {"assessment_values", json::object{}}})
                 .status,
             400);
    // Without current_node the request is refused, not taken as the start of the flow; the start
    // has to be asked for with 0.
    QCOMPARE(_http->post("/api/v1/relief/1/next_page", json::object{{"assessment_values", json::object{}}}).status, 400);
    // The answer is the number 1 and not the text "1". Answers are text here, as they are in
    // submissions.
    QCOMPARE(
        _http
            ->post("/api/v1/relief/1/next_page", json::object{{"current_node", 1}, {"assessment_values", json::object{{"6", 1}}}})
            .status,
        400);
}

void TestBackend::events()
{
    // The three optional members are sent as null, and other tests leave them out altogether; both
    // forms are accepted. user_id and name are what an event needs.
    const json::value event = json::object{{"user_id", "eventful"},
                                           {"name", "workout_started"},
                                           {"ref_type", nullptr},
                                           {"ref_id", nullptr},
                                           {"properties", nullptr}};
    const Reply ok = _http->post("/api/v1/events", event);
    QCOMPARE(ok.status, 200);
    QVERIFY(resultOf(ok).at("id").is_int64());
    QCOMPARE(_http->post("/api/v1/events", json::object{{"user_id", "eventful"}}).status, 400);
    // properties may be null or an object, and eventsHaveASizeCapAndRetention sends an object.
    // Plain text is refused.
    QCOMPARE(_http->post("/api/v1/events", json::object{{"user_id", "u"}, {"name", "n"}, {"properties", "text"}}).status, 400);
}

// Checks a generated workout from the outer object down to the single cue, for both ways of
// generating one. A failed check returns from this function alone and the caller goes on, so a
// caller with more to do can ask QTest::currentTestFailed().
void TestBackend::checkWorkout(const json::value& workout)
{
    CHECK_SHAPE(workout, kWorkout);
    QVERIFY(isIsoTime(workout.at("created_at")) && isIsoTime(workout.at("updated_at")));
    const json::value& body = workout.at("workout_template_body");
    CHECK_SHAPE(body, kWorkoutBody);
    // The shape accepts an empty array, but a workout without blocks, or a block without exercises
    // further down, would leave the user with nothing to do.
    QVERIFY(!body.at("workout_blocks").as_array().empty());
    for (const json::value& block : arrayOf(body.at("workout_blocks"))) {
        CHECK_SHAPE(block, kBlock);
        QVERIFY(!block.at("exercises").as_array().empty());
        for (const json::value& e : arrayOf(block.at("exercises"))) {
            CHECK_SHAPE(e, kWorkoutExercise);
            QVERIFY(e.at("duration").as_int64() > 0);
            const json::value& data = e.at("exercise_data");
            CHECK_SHAPE(data, kExerciseData);
            // The entry and the data embedded in it must speak of the same exercise; each would
            // pass its shape check alone even if they were mixed up.
            QCOMPARE(data.at("id").as_int64(), e.at("exercise_id").as_int64());
            for (const json::value& q : arrayOf(data.at("exercise_equipment")))
                CHECK_SHAPE(q, kEquipment);
            for (const json::value& cue : arrayOf(data.at("exercise_cues"))) {
                CHECK_SHAPE(cue, kWorkoutCue);
                QVERIFY(isIsoTime(cue.at("created_at")));
            }
        }
    }
    for (const json::value& label : arrayOf(body.at("required_equipment_labels")))
        QVERIFY(label.is_string());
}

void TestBackend::workoutsFromTemplates()
{
    const json::value equipment = successOf(_http->get("/api/v1/exercises/equipment"));
    QVERIFY(!equipment.as_array().empty());
    for (const json::value& e : arrayOf(equipment))
        CHECK_SHAPE(e, kEquipment);

    const json::value attributes = successOf(_http->get("/api/v1/workout_templates/attributes"));
    CHECK_SHAPE(attributes, (Shape{{"Modality", Kind::Array}, {"Duration", Kind::Array}, {"Area_of_body", Kind::Array}}));
    for (const json::value& d : arrayOf(attributes.at("Duration")))
        QVERIFY(d.is_int64());

    const json::value all = successOf(_http->get("/api/v1/workout_templates/list", {{"user_id", "fit"}}));
    const json::value recommended =
        successOf(_http->get("/api/v1/workout_templates/list", {{"user_id", "fit"}, {"tags", "recommended"}}));
    QVERIFY(!recommended.as_array().empty());
    // The recommended templates must be some but not all of them. With equal sizes the test could
    // not tell a working tags filter from one that is ignored.
    QVERIFY(recommended.as_array().size() < all.as_array().size());
    for (const json::value& t : arrayOf(all)) {
        CHECK_SHAPE(t, kTemplate);
        for (const json::value& id : arrayOf(t.at("equipment_needed")))
            QVERIFY(id.is_int64());
    }
    for (const json::value& t : arrayOf(recommended)) {
        const auto& tags = t.at("tags").as_array();
        // The size alone would also fit a filter on something else, so each template returned is
        // checked for the tag itself.
        QVERIFY(std::find(tags.begin(), tags.end(), json::value("recommended")) != tags.end());
    }
    QCOMPARE(_http->get("/api/v1/workout_templates/list").status, 400); // no user

    // Goes through the templates the server lists instead of fixed ids, so a template added to the
    // fixtures is generated and checked without a change here.
    for (const json::value& t : arrayOf(all)) {
        const std::string path = "/api/v1/workout_templates/" + std::to_string(t.at("id").as_int64()) + "/generate_workout";
        const json::value workout = successOf(_http->get(path, {{"user_id", "fit"}}));
        checkWorkout(workout);
        // checkWorkout cannot end this function by itself. Without this test the loop would go on
        // with the remaining templates after a failure.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(workout.at("workout_template_body").at("workout_name"), t.at("name"));
    }
}

void TestBackend::workoutsFromAttributes_data()
{
    QTest::addColumn<QStringList>("query"); // key=value
    QTest::addColumn<bool>("fits");
    // The meaning depends on fits: for a workout it is the exact area of body, for a refusal a
    // piece of text that the message must contain.
    QTest::addColumn<QString>("expect"); // the area of body, or part of the error message
    QTest::newRow("no equipment") << QStringList{"duration=20", "area_of_body=Lower Body", "modality=Strength"} << true
                                  << "Lower Body";
    // Equipment is sent as one parameter per item, with the id both in the brackets and as the
    // value.
    QTest::newRow("with equipment (brackets)") << QStringList{"duration=30", "area_of_body=Upper Body", "modality=Strength",
                                                              "available_equipment[1]=1", "available_equipment[3]=3"}
                                               << true << "Upper Body";
    // Without an area the workout is expected to cover the "Full Body". Attributes that are left
    // out do not make the request fail.
    QTest::newRow("only a length") << QStringList{"duration=10"} << true << "Full Body";
    // Each of these attributes is known, but no template has the combination. The two rows after
    // this one use values that are not known at all, and there the message has to repeat the
    // value.
    QTest::newRow("nothing fits") << QStringList{"duration=20", "area_of_body=Core", "modality=Cardio"} << false
                                  << "No workout fits";
    QTest::newRow("unknown modality") << QStringList{"modality=Yoga"} << false << "Yoga";
    QTest::newRow("unknown equipment") << QStringList{"available_equipment[42]=42"} << false << "42";
}

void TestBackend::workoutsFromAttributes()
{
    QFETCH(QStringList, query);
    QFETCH(bool, fits);
    QFETCH(QString, expect);
    std::vector<std::pair<std::string, std::string>> params;
    // Split at the first "=": "available_equipment[1]=1" becomes the name "available_equipment[1]"
    // and the value "1". A further "=" would stay in the value.
    for (const QString& kv : query)
        params.emplace_back(kv.section('=', 0, 0).toStdString(), kv.section('=', 1).toStdString());
    params.emplace_back("user_id", "builder");
    const Reply r = _http->get("/api/v1/workout_templates/generate_workout_from_attributes", params);
    if (!fits) {
        // That nothing fits is a regular outcome, told by success being false under status 200,
        // and result is present as null. The 4xx refusals have the two members of kFailure.
        QCOMPARE(r.status, 200);
        CHECK_SHAPE(r.json, (Shape{{"success", Kind::Bool}, {"result", Kind::Null}, {"error_message", Kind::Text}}));
        QCOMPARE(r.json.at("success").as_bool(), false);
        QVERIFY2(QString::fromStdString(std::string(r.json.at("error_message").as_string())).contains(expect), r.body.c_str());
        return;
    }
    const json::value workout = successOf(r);
    checkWorkout(workout);
    const json::value& body = workout.at("workout_template_body");
    QCOMPARE(QString::fromStdString(std::string(body.at("workout_area_of_body").as_string())), expect);
    // Only equipment that was offered is needed.
    std::set<std::string> offered;
    // Collects the ids from the request's own parameters. For rows that offer nothing the set
    // stays empty, so a single exercise that needs equipment fails the loop below.
    for (const auto& [k, v] : params)
        if (k.rfind("available_equipment[", 0) == 0)
            offered.insert(v);
    for (const json::value& block : arrayOf(body.at("workout_blocks")))
        for (const json::value& e : arrayOf(block.at("exercises")))
            for (const json::value& q : arrayOf(e.at("exercise_data").at("exercise_equipment")))
                QVERIFY(offered.count(std::to_string(q.at("id").as_int64())));
}

void TestBackend::mediaWithByteRanges()
{
    // The file is put into the running server's media folder, so it has to be served without a
    // restart. QFile makes no folders, so media must be there already or the open fails.
    QFile clip(_dir.path() + "/media/clip.mp4");
    QVERIFY(clip.open(QIODevice::WriteOnly));
    // 1024 bytes, of which the last 24 differ. The range from 1000 to the end is then exactly the
    // part made of y, and an offset wrong by one would bring in an x or lose a y.
    clip.write(QByteArray(1000, 'x') + QByteArray(24, 'y'));
    clip.close();

    Http anonymous(_server->url());
    anonymous.setKey(std::nullopt); // media are public: video players send no key
    const Reply whole = anonymous.get("/media/clip.mp4");
    QCOMPARE(whole.status, 200);
    QCOMPARE(whole.body.size(), 1024u);
    QCOMPARE(whole.contentType, std::string("video/mp4"));
    const Reply part = anonymous.get("/media/clip.mp4", {}, {{"Range", "bytes=1000-"}});
    QCOMPARE(part.status, 206);
    QCOMPARE(part.body, std::string(24, 'y'));
    // The last position is inclusive, so the 24 bytes from 1000 end at 1023, followed by the full
    // size of 1024.
    QCOMPARE(part.headers.at("Content-Range"), std::string("bytes 1000-1023/1024"));
    QCOMPARE(anonymous.get("/media/missing.mp4").status, 404);
    // A path that climbs out of the media folder is answered like a missing file, which does not
    // tell the caller whether anything lies there.
    QCOMPARE(anonymous.get("/media/../db.sqlite").status, 404);
}

void TestBackend::brokenFixturesRefuseToStart_data()
{
    // Each row damages one place in one fixture: in file, the text from is replaced by to, and the
    // server must then refuse to start with a reason that contains message.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::newRow("misspelt member") << "exercises.json"
                                     << R"("audio_cue":)"
                                     << R"("audio_cues":)"
                                     << "unknown member";
    // The reference is broken from the side of the rules: 906 stands where 106 was, and
    // exercises.json stays as it is. The server therefore has to check the files against each
    // other, not just one by one.
    QTest::newRow("rule names a missing exercise") << "rules.json"
                                                   << "[103, 106]"
                                                   << "[103, 906]"
                                                   << "unknown exercise 906";
    QTest::newRow("relief edge to a missing node") << "relief.json"
                                                   << R"("to": 13)"
                                                   << R"("to": 913)"
                                                   << "unknown node 913";
    QTest::newRow("unknown assessment type") << "assessments.json"
                                             << R"("Drop-down")"
                                             << R"("Dropdown")"
                                             << "Dropdown";
    // The same rule as for requests, applied to the fixtures: a media path with ".." is refused at
    // start-up, before anyone can ask for it.
    QTest::newRow("media path climbing out") << "exercises.json"
                                             << R"("exercises/chin-tucks.mp4")"
                                             << R"("../chin-tucks.mp4")"
                                             << "media path";
}

void TestBackend::brokenFixturesRefuseToStart()
{
    QFETCH(QString, file);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/fixtures");
    for (const QString& name : QDir(ZAFI_BACKEND_FIXTURES).entryList({"*.json"})) {
        QFile in(QString(ZAFI_BACKEND_FIXTURES) + "/" + name);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray text = in.readAll();
        if (name == file) {
            // Guards the row itself. If a fixture is edited and no longer holds the text, nothing
            // would be damaged, and the failure should name that text instead of a server that
            // started as it should.
            QVERIFY2(text.contains(from.toUtf8()), qPrintable(from));
            // Replaces the first occurrence alone, so one defect is tested and the rest of the
            // file stays valid.
            text.replace(text.indexOf(from.toUtf8()), from.toUtf8().size(), to.toUtf8());
        }
        // out is closed at the end of each round by its destructor, so the copies are completely
        // written before the server reads them.
        QFile out(dir.path() + "/fixtures/" + name);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    BackendProcess server(dir.path(), {"--fixtures", dir.path() + "/fixtures"});
    QString error;
    // The intact files were copied along with the damaged one, so the defect is the one reason to
    // refuse, and the message check confirms that it was the one found.
    QCOMPARE(server.runToExit(&error), 1);
    QVERIFY2(error.contains(message), qPrintable(error));
}

void TestBackend::strictBodiesAndQueries_data()
{
    QTest::addColumn<QString>("path"); // with its query
    QTest::addColumn<QByteArray>("body"); // empty: a GET
    QTest::addColumn<QString>("expect"); // part of the error message
    // Left without its closing brace on purpose: the two event rows append one more member and the
    // brace. The bodies in this table are raw text because a JSON object built in code could not
    // hold the same member twice.
    const QByteArray event = R"({"user_id":"strict","name":"n","ref_type":null,"ref_id":null,"properties":null)";
    QTest::newRow("event: a member twice") << "/api/v1/events" << event + R"(,"name":"m"})"
                                           << "twice";
    QTest::newRow("event: an unknown member") << "/api/v1/events" << event + R"(,"nmae":"m"})"
                                              << "unknown member";
    QTest::newRow("submission: a member twice")
        << "/api/v1/assessment_values" << QByteArray(R"([{"user_id":"strict","user_id":"other","assessment_values":{"6":"1"}}])")
        << "twice";
    // The two values for assessment 6 differ. A parser that keeps the first or the last one would
    // store one of them without a word, so the repetition is refused.
    QTest::newRow("submission: an answer twice")
        << "/api/v1/assessment_values" << QByteArray(R"([{"user_id":"strict","assessment_values":{"6":"1","6":"4"}}])")
        << "twice";
    QTest::newRow("submission: an unknown member")
        << "/api/v1/assessment_values" << QByteArray(R"([{"user_id":"strict","assessment_values":{"6":"1"},"extra":1}])")
        << "unknown member";
    QTest::newRow("relief: an unknown member")
        << "/api/v1/relief/1/next_page" << QByteArray(R"({"current_node":0,"assessment_values":{},"node":1})")
        << "unknown member";
    QTest::newRow("relief: a member twice") << "/api/v1/relief/1/next_page"
                                            << QByteArray(R"({"current_node":0,"current_node":1,"assessment_values":{}})")
                                            << "twice";
    // The message has to name the member that is missing. At the start of a flow there are no
    // answers yet, but then an empty object is expected.
    QTest::newRow("relief: no answers") << "/api/v1/relief/1/next_page" << QByteArray(R"({"current_node":0})")
                                        << "assessment_values";
    // The byte FF does not occur in UTF-8 at all. In the next row C3 announces a second byte, and
    // 28 is not one that may follow it.
    QTest::newRow("query: not UTF-8") << "/api/v1/workout_templates/generate_workout_from_attributes?user_id=strict&modality=%FF"
                                      << QByteArray() << "UTF-8";
    QTest::newRow("query: a user id that is not UTF-8") << "/api/v1/assessment_values?user_id=%C3%28" << QByteArray() << "UTF-8";
}

// Refused with 400, a readable (UTF-8) reason, and nothing stored.
void TestBackend::strictBodiesAndQueries()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QString, expect);
    const Reply r = body.isEmpty() ? _http->get(path.toStdString())
                                   : _http->postRaw(path.toStdString(), body.toStdString(), "application/json");
    QCOMPARE(r.status, 400);
    // The refusal must be readable itself: a message that copied the bad bytes from the query
    // would not be valid JSON text.
    CHECK_SHAPE(r.json, kFailure); // parsed as JSON, which holds UTF-8 only
    QVERIFY2(QString::fromStdString(std::string(r.json.at("error_message").as_string())).contains(expect), r.body.c_str());
    // Asked after each row, the reading ones too. The table uses the user "strict" throughout, so
    // one query for answers and one for events cover it.
    QVERIFY(resultOf(_http->get("/api/v1/assessment_values", {{"user_id", "strict"}})).as_array().empty());
    QCOMPARE(_server->query("SELECT count(*) FROM events e JOIN users u ON u.id = e.user_id WHERE u.external_id = 'strict'"),
             std::vector<std::string>{"0"});
}

void TestBackend::pathsOutsideTheApiIgnoreTheirQuery_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("health check") << "/healthz?probe=%FF" << 200;
    QTest::newRow("index page") << "/?x=%C3%28" << 200;
    // 404 is the usual answer for a medium that is not there. With the query read strictly it
    // would be 400, so the status tells the two apart.
    QTest::newRow("media") << "/media/none.mp4?v=%FF" << 404;
}

// Only the API reads a query: a health check (a load balancer's, with whatever it appends), the
// index page and media answer as they would without it.
void TestBackend::pathsOutsideTheApiIgnoreTheirQuery()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QCOMPARE(_http->get(path.toStdString()).status, status);
}

// A batch of answers holds at most 100 submissions: one more is refused whole.
void TestBackend::batchSizeIsCapped()
{
    // The submissions of a batch are identical, and each is valid by itself. A refusal can thus
    // come from their number and from nothing else.
    const auto batch = [](const std::string& user, int count) {
        json::array list;
        for (int i = 0; i < count; ++i)
            list.push_back(json::object{{"user_id", user}, {"assessment_values", json::object{{"6", "1"}}}});
        return list;
    };
    const Reply over = _http->post("/api/v1/assessment_values", batch("batch-over", 101));
    QCOMPARE(over.status, 413);
    CHECK_SHAPE(over.json, kFailure);
    QVERIFY(resultOf(_http->get("/api/v1/assessment_values", {{"user_id", "batch-over"}})).as_array().empty());
    const Reply full = _http->post("/api/v1/assessment_values", batch("batch-full", 100));
    QCOMPARE(full.status, 200);
    // The same answer sent a hundred times gives a hundred entries in the result: the reply
    // follows what was sent, not what differs.
    QCOMPARE(resultOf(full).as_array().size(), 100u);
}

// Generating a workout again for the same inputs hands out the one kept; a HEAD stores nothing.
void TestBackend::workoutsAreKeptOncePerInputsAndHeadStoresNothing()
{
    // Joined to the user, since the shared server also holds workouts that other tests have
    // generated.
    const auto workouts = [this] {
        return _server->query("SELECT count(*) FROM workouts w JOIN users u ON u.id = w.user_id WHERE u.external_id = 'gen'");
    };
    // A list of pairs rather than a map, so the order is fixed; further down the duration is
    // changed through its position, index 1.
    const std::vector<std::pair<std::string, std::string>> attributes{
        {"user_id", "gen"}, {"duration", "20"}, {"area_of_body", "Lower Body"}, {"modality", "Strength"}};
    const std::string fromAttributes = "/api/v1/workout_templates/generate_workout_from_attributes";
    for (const std::string& path : {std::string("/api/v1/workout_templates/1/generate_workout"), fromAttributes}) {
        // The same two requests as the GETs below, so the status 200 shows that they would
        // succeed, and the count of 0 after the loop that HEAD left nothing behind.
        const Reply head = _http->head(path, path == fromAttributes ? attributes : decltype(attributes){{"user_id", "gen"}});
        QCOMPARE(head.status, 200);
    }
    QCOMPARE(workouts(), std::vector<std::string>{"0"});

    std::set<std::int64_t> ids;
    for (int i = 0; i < 3; ++i) {
        ids.insert(
            successOf(_http->get("/api/v1/workout_templates/1/generate_workout", {{"user_id", "gen"}})).at("id").as_int64());
        ids.insert(successOf(_http->get(fromAttributes, attributes)).at("id").as_int64());
    }
    // Six requests, two ids: one for the template and one for the attributes. The count in the
    // store confirms that no further rows were written and left unused.
    QCOMPARE(ids.size(), 2u);
    QCOMPARE(workouts(), std::vector<std::string>{"2"});
    // Other inputs are another workout.
    auto longer = attributes;
    // A longer workout, 30 instead of 20, with the user, area and modality unchanged. One
    // differing input must be enough for a new workout.
    longer[1].second = "30";
    const std::int64_t changed = successOf(_http->get(fromAttributes, longer)).at("id").as_int64();
    QVERIFY(!ids.count(changed));
    QCOMPARE(workouts(), std::vector<std::string>{"3"});
}

// Past either bound a new workout removes the ones handed out longest ago; one handed out again
// counts as used now.
void TestBackend::generatedWorkoutsAreKeptWithinBounds()
{
    QTemporaryDir dir;
    // Small bounds, 3 per user and 5 in all, so that seven workouts are enough to reach both. The
    // server is a separate one because the overall bound counts the workouts of all users.
    BackendProcess server(dir.path(), {"--workouts-per-user", "3", "--workouts-kept", "5"});
    QVERIFY(server.start());
    Http http(server.url());
    const auto generate = [&http](const std::string& user, int minutes) {
        // Only the user and the length are given, so the minutes tell one user's workouts apart.
        // The id is returned as text, the form in which query() gives it.
        const Reply r = http.get("/api/v1/workout_templates/generate_workout_from_attributes",
                                 {{"user_id", user}, {"duration", std::to_string(minutes)}});
        return std::to_string(successOf(r).at("id").as_int64());
    };
    // Listed by id, that is in the order in which they were made. The expected lists below follow
    // this order and not the order of last use.
    const auto kept = [&server] { return server.query("SELECT id FROM workouts ORDER BY id"); };
    const std::string a10 = generate("a", 10), a20 = generate("a", 20), a30 = generate("a", 30);
    // From here the order of use is 20, 30, 10. Without this repeated request the oldest would be
    // 10, and the next step would remove that one instead.
    QCOMPARE(generate("a", 10), a10); // handed out again: now the latest used
    const std::string a40 = generate("a", 40); // a's fourth: the one handed out longest ago (20) goes
    QCOMPARE(kept(), (std::vector<std::string>{a10, a30, a40}));
    const std::string b10 = generate("b", 10), b20 = generate("b", 20);
    // b has three workouts and stays within its own bound, so this is the overall bound at work.
    // a's 30 has gone unused the longest, which shows that the workout removed may belong to
    // another user.
    const std::string b30 = generate("b", 30); // the sixth in all: a's 30 goes
    QCOMPARE(kept(), (std::vector<std::string>{a10, a40, b10, b20, b30}));
    QVERIFY(generate("a", 20) != a20); // asked again after it went: a new one
}

void TestBackend::eventsHaveASizeCapAndRetention()
{
    QTemporaryDir dir;
    // The padding sets the size. The other members add 87 bytes when the event for "old" is
    // written compactly, so a padding of 900 makes 987, below the limit of 1000, while a padding
    // of 1000 is too much by itself.
    const auto event = [](const std::string& user, std::size_t padding) {
        return json::object{{"user_id", user},
                            {"name", "opened"},
                            {"ref_type", nullptr},
                            {"ref_id", nullptr},
                            {"properties", json::object{{"pad", std::string(padding, 'p')}}}};
    };
    {
        BackendProcess server(dir.path(), {"--max-event-bytes", "1000"});
        QVERIFY(server.start());
        Http http(server.url());
        QCOMPARE(http.post("/api/v1/events", event("old", 900)).status, 200);
        const Reply big = http.post("/api/v1/events", event("big", 1000));
        QCOMPARE(big.status, 413);
        CHECK_SHAPE(big.json, kFailure);
        server.stop();
        // The date is moved back in the store, as no request can do that. RETURNING gives one row
        // per event changed, so the size of 1 also shows that the refused event was not stored.
        QCOMPARE(server.query("UPDATE events SET created_at = '2020-01-01T00:00:00Z' RETURNING id").size(), 1u);
    }
    // A second server on the same folder, now with a retention period. The first one ran without
    // that option and was stopped before the event was dated back.
    BackendProcess server(dir.path(), {"--event-retention-days", "30"});
    QVERIFY(server.start());
    QCOMPARE(Http(server.url()).post("/api/v1/events", event("new", 10)).status, 200);
    // By the time the new event has been answered, the old one must be gone. Ordered by id, a
    // survivor would be listed before "new".
    QCOMPARE(server.query("SELECT u.external_id FROM events e JOIN users u ON u.id = e.user_id ORDER BY e.id"),
             std::vector<std::string>{"new"});
}

void TestBackend::themeFilesWithNullsRefuseToStart_data()
{
    // The rows put null at different depths: a single colour or flag, a whole section, a whole
    // style, and one member of a style. A check of the lowest level alone would miss some of them.
    QTest::addColumn<QByteArray>("theme");
    QTest::newRow("a colour that is null") << QByteArray(R"({"colors": {"assessments": null}})");
    QTest::newRow("a flag that is null") << QByteArray(R"({"colors": {"hide_drop_shadow": null}})");
    QTest::newRow("the colours null") << QByteArray(R"({"colors": null})");
    QTest::newRow("a style that is null") << QByteArray(R"({"text_styles": {"display_large": null}})");
    QTest::newRow("a font that is null") << QByteArray(R"({"text_styles": {"display_large": {"font": null}}})");
}

// What the theme answer would carry must fit the contract: no member holds null.
void TestBackend::themeFilesWithNullsRefuseToStart()
{
    QFETCH(QByteArray, theme);
    QTemporaryDir dir;
    QFile file(dir.path() + "/theme.json");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(theme);
    file.close();
    BackendProcess server(dir.path(), {"--theme", file.fileName()});
    QString error;
    QCOMPARE(server.runToExit(&error), 1);
    // The word null must be in the message, so the refusal is about the value and not, for
    // instance, about an unknown member.
    QVERIFY2(error.contains("null"), qPrintable(error));
}

// An operator erases one user's health data while the server runs; nobody else's is touched.
void TestBackend::deleteUserErasesOneUser()
{
    // Both users get the same three things, one answer, one event and one workout. The counts
    // printed for the erased user and those left for the other can then be given exactly.
    for (const std::string user : {"erase-me", "keep-me"}) {
        QCOMPARE(_http->post("/api/v1/assessment_values", submission(user, {{"6", "1"}})).status, 200);
        QCOMPARE(_http->post("/api/v1/events", json::object{{"user_id", user}, {"name", "opened"}}).status, 200);
        QCOMPARE(_http->get("/api/v1/workout_templates/1/generate_workout", {{"user_id", user}}).status, 200);
    }
    QString output;
    // The command runs as a separate call on the store that the server has open. The reads that
    // follow go through the server, so they would show answers it still held in memory.
    QCOMPARE(_server->runCommand({"delete-user", "erase-me"}, &output), 0);
    QVERIFY2(output.contains("1 answers, 1 events, 1 workouts"), qPrintable(output));
    QVERIFY(resultOf(_http->get("/api/v1/assessment_values", {{"user_id", "erase-me"}})).as_array().empty());
    QCOMPARE(resultOf(_http->get("/api/v1/assessment_values", {{"user_id", "keep-me"}})).as_array().size(), 1u);
    // Counts per table with SQL, because events and stored workouts are not listed by any request
    // used here. The table names come from this fixed list.
    for (const char* table : {"assessment_values", "events", "workouts"})
        QCOMPARE(_server->query(std::string("SELECT count(*) FROM ") + table +
                                " t JOIN users u ON u.id = t.user_id WHERE u.external_id = 'keep-me'"),
                 std::vector<std::string>{"1"});
    // The user's own row has to go as well, or the external id would stay behind in the store.
    QCOMPARE(_server->query("SELECT count(*) FROM users WHERE external_id = 'erase-me'"), std::vector<std::string>{"0"});
    // A second run finds nobody and says so with exit code 3, which a script can tell from the 0
    // of a successful erasure.
    QCOMPARE(_server->runCommand({"delete-user", "erase-me"}, &output), 3); // nobody left to erase
}

// /metrics answers only to its own key; routes are counted by pattern, not by the path asked.
void TestBackend::metricsWithTheirOwnKey()
{
    // Without a key configured the route is as good as absent: 404, even though this client sends
    // a valid API key.
    QCOMPARE(_http->get("/metrics").status, 404); // none configured
    QTemporaryDir dir;
    BackendProcess server(dir.path(), {"--metrics-key", "scraper-key"});
    QVERIFY(server.start());
    Http http(server.url());
    // Three requests on one route pattern: two succeed and one gives 404. Below they appear as a
    // count of 2 and a count of 1, split by status, and as 3 in the durations, which are not
    // split.
    QCOMPARE(http.get("/api/v1/assessments/3").status, 200);
    QCOMPARE(http.get("/api/v1/assessments/4").status, 200);
    QCOMPARE(http.get("/api/v1/assessments/999").status, 404);
    QCOMPARE(http.get("/metrics").status, 401); // the API key is not the metrics key
    // The metrics key is sent in the same way as an API key, but it is valid for this route alone.
    const Reply r = Http(server.url(), "scraper-key").get("/metrics");
    QCOMPARE(r.status, 200);
    QVERIFY2(r.contentType.rfind("text/plain; version=0.0.4", 0) == 0, r.contentType.c_str());
    const QString text = QString::fromStdString(r.body);
    // The +Inf bucket holds each request whatever its duration, so it equals the count of 3. The
    // last two names end with a space and no number, because their values depend on the moment.
    for (const char* line : {R"(zafi_backend_requests_total{method="GET",route="/api/v1/assessments/{id}",status="200"} 2)",
                             R"(zafi_backend_requests_total{method="GET",route="/api/v1/assessments/{id}",status="404"} 1)",
                             R"(zafi_backend_request_duration_seconds_count{route="/api/v1/assessments/{id}"} 3)",
                             R"(zafi_backend_request_duration_seconds_bucket{route="/api/v1/assessments/{id}",le="+Inf"} 3)",
                             "zafi_backend_open_connections ", "zafi_backend_db_read_connections "})
        QVERIFY2(text.contains(line), qPrintable(line + QString(" not in:\n") + text));
    // A label for each path asked would add a new time series per id, without limit.
    QVERIFY2(!text.contains("/api/v1/assessments/3"), "a path was used as a label");
}

void TestBackend::trustedUserHeader_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body"); // empty: a GET
    QTest::addColumn<QString>("headerUser"); // empty: no header
    QTest::addColumn<int>("status");
    const QByteArray event = R"({"user_id":"alice","name":"opened"})";
    const QByteArray answers = R"([{"user_id":"alice","assessment_values":{"6":"1"}}])";
    QTest::newRow("read as the gateway's user") << "/api/v1/assessment_values?user_id=alice" << QByteArray() << "alice" << 200;
    // Two refusals are told apart from here on: a header that names someone else gives 403, and a
    // missing header gives 401 in the row after this one.
    QTest::newRow("read another user's") << "/api/v1/assessment_values?user_id=alice" << QByteArray() << "bob" << 403;
    QTest::newRow("no gateway header") << "/api/v1/assessment_values?user_id=alice" << QByteArray() << "" << 401;
    // Assessments belong to no user, yet the header is required for them too: a request that did
    // not come through the gateway is refused whatever it asks for.
    QTest::newRow("content needs the header too") << "/api/v1/assessments" << QByteArray() << "" << 401;
    QTest::newRow("event as the gateway's user") << "/api/v1/events" << event << "alice" << 200;
    QTest::newRow("event for another user") << "/api/v1/events" << event << "bob" << 403;
    // The user is named inside the body here, and not in the query as in the reading rows, so the
    // body has to be compared with the header as well.
    QTest::newRow("answers for another user") << "/api/v1/assessment_values" << answers << "bob" << 403;
}

// Behind a gateway that authenticates users, a request acts for the user in its header only.
void TestBackend::trustedUserHeader()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QString, headerUser);
    QFETCH(int, status);
    // The first row that runs starts the server and the later ones reuse it, so the rows share one
    // store. It lasts until cleanupTestCase.
    if (!_gateway) {
        _gateway =
            std::make_unique<BackendProcess>(_gatewayDir.path(), QStringList{"--trusted-user-header", "X-Authenticated-User"});
        QVERIFY(_gateway->start());
    }
    Http http(_gateway->url());
    std::vector<std::pair<std::string, std::string>> headers;
    if (!headerUser.isEmpty())
        headers.emplace_back("X-Authenticated-User", headerUser.toStdString());
    const Reply r = body.isEmpty() ? http.get(path.toStdString(), {}, headers)
                                   : http.postRaw(path.toStdString(), body.toStdString(), "application/json", headers);
    QCOMPARE(r.status, status);
    // No row answers for alice as anyone else: nothing of hers is stored.
    QCOMPARE(_gateway->query("SELECT count(*) FROM assessment_values"), std::vector<std::string>{"0"});
}

// Supplies main() with a QCoreApplication, as no window system is needed. The moc file is included
// below because a class with Q_OBJECT that is defined in a .cpp file needs its generated code in
// the same translation unit.
QTEST_GUILESS_MAIN(TestBackend)
#include "test_backend.moc"
