// Workout records and the health-score records of the components library.

#include "record_test_support.h"
#include "zafi_components/src/features/health_score/domain/health_score_answer.h"
#include "zafi_components/src/features/health_score/domain/user_body_flag.h"
#include "zafi_components/src/features/workout/domain/equipment.h"
#include "zafi_components/src/features/workout/domain/exercise_cue.h"
#include "zafi_components/src/features/workout/domain/exercise_data.h"
#include "zafi_components/src/features/workout/domain/question_answer.h"
#include "zafi_components/src/features/workout/domain/template_attributes.h"
#include "zafi_components/src/features/workout/domain/workout.h"
#include "zafi_components/src/features/workout/domain/workout_block.h"
#include "zafi_components/src/features/workout/domain/workout_category.h"
#include "zafi_components/src/features/workout/domain/workout_exercise.h"
#include "zafi_components/src/features/workout/domain/workout_question.h"
#include "zafi_components/src/features/workout/domain/workout_template.h"
#include "zafi_components/src/features/workout/domain/workout_template_body.h"

#include <QTest>

using namespace zafi;
using namespace record_test;

namespace {

// Pairs each record's name with its operations, so the data-driven slots can pick a record by the
// text in a row. A name used in a row has to match an entry here. QuestionAnswer and
// WorkoutQuestion have no entry; builderRecordsWriteTheirKeys checks them directly.
const Registry& registry()
{
    static const Registry records{
        {"Workout", opsFor<Workout>()},
        {"WorkoutTemplateBody", opsFor<WorkoutTemplateBody>()},
        {"WorkoutBlock", opsFor<WorkoutBlock>()},
        {"WorkoutExercise", opsFor<WorkoutExercise>()},
        {"ExerciseData", opsFor<ExerciseData>()},
        {"ExerciseCue", opsFor<ExerciseCue>()},
        {"Equipment", opsFor<Equipment>()},
        {"WorkoutTemplate", opsFor<WorkoutTemplate>()},
        {"WorkoutCategory", opsFor<WorkoutCategory>()},
        {"TemplateAttributes", opsFor<TemplateAttributes>()},
        {"UserBodyFlag", opsFor<UserBodyFlag>()},
        {"HealthScoreAnswer", opsFor<HealthScoreAnswer>()},
    };
    return records;
}

// What an ExerciseData writes when nothing was read into it: zeros, false, empty texts and empty
// lists, with no key left out. Written records are compared as text, so the order of the keys here
// counts.
const QByteArray kExerciseDataDefaults =
    R"({"id":0,"name":"","is_bilateral":false,"tags":[],"recommended_duration":0,"exercise_video_url":"",)"
    R"("exercise_image_url":"","exercise_equipment":[],"exercise_cues":[],"exercise_audio_cue_url":"","exercise_audio_name_url":""})";
// An exercise as it may arrive: exercise_id is a number, exercise_data is empty and block_name is
// absent. Each of these three comes back changed in kExerciseWritten.
const QByteArray kExercise = R"({"reps":10,"rest":15,"sets":2,"duration":40,"is_amrap":false,"is_timed":true,)"
                             R"("exercise_id":17,"exercise_type":"mobility","exercise_data":{}})";
// kExercise after one read and write: the number 17 has become the text "17", the empty
// exercise_data is filled with its defaults, and the absent block_name appears as null. It copies
// kExerciseDataDefaults while being initialised, so it must stay below that constant.
const QByteArray kExerciseWritten = R"({"reps":10,"rest":15,"sets":2,"duration":40,"is_amrap":false,"is_timed":true,)"
                                    R"("exercise_id":"17","exercise_type":"mobility","exercise_data":)" +
                                    kExerciseDataDefaults + R"(,"block_name":null})";
const QByteArray kBody = R"({"workout_name":"W","workout_blocks":[],"workout_duration":20,"workout_modality":"Mobility",)"
                         R"("workout_description":"D","workout_area_of_body":"Hips"})";
// Both date-times are in the form the writer emits, with milliseconds and offset, so this text is
// also its own expected output. They name one instant: 12:00 at +02:00 is 10:00 UTC, which the
// equality rows build on.
const QByteArray kCue = R"({"id":1,"exercise_id":17,"label":"Round your back","created_at":"2023-05-01T10:00:00.000Z",)"
                        R"("updated_at":"2023-05-01T12:00:00.000+02:00"})";
const QByteArray kTemplate = R"({"id":12,"name":"Quick legs","num_exercises":4,"modality":"Strength","duration":15})";

} // namespace

