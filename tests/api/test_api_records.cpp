// Wire records of the assessments, prescriptions, relief and events resources, the list-side
// assessment records, and the record mechanism's error reporting.

#include "assessments_repository/src/models/assessment_category.h"
#include "assessments_repository/src/models/assessment_info.h"
#include "record_test_support.h"
#include "zafi_api/src/models/assessments/assessment.h"
#include "zafi_api/src/models/assessments/assessment_category.h"
#include "zafi_api/src/models/assessments/assessment_serie.h"
#include "zafi_api/src/models/assessments/assessments_dimensions.h"
#include "zafi_api/src/models/assessments/available_assessment_value.h"
#include "zafi_api/src/models/assessments/user_asssesment_value.h"
#include "zafi_api/src/models/events/user_event.h"
#include "zafi_api/src/models/prescriptions/body_segment_exercise.h"
#include "zafi_api/src/models/prescriptions/exercise_cue.h"
#include "zafi_api/src/models/prescriptions/prescribed_exercise.h"
#include "zafi_api/src/models/relief/page.h"
#include "zafi_api/src/models/relief/relief_response.h"

#include <QDebug>
#include <QSet>
#include <QTest>

using namespace zafi;
using namespace record_test;

namespace {

// Maps the names used in the data tables to the operations of one record type each. The table is
// built on the first call and shared by all rows. A record must be entered here before a row can
// name it; otherwise the row fails at the registry check. The api:: prefix keeps the wire category
// apart from the list-side AssessmentCategory, which is built in code and not read through this
// table.
const Registry& registry()
{
    static const Registry records{
        {"Assessment", opsFor<Assessment>()},
        {"AvailableAssessmentValue", opsFor<AvailableAssessmentValue>()},
        {"UserAssessmentValue", opsFor<UserAssessmentValue>()},
        {"AssessmentSerie", opsFor<AssessmentSerie>()},
        {"api::AssessmentCategory", opsFor<api::AssessmentCategory>()},
        {"AssessmentsDimensions", opsFor<AssessmentsDimensions>()},
        {"BodySegmentExercise", opsFor<BodySegmentExercise>()},
        {"PrescribedExercise", opsFor<PrescribedExercise>()},
        {"api::ExerciseCue", opsFor<api::ExerciseCue>()},
        {"Page", opsFor<Page>()},
        {"ReliefResponse", opsFor<ReliefResponse>()},
        {"UserEvent", opsFor<UserEvent>()},
    };
    return records;
}

// Only the required keys.
const QByteArray kAssessment = R"({"id":6,"partner_id":2,"label":"Shoulder reach","assessment_type":"Video-Slider",)"
                               R"("cues":[],"description":"Reach behind","available_assessment_values":[],"is_bilateral":true})";
// What the writer makes of it: every key, in table order, with the defaults.
const QByteArray kAssessmentWritten =
    R"({"id":6,"partner_id":2,"label":"Shoulder reach","assessment_thumbnail":"","assessment_video":"",)"
    R"("assessment_type":"Video-Slider","assessment_series_id":null,"assessment_category_id":null,"cues":[],)"
    R"("description":"Reach behind","available_assessment_values":[],"is_bilateral":true,"assessment_question":"",)"
    R"("answering_directions":"","sub_assessment_order":0,"primary_assessment_id":null})";
// The middle part of the reader's message for assessment_type, shared by the rows below. The order
// of the names is part of the compared text.
const char* const kAssessmentTypes = R"(one of "Drop-down", "Video-Slider", "Multiple Choice", "Discrete slider")";

// Rows append keys to this text by cutting its closing brace with chopped(1), so the brace must
// stay the last character.
const QByteArray kUserValue = R"({"id":1,"user_id":"u1","zafi_user_id":9,"partner_id":2,"assessment_id":5})";
// Leaves out the duration and the media keys, so that rows can show the defaults the reader fills
// in.
const QByteArray kPrescribed = R"({"id":90,"name":"Hip flexor stretch","is_bilateral":true,"exercise_cues":[]})";

// Joins up to three pieces, literals included: two plain char pointers could not be added with +,
// but as QByteArray parameters they can.
QByteArray str(const QByteArray& prefix, const QByteArray& middle, const QByteArray& suffix = {})
{
    return prefix + middle + suffix;
}

} // namespace