// Qt Test runs the private slots as tests and calls the slot with the _data suffix first to fill
// the rows. read, equality and debugText hand each row to a shared runner together with the
// registry; the remaining slots make their own checks.
class TestDomainRecords : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read() { runReadRow(registry()); }
    void exerciseIdAcceptsNumbersAndTexts_data();
    void exerciseIdAcceptsNumbersAndTexts();
    void equality_data();
    void equality() { runEqualityRow(registry()); }
    void debugText_data();
    void debugText() { runDebugTextRow(registry()); }
    void builderRecordsWriteTheirKeys();
    void exerciseCueLabels();
    void healthScoreOfAnswer();
};

// Rows made by ok() must read and write back as the last text given; with a single text the input
// is already in written form. Rows made by bad() must fail with the message given, which starts
// with the path to the offending value: dots between keys, brackets around list positions.
void TestDomainRecords::read_data()
{
    addReadColumns();
    const QByteArray workout = fixture("workout.json");

    ok("workout/all keys", "Workout", workout);
    // replace() changes the array in place, hence the copy of the fixture. The searched text has
    // to match the fixture character for character; otherwise nothing is replaced, the record
    // reads normally and the row fails.
    bad("workout/duration as text", "Workout",
        QByteArray(workout).replace(R"("workout_duration":20)", R"("workout_duration":"20")"),
        "workout_template_body.workout_duration: expected an integer, found a text");
    bad("workout/deep date-time that does not parse", "Workout",
        QByteArray(workout).replace(R"("updated_at":"2023-05-02T11:30:00.250+02:00")", R"("updated_at":"yesterday")"),
        "workout_template_body.workout_blocks[0].exercises[0].exercise_data.exercise_cues[0].updated_at: "
        R"(expected an ISO-8601 date-time text, found the text "yesterday")");
    // A null pointer makes edit() drop the key, so the reader finds no value at all, which is not
    // the same as a JSON null.
    bad("workout/created_at missing", "Workout", edit(workout, "created_at", nullptr),
        "created_at: expected an ISO-8601 date-time text, found no value");
    bad("workout/body not an object", "Workout", edit(workout, "workout_template_body", "[]"),
        "workout_template_body: expected an object, found an array");

    ok("body/equipment labels default to empty", "WorkoutTemplateBody", kBody,
       kBody.chopped(1) + R"(,"required_equipment_labels":[]})");
    bad("body/equipment label not a text", "WorkoutTemplateBody", edit(kBody, "required_equipment_labels", "[3]"),
        "required_equipment_labels[0]: expected a text, found an integer");
    bad("body/modality required", "WorkoutTemplateBody", edit(kBody, "workout_modality", nullptr),
        "workout_modality: expected a text, found no value");

    const QByteArray blockWritten = R"({"exercises":[],"block_name":"B","number_of_repetitions":2,"block_description":""})";
    ok("block/no exercises, no description", "WorkoutBlock", R"({"block_name":"B","number_of_repetitions":2})", blockWritten);
    ok("block/null description", "WorkoutBlock", R"({"block_name":"B","number_of_repetitions":2,"block_description":null})",
       blockWritten);
    // The reader knows the list by the key "exercises" and passes over "workout_exercises" without
    // failing, so the exercise given here does not reach the record and the written list is empty.
    ok("block/exercises only under \"exercises\"", "WorkoutBlock",
       R"({"workout_exercises":[)" + kExercise + R"(],"block_name":"B","number_of_repetitions":2})", blockWritten);
    ok("block/with exercise", "WorkoutBlock",
       R"({"exercises":[)" + kExercise + R"(],"block_name":"B","number_of_repetitions":2})",
       R"({"exercises":[)" + kExerciseWritten + R"(],"block_name":"B","number_of_repetitions":2,"block_description":""})");
    bad("block/repetitions required", "WorkoutBlock", R"({"block_name":"B"})",
        "number_of_repetitions: expected an integer, found no value");

    ok("exercise/no block name", "WorkoutExercise", kExercise, kExerciseWritten);
    ok("exercise/block name kept", "WorkoutExercise", edit(kExercise, "block_name", R"("Warm up")"),
       edit(kExerciseWritten, "block_name", R"("Warm up")"));
    bad("exercise/bool as text", "WorkoutExercise", edit(kExercise, "is_amrap", R"("false")"),
        "is_amrap: expected a truth value, found a text");
    bad("exercise/data required", "WorkoutExercise", edit(kExercise, "exercise_data", nullptr),
        "exercise_data: expected an object, found no value");
    bad("exercise/block name not a text", "WorkoutExercise", edit(kExercise, "block_name", "1"),
        "block_name: expected a text, found an integer");

    ok("exercise data/empty object", "ExerciseData", "{}", kExerciseDataDefaults);
    ok("exercise data/every value null", "ExerciseData",
       R"({"id":null,"name":null,"is_bilateral":null,"tags":null,"recommended_duration":null,"exercise_video_url":null,)"
       R"("exercise_image_url":null,"exercise_equipment":null,"exercise_cues":null,"exercise_audio_cue_url":null,"exercise_audio_name_url":null})",
       kExerciseDataDefaults);
    // The defaults stand in for missing and null values and not for wrong ones, so a text in place
    // of a list fails.
    bad("exercise data/tags not a list", "ExerciseData", R"({"tags":"a"})", "tags: expected an array, found a text");
    bad("exercise data/equipment incomplete", "ExerciseData", R"({"exercise_equipment":[{"id":1}]})",
        "exercise_equipment[0].label: expected a text, found no value");

    // The writer keeps +02:00 as it was read; turning both times into UTC would change the text
    // and break this row.
    ok("cue/date-times keep their offset", "ExerciseCue", kCue);
    // "10:00:00Z" is read as the same instant and written back as "10:00:00.000Z", which is why
    // kCue is the expected text.
    ok("cue/date-times without milliseconds", "ExerciseCue", edit(kCue, "created_at", R"("2023-05-01T10:00:00Z")"), kCue);
    bad("cue/impossible month", "ExerciseCue", edit(kCue, "created_at", R"("2023-13-01T10:00:00Z")"),
        R"(created_at: expected an ISO-8601 date-time text, found the text "2023-13-01T10:00:00Z")");
    bad("cue/date-time as number", "ExerciseCue", edit(kCue, "updated_at", "1683000000"),
        "updated_at: expected an ISO-8601 date-time text, found an integer");

    // The input puts label first and the output id first: the order comes from the record and not
    // from what was read.
    ok("equipment/written in table order", "Equipment", R"({"label":"Mat","id":3})", R"({"id":3,"label":"Mat"})");
    bad("equipment/id as text", "Equipment", R"({"id":"3","label":"Mat"})", "id: expected an integer, found a text");

    ok("template/all keys", "WorkoutTemplate", fixture("workout_templates.json", 0));
    ok("template/defaults", "WorkoutTemplate", fixture("workout_templates.json", 1),
       R"({"id":12,"name":"Quick legs","num_exercises":4,"link_to_image":"","modality":"Strength","duration":15,)"
       R"("area_of_body":"","equipment_needed":[],"tags":[],"description":""})");
    bad("template/modality required", "WorkoutTemplate", edit(kTemplate, "modality", nullptr),
        "modality: expected a text, found no value");
    bad("template/equipment id fractional", "WorkoutTemplate", edit(kTemplate, "equipment_needed", "[1.5]"),
        "equipment_needed[0]: expected an integer, found a fractional number");

    ok("category/name only", "WorkoutCategory", R"({"name":"Stretch"})",
       R"({"name":"Stretch","tags":[],"workout_templates":[]})");
    ok("category/with templates", "WorkoutCategory",
       R"({"name":"Stretch","tags":["desk"],"workout_templates":[)" + fixture("workout_templates.json", 0) + "]}");
    bad("category/name required", "WorkoutCategory", R"({"tags":["desk"]})", "name: expected a text, found no value");
    bad("category/template incomplete", "WorkoutCategory", R"({"name":"S","workout_templates":[{"id":1}]})",
        "workout_templates[0].name: expected a text, found no value");

    ok("attributes/capitalised keys", "TemplateAttributes",
       R"({"Modality":["Mobility"],"Duration":[10,20],"Area_of_body":["Hips"]})");
    // Key lookup is case-sensitive, so none of the three lower-case keys is found. Modality is the
    // first one missed and the one the message names.
    bad("attributes/lower-case keys", "TemplateAttributes",
        R"({"modality":["Mobility"],"duration":[10],"area_of_body":["Hips"]})", "Modality: expected an array, found no value");
    bad("attributes/duration as text", "TemplateAttributes", R"({"Modality":[],"Duration":["20"],"Area_of_body":[]})",
        "Duration[0]: expected an integer, found a text");

    ok("flag", "UserBodyFlag", R"({"body_segment_id":3,"status":"RED","label":"Knee"})");
    bad("flag/label required", "UserBodyFlag", R"({"body_segment_id":3,"status":"RED"})",
        "label: expected a text, found no value");
    bad("flag/status not a text", "UserBodyFlag", R"({"body_segment_id":3,"status":1,"label":"Knee"})",
        "status: expected a text, found an integer");

    // A result object without a usable score becomes a score of 0, and the absent error message is
    // written as null. The empty object and the null score must both lead here.
    const QByteArray zeroScore = R"({"success":true,"result":{"movement_health_score":0},"error_message":null})";
    ok("score/empty result", "HealthScoreAnswer", R"({"success":true,"result":{}})", zeroScore);
    ok("score/null score", "HealthScoreAnswer", R"({"success":true,"result":{"movement_health_score":null}})", zeroScore);
    // An absent result stays absent and is written as null, not as a score of 0. The difference
    // from an empty result is kept, and an equality row relies on it.
    ok("score/failure with message", "HealthScoreAnswer", R"({"success":false,"error_message":"No user"})",
       R"({"success":false,"result":null,"error_message":"No user"})");
    bad("score/success as text", "HealthScoreAnswer", R"({"success":"true","result":{}})",
        "success: expected a truth value, found a text");
    bad("score/fractional score", "HealthScoreAnswer", R"({"success":true,"result":{"movement_health_score":55.5}})",
        "result.movement_health_score: expected an integer, found a fractional number");
}

// Numbers are cut toward zero if they fit a signed 64-bit integer and refused if they do not. A
// text counts when the whole of it is such an integer and otherwise gives 0. Null, an absent key,
// a truth value and an array make reading fail.
void TestDomainRecords::exerciseIdAcceptsNumbersAndTexts_data()
{
    QTest::addColumn<QByteArray>("id"); // JSON text of "exercise_id"; empty: key absent
    QTest::addColumn<QByteArray>("read"); // JSON text the writer emits; empty: reading fails

    QTest::newRow("integer") << QByteArray("17") << QByteArray(R"("17")");
    QTest::newRow("fraction truncated") << QByteArray("17.9") << QByteArray(R"("17")");
    // Tells truncation from rounding down: flooring -17.9 would give -18.
    QTest::newRow("negative fraction toward zero") << QByteArray("-17.9") << QByteArray(R"("-17")");
    QTest::newRow("exponent") << QByteArray("1.7e1") << QByteArray(R"("17")");
    QTest::newRow("decimal text") << QByteArray(R"("17")") << QByteArray(R"("17")");
    QTest::newRow("signed texts") << QByteArray(R"("-4")") << QByteArray(R"("-4")");
    QTest::newRow("plus sign") << QByteArray(R"("+4")") << QByteArray(R"("4")");
    QTest::newRow("text not a number") << QByteArray(R"("abc")") << QByteArray(R"("0")");
    // The number 17.9 gives 17, but the text "17.5" gives 0, because a text is taken whole or not
    // at all.
    QTest::newRow("text with fraction") << QByteArray(R"("17.5")") << QByteArray(R"("0")");
    QTest::newRow("text with blank") << QByteArray(R"(" 17")") << QByteArray(R"("0")");
    QTest::newRow("empty text") << QByteArray(R"("")") << QByteArray(R"("0")");
    QTest::newRow("text beyond 64 bits") << QByteArray(R"("99999999999999999999")") << QByteArray(R"("0")");
    // A detour through double would turn 2^63 - 1 into 2^63, so the exact digits show that
    // integers are kept as integers.
    QTest::newRow("largest integer") << QByteArray("9223372036854775807") << QByteArray(R"("9223372036854775807")");
    QTest::newRow("number beyond 64 bits") << QByteArray("1e300") << QByteArray();
    // 2^64 - 1 fits an unsigned 64-bit integer but not a signed one, so it fails, where the same
    // kind of overflow in a text gives 0.
    QTest::newRow("integer beyond 64 bits") << QByteArray("18446744073709551615") << QByteArray();
    QTest::newRow("null") << QByteArray("null") << QByteArray();
    QTest::newRow("absent") << QByteArray() << QByteArray();
    QTest::newRow("truth value") << QByteArray("true") << QByteArray();
    QTest::newRow("array") << QByteArray(R"(["17"])") << QByteArray();
}