// The three table tests reach records by name through registry(). The other three use concrete
// types, because they need copyWith, the local hasUserData flag, list-side records or the list
// reader.
class TestApiRecords : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read() { runReadRow(registry()); }
    void equality_data();
    void equality() { runEqualityRow(registry()); }
    void debugText_data();
    void debugText() { runDebugTextRow(registry()); }
    void copyWithChangesOnlyTheCopy();
    void listSideRecords();
    void listReaderReportsElementPaths();
};

void TestApiRecords::read_data()
{
    // An ok row without a written text expects the input back in compact form, so its input must
    // already hold every key in the writer's order. Rows that rely on defaults or on another key
    // order give the written text separately. Fixtures are loaded while the table is built, so a
    // missing file ends the whole program rather than one row.
    addReadColumns();

    // Assessment
    ok("assessment/all keys", "Assessment", fixture("assessments.json", 0));
    ok("assessment/required keys only: defaults", "Assessment", kAssessment, kAssessmentWritten);
    // Null does not survive the round trip here: it reads as empty text and is written as "". Keys
    // such as assessment_series_id differ, since they keep null.
    ok("assessment/null thumbnail reads as empty text", "Assessment", edit(kAssessment, "assessment_thumbnail", "null"),
       kAssessmentWritten);
    // has_user_data is among the ignored keys: the record has such a flag, but it is neither read
    // from nor written to the wire.
    ok("assessment/keys in any order, unknown keys ignored", "Assessment",
       R"({"extra":{"x":1},"is_bilateral":true,"available_assessment_values":[],"description":"Reach behind",)"
       R"("cues":[],"assessment_type":"Video-Slider","label":"Shoulder reach","partner_id":2,"id":6,"has_user_data":true})",
       kAssessmentWritten);
    // The fourth type, Video-Slider, is covered by kAssessment itself. The values carry their own
    // quotes because edit() parses them as JSON. As edit() leaves the key in its place, the same
    // edit applied to the written text gives the expected output.
    for (const char* type : {"\"Drop-down\"", "\"Multiple Choice\"", "\"Discrete slider\""})
        ok(qPrintable(QStringLiteral("assessment/type %1").arg(QString::fromLatin1(type))), "Assessment",
           edit(kAssessment, "assessment_type", type), edit(kAssessmentWritten, "assessment_type", type));
    // Type names must match exactly; this row and the next show that neither a dropped hyphen nor
    // a changed capital is forgiven.
    bad("assessment/type without hyphen", "Assessment", edit(kAssessment, "assessment_type", "\"Dropdown\""),
        qPrintable(
            QStringLiteral("assessment_type: expected %1, found the text \"Dropdown\"").arg(QLatin1String(kAssessmentTypes))));
    bad("assessment/type in other case", "Assessment", edit(kAssessment, "assessment_type", "\"Video-slider\""),
        qPrintable(QStringLiteral("assessment_type: expected %1, found the text \"Video-slider\"")
                       .arg(QLatin1String(kAssessmentTypes))));
    // A nullptr makes edit() remove the key. The reader reports that as "no value", which differs
    // from "null" for a key that is present but null.
    bad("assessment/type missing", "Assessment", edit(kAssessment, "assessment_type", nullptr),
        qPrintable(QStringLiteral("assessment_type: expected %1, found no value").arg(QLatin1String(kAssessmentTypes))));
    bad("assessment/cues missing", "Assessment", edit(kAssessment, "cues", nullptr), "cues: expected an array, found no value");
    // Indexes in error paths count from zero, so the second cue is cues[1].
    bad("assessment/cue not a text", "Assessment", edit(kAssessment, "cues", R"(["a",1])"),
        "cues[1]: expected a text, found an integer");
    bad("assessment/id as text", "Assessment", edit(kAssessment, "id", R"("6")"), "id: expected an integer, found a text");
    bad("assessment/id fractional", "Assessment", edit(kAssessment, "id", "6.5"),
        "id: expected an integer, found a fractional number");
    // Refused although the value is whole: the decimal point makes the parser store a double, and
    // the reader goes by the kind of number, not by its value.
    bad("assessment/id with decimal point", "Assessment", edit(kAssessment, "id", "6.0"),
        "id: expected an integer, found a fractional number");
    // This is 2^63, one more than the largest signed 64-bit integer. It still parses as an
    // integer, so the message speaks of the range and not of a fractional number.
    bad("assessment/id beyond 64 bits", "Assessment", edit(kAssessment, "id", "9223372036854775808"),
        "id: expected an integer, found an integer out of the 64-bit range");
    bad("assessment/required null", "Assessment", edit(kAssessment, "label", "null"), "label: expected a text, found null");
    bad("assessment/bool as integer", "Assessment", edit(kAssessment, "is_bilateral", "1"),
        "is_bilateral: expected a truth value, found an integer");
    // Nullable permits null or an absent key, not another type. The same holds for keys with a
    // default, as the next row shows.
    bad("assessment/nullable of wrong type", "Assessment", edit(kAssessment, "assessment_series_id", R"("3")"),
        "assessment_series_id: expected an integer, found a text");
    bad("assessment/optional of wrong type", "Assessment", edit(kAssessment, "sub_assessment_order", "true"),
        "sub_assessment_order: expected an integer, found a truth value");
    // The path names the array, the element and then the key, so a failure deep inside a record
    // can be located from the message alone.
    bad("assessment/nested value incomplete", "Assessment",
        edit(kAssessment, "available_assessment_values", R"([{"id":1,"description":"d","assessment_id":6}])"),
        "available_assessment_values[0].value: expected a text, found no value");
    // The root value has no path, hence the message lacks the usual "key: " prefix.
    bad("assessment/not an object", "Assessment", "[]", "expected an object, found an array");

    ok("available value/image defaults to empty", "AvailableAssessmentValue",
       R"({"id":51,"description":"Heels lift","assessment_id":5,"value":"1"})",
       R"({"id":51,"description":"Heels lift","assessment_id":5,"value":"1","assessment_value_image":""})");
    // Values stay texts even when they look numeric; a JSON number is not converted.
    bad("available value/value as number", "AvailableAssessmentValue",
        R"({"id":51,"description":"Heels lift","assessment_id":5,"value":1})", "value: expected a text, found an integer");

    // All keys are present and in the writer's order, so the text must come back unchanged. The
    // next row leaves the three nullable texts out and gets them written as null.
    ok("user value/all keys", "UserAssessmentValue",
       str(kUserValue.chopped(1), R"(,"value":null,"left_value":"2","right_value":"3"})"));
    ok("user value/nullable texts absent", "UserAssessmentValue", kUserValue,
       str(kUserValue.chopped(1), R"(,"value":null,"left_value":null,"right_value":null})"));
    // edit() parses "1" as JSON, so user_id becomes the number 1 and not a text.
    bad("user value/user id as number", "UserAssessmentValue", edit(kUserValue, "user_id", "1"),
        "user_id: expected a text, found an integer");
    bad("user value/zafi user id missing", "UserAssessmentValue", edit(kUserValue, "zafi_user_id", nullptr),
        "zafi_user_id: expected an integer, found no value");

    // The default is written between name and description: the position comes from the record's
    // own key order, not from the input.
    ok("serie/order defaults to 0", "AssessmentSerie", R"({"id":3,"name":"Lower","description":"d","thumbnail_url":"t"})",
       R"({"id":3,"name":"Lower","order":0,"description":"d","thumbnail_url":"t"})");
    bad("serie/thumbnail required", "AssessmentSerie", R"({"id":3,"name":"Lower","description":"d"})",
        "thumbnail_url: expected a text, found no value");

    ok("wire category/order defaults to 0", "api::AssessmentCategory", R"({"id":2,"name":"Balance","assessment_series":[]})",
       R"({"id":2,"name":"Balance","order":0,"assessment_series":[]})");
    bad("wire category/series required", "api::AssessmentCategory", R"({"id":2,"name":"Balance","order":1})",
        "assessment_series: expected an array, found no value");

    // Series 3 stands both at the top level and inside category 1. Each place holds its own full
    // copy, and both are written.
    ok("dimensions/fixture", "AssessmentsDimensions", fixture("assessments_dimensions.json"),
       R"({"assessment_series":[{"id":3,"name":"Lower body","order":1,"description":"Three tests","thumbnail_url":"https://cdn.example.com/i/s3.png"}],)"
       R"("assessment_categories":[{"id":1,"name":"Mobility","order":2,"assessment_series":[{"id":3,"name":"Lower body","order":1,)"
       R"("description":"Three tests","thumbnail_url":"https://cdn.example.com/i/s3.png"}]},{"id":2,"name":"Balance","order":0,"assessment_series":[]}]})");
    bad("dimensions/categories required", "AssessmentsDimensions", R"({"assessment_series":[]})",
        "assessment_categories: expected an array, found no value");
    // The category and its series both lack order as well, but that key defaults to 0, so the
    // missing thumbnail is what fails. The path runs through both arrays.
    bad("dimensions/nested series incomplete", "AssessmentsDimensions",
        R"({"assessment_series":[],"assessment_categories":[{"id":1,"name":"M","assessment_series":[{"id":3,"name":"L","description":"d"}]}]})",
        "assessment_categories[0].assessment_series[0].thumbnail_url: expected a text, found no value");

    // Prescriptions
    ok("segment/all keys", "BodySegmentExercise", fixture("body_segment_exercises.json", 0));
    ok("segment/no exercises", "BodySegmentExercise", fixture("body_segment_exercises.json", 1));
    // The wire key is spelt prescribed_execises, and the reader accepts just that. The other
    // spelling counts as an unknown key and is ignored, which leaves the required one missing.
    // Changing the key in the record would break reading real responses of this form.
    bad("segment/exercises under the corrected spelling", "BodySegmentExercise",
        R"({"body_segment_id":5,"status":"GREEN","label":"Knees","prescribed_exercises":[]})",
        "prescribed_execises: expected an array, found no value");
    bad("segment/exercise without cues", "BodySegmentExercise",
        str(R"({"body_segment_id":5,"status":"GREEN","label":"Knees","prescribed_execises":[)",
            R"({"id":90,"name":"Hip flexor stretch","is_bilateral":true}]})"),
        "prescribed_execises[0].exercise_cues: expected an array, found no value");

    // The two edits add both keys as null, one after the other. The number becomes 0 and the text
    // becomes "", and the writer puts them into its own key order.
    ok("exercise/nulls read as defaults", "PrescribedExercise",
       edit(edit(kPrescribed, "recommended_duration", "null"), "exercise_video", "null"),
       R"({"id":90,"name":"Hip flexor stretch","is_bilateral":true,"recommended_duration":0,"exercise_video":"",)"
       R"("exercise_image":"","exercise_audio_cue":"","exercise_audio_name":"","exercise_cues":[]})");
    bad("exercise/duration fractional", "PrescribedExercise", edit(kPrescribed, "recommended_duration", "30.5"),
        "recommended_duration: expected an integer, found a fractional number");
    bad("exercise/cue incomplete", "PrescribedExercise", edit(kPrescribed, "exercise_cues", R"([{"id":1,"exercise_id":90}])"),
        "exercise_cues[0].label: expected a text, found no value");
    ok("prescription cue", "api::ExerciseCue", R"({"id":1,"exercise_id":90,"label":"Tuck your pelvis"})");

    // Relief and events
    const QByteArray pageTypes = R"(one of "Assessment", "Prescription", "Infographic")";
    ok("page/infographic", "Page", R"({"type":"Infographic","id":9})");
    ok("page/assessment", "Page", R"({"type":"Assessment","id":12})");
    ok("page/prescription", "Page", R"({"type":"Prescription","id":90})");
    // The text from str() is a temporary, but bad() copies it into the row before the statement
    // ends.
    bad("page/type in lower case", "Page", R"({"type":"assessment","id":12})",
        str("type: expected ", pageTypes, R"(, found the text "assessment")"));
    bad("page/type not a text", "Page", R"({"type":1,"id":12})", str("type: expected ", pageTypes, ", found an integer"));
    ok("relief/node without page", "ReliefResponse", R"({"node_id":4})", R"({"node_id":4,"page":null})");
    ok("relief/node with page", "ReliefResponse", R"({"node_id":4,"page":{"type":"Infographic","id":9}})");
    // Both keys are optional, so an empty object is a valid response and is written with two
    // nulls.
    ok("relief/end of flow", "ReliefResponse", "{}", R"({"node_id":null,"page":null})");
    // Keys of nested objects are joined with a dot, while array elements use brackets.
    bad("relief/page type in lower case", "ReliefResponse", R"({"node_id":4,"page":{"type":"assessment","id":9}})",
        str("page.type: expected ", pageTypes, R"(, found the text "assessment")"));
    bad("relief/page not an object", "ReliefResponse", R"({"node_id":4,"page":"x"})", "page: expected an object, found a text");
    bad("relief/node as text", "ReliefResponse", R"({"node_id":"4"})", "node_id: expected an integer, found a text");
    ok("event/as the module sends it", "UserEvent", R"({"user_id":"u","name":"workout_started"})",
       R"({"user_id":"u","name":"workout_started","ref_type":null,"ref_id":null,"properties":null})");
    // Key b stays ahead of a, so the properties are not sorted. Record equality leaves properties
    // out, so the comparison of the written text is what would notice a lost value. The 2.5 causes
    // no mismatch, because the expected text passes through the same serialiser.
    ok("event/properties keep any JSON", "UserEvent",
       R"({"user_id":"u","name":"n","ref_type":"workout","ref_id":"42","properties":{"b":[1,2.5,"x",null],"a":{"c":true}}})");
    bad("event/properties not an object", "UserEvent", R"({"user_id":"u","name":"n","properties":[]})",
        "properties: expected an object, found an array");
}

void TestApiRecords::equality_data()
{
    // Each row is compared in both directions, and a pair that is equal must also hash alike. The
    // equal column therefore tests the hash too.
    addEqualityColumns();

    const QByteArray full = fixture("assessments.json", 0);
    QTest::newRow("assessment/same") << "Assessment" << full << full << true;
    // Both forms read as empty text, so the records can no longer be told apart.
    QTest::newRow("assessment/absent and null thumbnail")
        << "Assessment" << kAssessment << edit(kAssessment, "assessment_thumbnail", "null") << true;
    QTest::newRow("assessment/cues in other order")
        << "Assessment" << edit(kAssessment, "cues", R"(["a","b"])") << edit(kAssessment, "cues", R"(["b","a"])") << false;
    // kAssessment has no primary_assessment_id, which reads as null. Null and 0 must stay
    // different, as 0 is a value like any other.
    QTest::newRow("assessment/nullable set or not")
        << "Assessment" << kAssessment << edit(kAssessment, "primary_assessment_id", "0") << false;
    // The replacement works on a copy and changes one capital letter. If the fixture ever lost the
    // text "Full depth", nothing would be replaced, both sides would be equal and the row would
    // fail.
    QTest::newRow("assessment/nested value differs")
        << "Assessment" << full << QByteArray(full).replace(R"("Full depth")", R"("Full Depth")") << false;
    // Records that differ in nothing but properties are equal, so a set or hash keyed by UserEvent
    // keeps just one of them. The next row shows that ref_id does count.
    QTest::newRow("event/properties are not compared")
        << "UserEvent" << QByteArray(R"({"user_id":"u","name":"n","properties":{"a":1}})")
        << QByteArray(R"({"user_id":"u","name":"n"})") << true;
    QTest::newRow("event/ref id compared") << "UserEvent" << QByteArray(R"({"user_id":"u","name":"n","ref_id":"1"})")
                                           << QByteArray(R"({"user_id":"u","name":"n"})") << false;
    QTest::newRow("relief/page or none") << "ReliefResponse" << QByteArray(R"({"node_id":4})")
                                         << QByteArray(R"({"node_id":4,"page":{"type":"Infographic","id":9}})") << false;
    QTest::newRow("relief/page type") << "ReliefResponse" << QByteArray(R"({"node_id":4,"page":{"type":"Assessment","id":9}})")
                                      << QByteArray(R"({"node_id":4,"page":{"type":"Infographic","id":9}})") << false;
}

void TestApiRecords::debugText_data()
{
    // The debug text uses the member names, such as nodeId, not the wire keys, and prints an enum
    // as its type and value name.
    addDebugTextColumns();

    QTest::newRow("page") << "Page" << QByteArray(R"({"type":"Infographic","id":9})")
                          << "Page(type: PageType.infographic, id: 9)";
    QTest::newRow("relief, nested") << "ReliefResponse" << QByteArray(R"({"node_id":4,"page":{"type":"Assessment","id":12}})")
                                    << "ReliefResponse(nodeId: 4, page: Page(type: PageType.assessment, id: 12))";
    QTest::newRow("relief, nulls") << "ReliefResponse" << QByteArray("{}") << "ReliefResponse(nodeId: null, page: null)";
    // Texts are printed without quotes, so the text "2" looks like a number here, and an unset
    // value appears as null.
    QTest::newRow("user value") << "UserAssessmentValue" << str(kUserValue.chopped(1), R"(,"left_value":"2","right_value":"3"})")
                                << "UserAssessmentValue(id: 1, userId: u1, zafiUserId: 9, partnerId: 2, assessmentId: 5, "
                                   "value: null, leftValue: 2, rightValue: 3)";
    // An empty text leaves nothing between the colon and the comma. List elements are printed in
    // full inside brackets, and the cue's name appears without its namespace.
    QTest::newRow("exercise with cue list")
        << "PrescribedExercise" << edit(kPrescribed, "exercise_cues", R"([{"id":1,"exercise_id":90,"label":"Tuck"}])")
        << "PrescribedExercise(id: 90, name: Hip flexor stretch, isBilateral: true, recommendedDuration: 0, "
           "exerciseVideo: , exerciseImage: , exerciseAudioCue: , exerciseAudioName: , "
           "exerciseCues: [ExerciseCue(id: 1, exerciseId: 90, label: Tuck)])";
    // Properties are shown as JSON, with quoted keys, unlike the surrounding fields.
    QTest::newRow("event with properties")
        << "UserEvent" << QByteArray(R"({"user_id":"u","name":"n","properties":{"a":[1]}})")
        << R"(UserEvent(userId: u, name: n, refType: null, refId: null, properties: {"a":[1]}))";
    // hasUserData stands between isBilateral and assessmentQuestion although it has no wire key,
    // so this text shows more than toJson() does.
    QTest::newRow("assessment, enum and local field")
        << "Assessment" << kAssessment
        << "Assessment(id: 6, partnerId: 2, label: Shoulder reach, assessmentThumbnail: , assessmentVideo: , "
           "assessmentType: AssessmentType.videoSlider, assessmentSeriesId: null, assessmentCategoryId: null, cues: [], "
           "description: Reach behind, availableAssessmentValues: [], isBilateral: true, hasUserData: false, "
           "assessmentQuestion: , answeringDirections: , subAssessmentOrder: 0, primaryAssessmentId: null)";
}

void TestApiRecords::copyWithChangesOnlyTheCopy()
{
    const Assessment original = Assessment::fromJson(parse(fixture("assessments.json", 0)));
    // The callback receives the copy as a mutable reference, which is how one field of a const
    // record can be changed without touching the original.
    const Assessment marked = original.copyWith([](Assessment& a) { a.hasUserData = true; });
    QVERIFY(!original.hasUserData);
    QVERIFY(marked.hasUserData);
    // The flag takes part in equality, although it is missing from the JSON. Two records with the
    // same wire text can therefore be unequal.
    QVERIFY(marked != original);
    QCOMPARE(marked.copyWith([](Assessment& a) { a.hasUserData = false; }), original);
    // The flag is not part of the wire form.
    QCOMPARE(compact(json::value(marked.toJson())), compact(json::value(original.toJson())));
    QVERIFY(marked.toString().contains(QLatin1String(", hasUserData: true, ")));
    QString logged;
    // The temporary QDebug is destroyed at the end of this statement, so the text is complete
    // before it is compared. QDebug adds a space after each item, which trimmed() removes.
    QDebug(&logged) << marked;
    QCOMPARE(logged.trimmed(), marked.toString());
}

void TestApiRecords::listSideRecords()
{
    const QList<Assessment> series = readJsonList<Assessment>(parse(fixture("assessments.json")));
    // assessmentId is not given and so stays unset: this entry stands for a series, while the one
    // named single below stands for a lone assessment.
    const AssessmentInfo info{.id = 3,
                              .name = QStringLiteral("Lower body"),
                              .order = 1,
                              .description = QStringLiteral("Three tests"),
                              .thumbnailUrl = QStringLiteral("t.png"),
                              .isComplete = true,
                              .serieId = 3,
                              .assessments = series};

    // Equality and hash leave out the series' assessments; every other field counts.
    const AssessmentInfo withoutAssessments = info.copyWith([](AssessmentInfo& i) { i.assessments.clear(); });
    QCOMPARE(withoutAssessments, info);
    // Equal records must hash alike, or QSet would keep both. As equality leaves the assessments
    // out, the hash has to leave them out too.
    QCOMPARE(qHash(withoutAssessments), qHash(info));
    QVERIFY(info.copyWith([](AssessmentInfo& i) { i.isComplete = false; }) != info);
    QVERIFY(info.copyWith([](AssessmentInfo& i) { i.serieId.reset(); }) != info);
    // The number 3 moves from serieId to assessmentId. The records must still differ, so the two
    // ids may not be treated as interchangeable.
    QVERIFY(info.copyWith([](AssessmentInfo& i) {
        i.serieId.reset();
        i.assessmentId = 3;
    }) != info);

    const AssessmentCategory category{.id = 1, .name = QStringLiteral("Mobility"), .order = 2, .assessmentInfos = {info}};
    // The copy lists the same entry twice. The categories must differ by the length of the list
    // alone, since the entries themselves are equal.
    const AssessmentCategory other =
        category.copyWith([](AssessmentCategory& c) { c.assessmentInfos.append(c.assessmentInfos.first()); });
    QVERIFY(other != category);
    // Three values go in, but category is given twice, so two remain. This needs qHash and
    // equality to agree.
    QSet<AssessmentCategory> set{category, other, category};
    QCOMPARE(set.size(), 2);

    const AssessmentInfo single{.id = 5, .name = QStringLiteral("Squat"), .assessmentId = 5};
    // Fields left out of the initialiser show their defaults: order 0, empty texts, isComplete
    // false, serieId null and an empty list.
    QCOMPARE(single.toString(),
             QStringLiteral("AssessmentInfo(id: 5, name: Squat, order: 0, description: , thumbnailUrl: , isComplete: false, "
                            "serieId: null, assessmentId: 5, assessments: [])"));
    // Checking the beginning is enough here; the rest would repeat the entry's fields and the full
    // text of the fixture's assessments.
    QVERIFY(category.toString().startsWith(
        QLatin1String("AssessmentCategory(id: 1, name: Mobility, order: 2, assessmentInfos: [AssessmentInfo(id: 3, ")));
}

void TestApiRecords::listReaderReportsElementPaths()
{
    const QList<Assessment> assessments = readJsonList<Assessment>(parse(fixture("assessments.json")));
    QCOMPARE(assessments.size(), 2);
    QCOMPARE(assessments[0].assessmentType, AssessmentType::discreteSlider);
    QCOMPARE(assessments[1].assessmentThumbnail, QString());
    // The first element must be written exactly as the fixture has it. The second is compared with
    // the writer's own output for it, which leaves room for defaults filled in while reading.
    QCOMPARE(compact(json::value(writeJsonList(assessments))),
             "[" + fixture("assessments.json", 0) + "," +
                 registry()["Assessment"].readAndWrite(parse(fixture("assessments.json", 1))) + "]");

    // The first cue is complete and the second lacks its label, so the failure must name index 1
    // and not the start of the list.
    const json::value cues = parse(R"([{"id":1,"exercise_id":9,"label":"a"},{"id":2,"exercise_id":9}])");
    // A caller can pass the place where the list sits in a larger response. The reader extends
    // that path, so "result" becomes result[1].label.
    const JsonPath result(nullptr, "result");
    try {
        (void)readJsonList<api::ExerciseCue>(cues, &result);
        QFAIL("reading succeeded");
    } catch (const JsonReadError& e) {
        // The parts are checked one by one, then what() is checked as their combination: path,
        // colon, expected part, found part.
        QCOMPARE(e.path(), QStringLiteral("result[1].label"));
        QCOMPARE(e.expected(), QStringLiteral("a text"));
        QCOMPARE(e.found(), QStringLiteral("no value"));
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("result[1].label: expected a text, found no value"));
    }
    // An object in place of the array throws, while an empty array is valid and gives an empty
    // list.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)readJsonList<api::ExerciseCue>(parse("{}")));
    QCOMPARE(readJsonList<api::ExerciseCue>(parse("[]")).size(), 0);
}

QTEST_GUILESS_MAIN(TestApiRecords)
#include "test_api_records.moc"