void TestDomainRecords::exerciseIdAcceptsNumbersAndTexts()
{
    QFETCH(QByteArray, id);
    QFETCH(QByteArray, read);
    const json::value input = parse(edit(kExercise, "exercise_id", id.isEmpty() ? nullptr : id.constData()));
    // An empty read column marks input that must be refused, and the exception type is part of the
    // check. The return is needed because no written text exists to compare.
    if (read.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)WorkoutExercise::fromJson(input));
        return;
    }
    QCOMPARE(QString::fromUtf8(registry()["WorkoutExercise"].readAndWrite(input)),
             QString::fromUtf8(edit(kExerciseWritten, "exercise_id", read.constData())));
}

// Each row names a record, two inputs and whether the records read from them must be equal. The
// comparison is made on what was read, so inputs that differ as text can be equal.
void TestDomainRecords::equality_data()
{
    addEqualityColumns();

    const QByteArray other = edit(kExercise, "duration", "30");
    const QByteArray block = R"({"block_name":"B","number_of_repetitions":2,"exercises":[)";
    QTest::newRow("block/same exercises") << "WorkoutBlock" << block + kExercise + "," + other + "]}"
                                          << block + kExercise + "," + other + "]}" << true;
    QTest::newRow("block/exercises in other order")
        << "WorkoutBlock" << block + kExercise + "," + other + "]}" << block + other + "," + kExercise + "]}" << false;
    QTest::newRow("exercise/id as number or text")
        << "WorkoutExercise" << kExercise << edit(kExercise, "exercise_id", R"("17")") << true;
    QTest::newRow("exercise/no block name or empty one")
        << "WorkoutExercise" << kExercise << edit(kExercise, "block_name", R"("")") << false;
    // 12:00 at +02:00 and 10:00Z are equal because the instant is compared, even though each keeps
    // its own offset when written.
    QTest::newRow("cue/same instant in other offsets")
        << "ExerciseCue" << kCue << edit(kCue, "updated_at", R"("2023-05-01T10:00:00Z")") << true;
    QTest::newRow("cue/other instant") << "ExerciseCue" << kCue << edit(kCue, "updated_at", R"("2023-05-01T10:00:00.001Z")")
                                       << false;
    // "Breathe out" is the label of the second cue of the first exercise, so equality must reach
    // down through blocks, exercises and exercise data to see the change.
    QTest::newRow("workout/deep difference")
        << "Workout" << fixture("workout.json") << fixture("workout.json").replace("Breathe out", "Breathe in") << false;
    QTest::newRow("template/tags in other order")
        << "WorkoutTemplate" << edit(kTemplate, "tags", R"(["a","b"])") << edit(kTemplate, "tags", R"(["b","a"])") << false;
    // score() returns 0 for both, yet the records differ: one has no result and the other has a
    // result with score 0.
    QTest::newRow("score/absent result or empty one")
        << "HealthScoreAnswer" << QByteArray(R"({"success":true})") << QByteArray(R"({"success":true,"result":{}})") << false;
}

// The text uses the member names, such as bodySegmentId, and not the JSON keys. An absent optional
// prints as null and an empty text as nothing after the colon.
void TestDomainRecords::debugText_data()
{
    addDebugTextColumns();

    QTest::newRow("equipment") << "Equipment" << QByteArray(R"({"id":3,"label":"Mat"})") << "Equipment(id: 3, label: Mat)";
    QTest::newRow("flag") << "UserBodyFlag" << QByteArray(R"({"body_segment_id":3,"status":"RED","label":"Knee"})")
                          << "UserBodyFlag(bodySegmentId: 3, status: RED, label: Knee)";
    QTest::newRow("cue") << "ExerciseCue" << kCue
                         << "ExerciseCue(id: 1, exerciseId: 17, label: Round your back, createdAt: 2023-05-01T10:00:00.000Z, "
                            "updatedAt: 2023-05-01T12:00:00.000+02:00)";
    QTest::newRow("exercise, nested and no block name")
        << "WorkoutExercise" << edit(kExercise, "exercise_data", R"({"name":"Cat Cow","tags":["spine","warm-up"]})")
        << "WorkoutExercise(reps: 10, rest: 15, sets: 2, duration: 40, isAmrap: false, isTimed: true, exerciseId: 17, "
           "exerciseType: mobility, exerciseData: ExerciseData(id: 0, name: Cat Cow, isBilateral: false, "
           "tags: [spine, warm-up], recommendedDuration: 0, exerciseVideoUrl: , exerciseImageUrl: , exerciseEquipment: [], "
           "exerciseCues: [], exerciseAudioCueUrl: , exerciseAudioNameUrl: ), blockName: null)";
    QTest::newRow("score")
        << "HealthScoreAnswer" << QByteArray(R"({"success":true,"result":{"movement_health_score":73}})")
        << "HealthScoreAnswer(success: true, result: HealthScoreResult(movementHealthScore: 73), errorMessage: null)";
}

// QuestionAnswer and WorkoutQuestion are built in code and not read from JSON here, so this slot
// checks writing, copyWith and toString directly.
void TestDomainRecords::builderRecordsWriteTheirKeys()
{
    const QuestionAnswer answer{.id = 2, .questionId = 1, .description = QStringLiteral("Mat"), .value = QStringLiteral("3")};
    const WorkoutQuestion question{.id = 1,
                                   .question = QStringLiteral("What do you have?"),
                                   .answers = {answer, answer.copyWith([](QuestionAnswer& a) { a.selected = true; })},
                                   .multipleChoice = true,
                                   .type = QStringLiteral("Equipment"),
                                   .icon = QStringLiteral("assets/icon_equipment.svg"),
                                   .answersSelected = QStringLiteral("Mat")};
    // The word false occurs once, for selected, so replacing it gives the JSON of the selected
    // answer.
    const QByteArray answerJson = R"({"id":2,"question_id":1,"description":"Mat","value":"3","selected":false})";
    QCOMPARE(compact(json::value(answer.toJson())), answerJson);
    QCOMPARE(compact(json::value(question.toJson())),
             R"({"id":1,"question":"What do you have?","answers":[)" + answerJson + "," +
                 QByteArray(answerJson).replace("false", "true") +
                 R"(],"expanded":false,"multiple_choice":true,"type":"Equipment","icon":"assets/icon_equipment.svg",)"
                 R"("answers_selected":"Mat"})");

    // copyWith passes a copy to the function. The list has to be copied along, or clearing the
    // flag here would also change question.
    const WorkoutQuestion toggled = question.copyWith([](WorkoutQuestion& q) { q.answers[1].selected = false; });
    QVERIFY(toggled != question);
    QVERIFY(question.answers[1].selected); // the original keeps its list
    QCOMPARE(toggled.answers[1], answer);
    QVERIFY(question.toString().startsWith(
        QLatin1String("WorkoutQuestion(id: 1, question: What do you have?, answers: [QuestionAnswer(id: 2, questionId: 1, ")));
}

void TestDomainRecords::exerciseCueLabels()
{
    const Workout workout = Workout::fromJson(parse(fixture("workout.json")));
    // data refers into workout, so workout must outlive it; calling fromJson inside this
    // expression would leave the reference dangling.
    const ExerciseData& data = workout.workoutTemplateBody.workoutBlocks[0].workoutExercises[0].exerciseData;
    QCOMPARE(data.getExerciseCues(), (QList<QString>{QStringLiteral("Round your back"), QStringLiteral("Breathe out")}));
    QCOMPARE(ExerciseData{}.getExerciseCues(), QList<QString>());
}

void TestDomainRecords::healthScoreOfAnswer()
{
    QCOMPARE(HealthScoreAnswer::fromJson(parse(R"({"success":true,"result":{}})")).score(), qint64(0));
    QCOMPARE(HealthScoreAnswer::fromJson(parse(R"({"success":true})")).score(), qint64(0));
    QCOMPARE(HealthScoreAnswer::fromJson(parse(R"({"success":true,"result":{"movement_health_score":73}})")).score(), qint64(73));
    // A failed answer reads without an exception; callers see the failure through success and
    // errorMessage.
    const HealthScoreAnswer failed = HealthScoreAnswer::fromJson(parse(R"({"success":false,"error_message":"No user"})"));
    QVERIFY(!failed.success);
    QCOMPARE(failed.errorMessage, std::optional<QString>(QStringLiteral("No user")));
}

// Runs the slots with a QCoreApplication and no GUI. The moc output is included below because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDomainRecords)
#include "test_domain_records.moc"
