/*
 * Builds the session builder's questions from the backend's lists and turns the selected answers
 * into a request query. The functions keep no state: toggleAnswer returns a new list after each
 * tap, and the other functions read the selection from the list they are given. Each answer
 * carries its question's id, which ties a tap to its question and decides the query key. For the
 * request, the results of selectedAnswersQuery and selectedEquipmentQuery are joined by
 * workoutFromAttributesQuery.
 */
#include "zafi_components/src/features/workout/domain/session_builder_rules.h"

#include <QCoreApplication>
#include <QStringList>

#include "zafi_components/src/utils/text_helpers.h"

namespace zafi {

namespace {

// `type` and `prompt` are looked up here at run time, so callers mark the literals with
// QT_TRANSLATE_NOOP under the same "SessionBuilder" context; with another context the lookup would
// miss their translations.
WorkoutQuestion question(BuilderQuestion id, const char* type, const char* prompt, const char* icon, bool multipleChoice)
{
    return WorkoutQuestion{.id = qint64(id),
                           .question = QCoreApplication::translate("SessionBuilder", prompt),
                           .answers = {},
                           .expanded = false,
                           .multipleChoice = multipleChoice,
                           .type = QCoreApplication::translate("SessionBuilder", type),
                           .icon = QString::fromUtf8(icon),
                           .answersSelected = {}};
}

QuestionAnswer answer(qint64 id, BuilderQuestion question, QString description, QString value)
{
    return QuestionAnswer{.id = id,
                          .questionId = qint64(question),
                          .description = std::move(description),
                          .value = std::move(value),
                          .selected = false};
}

// Appends the pair unless the key is present, so the first value stays; the list itself would
// accept a repeated key.
void setOnce(http::QueryParameters& query, const QString& key, const QString& value)
{
    for (const auto& [k, v] : std::as_const(query))
        if (k == key)
            return;
    query.append({key, value});
}

} // namespace

QList<WorkoutQuestion> buildWorkoutQuestions(const TemplateAttributes& attributes, const QList<Equipment>& equipment)
{
    WorkoutQuestion time =
        question(BuilderQuestion::time, QT_TRANSLATE_NOOP("SessionBuilder", "Time"),
                 QT_TRANSLATE_NOOP("SessionBuilder", "Select the length of your session:"), "assets/clock_icon.svg", false);
    // The index serves as the answer's id, and the value is the bare number for the backend, while
    // the description is the formatted text for the button.
    for (qsizetype i = 0; i < attributes.duration.size(); ++i) {
        const QString minutes = QString::number(attributes.duration[i]);
        time.answers.append(answer(i, BuilderQuestion::time, minutesShort(attributes.duration[i]), minutes));
    }
    WorkoutQuestion gear =
        question(BuilderQuestion::equipment, QT_TRANSLATE_NOOP("SessionBuilder", "Equipment"),
                 QT_TRANSLATE_NOOP("SessionBuilder", "Select the equipment available to you."), "assets/weight_icon.svg", true);
    // Unlike the other questions, the ids here are the backend's own, because
    // selectedEquipmentQuery sends them. toggleAnswer matches on them too, so two entries with one
    // id would flip together.
    for (const Equipment& e : equipment)
        gear.answers.append(answer(e.id, BuilderQuestion::equipment, e.label, e.label));
    WorkoutQuestion area =
        question(BuilderQuestion::bodyArea, QT_TRANSLATE_NOOP("SessionBuilder", "Body Area"),
                 QT_TRANSLATE_NOOP("SessionBuilder", "Choose what area to work on this session:"), "assets/icon_body.svg", false);
    for (qsizetype i = 0; i < attributes.areaOfBody.size(); ++i)
        area.answers.append(answer(i, BuilderQuestion::bodyArea, attributes.areaOfBody[i], attributes.areaOfBody[i]));
    WorkoutQuestion focus =
        question(BuilderQuestion::focus, QT_TRANSLATE_NOOP("SessionBuilder", "Focus"),
                 QT_TRANSLATE_NOOP("SessionBuilder", "Choose what area to work on this session:"), "assets/type_icon.svg", false);
    for (qsizetype i = 0; i < attributes.modality.size(); ++i)
        focus.answers.append(answer(i, BuilderQuestion::focus, attributes.modality[i], attributes.modality[i]));
    return {time, gear, area, focus};
}

// The `multipleChoice` argument decides, not the question's own field, so the caller has to pass
// the value that belongs to the tapped question.
QList<WorkoutQuestion> toggleAnswer(const QList<WorkoutQuestion>& questions, const QuestionAnswer& tapped, bool multipleChoice)
{
    QList<WorkoutQuestion> next;
    next.reserve(questions.size());
    for (const WorkoutQuestion& q : questions) {
        if (q.id != tapped.questionId) {
            next.append(q);
            continue;
        }
        QList<QuestionAnswer> answers;
        QStringList descriptions;
        for (const QuestionAnswer& a : q.answers) {
            QuestionAnswer changed = a;
            // The tapped answer flips in both modes, so tapping the selected answer of a
            // single-choice question leaves that question with none.
            if (a.id == tapped.id)
                changed.selected = !a.selected;
            else if (!multipleChoice)
                changed.selected = false;
            if (changed.selected)
                descriptions.append(changed.description);
            answers.append(changed);
        }
        // The summary is rebuilt from all selected answers in list order, not in tap order: "Mat"
        // and "Bench" selected give "Mat\nBench", and none gives an empty string, which
        // questionEnabled reads as unanswered. The tapped question also collapses.
        next.append(q.copyWith([&](WorkoutQuestion& w) {
            w.answers = answers;
            w.answersSelected = descriptions.join(QLatin1Char('\n'));
            w.expanded = false;
        }));
    }
    return next;
}

http::QueryParameters selectedAnswersQuery(const QList<WorkoutQuestion>& questions)
{
    http::QueryParameters query;
    for (const WorkoutQuestion& q : questions) {
        for (const QuestionAnswer& a : q.answers) {
            if (!a.selected)
                continue;
            switch (BuilderQuestion(a.questionId)) {
            case BuilderQuestion::time: setOnce(query, QStringLiteral("duration"), a.value); break;
            case BuilderQuestion::bodyArea: setOnce(query, QStringLiteral("area_of_body"), a.value); break;
            case BuilderQuestion::focus: setOnce(query, QStringLiteral("modality"), a.value); break;
            // Equipment can have several selected answers and has a key per item, so
            // selectedEquipmentQuery handles it.
            case BuilderQuestion::equipment: break;
            }
        }
    }
    return query;
}

http::QueryParameters selectedEquipmentQuery(const QList<WorkoutQuestion>& questions)
{
    http::QueryParameters query;
    const auto gear = std::find_if(questions.cbegin(), questions.cend(),
                                   [](const WorkoutQuestion& q) { return q.id == qint64(BuilderQuestion::equipment); });
    if (gear == questions.cend())
        return query;
    // The id stands in both key and value: a selected answer with id 3 gives
    // "available_equipment[3]" = "3", so different items never share a key.
    for (const QuestionAnswer& a : gear->answers)
        if (a.selected)
            query.append({QStringLiteral("available_equipment[%1]").arg(a.id), QString::number(a.id)});
    return query;
}

bool validWorkoutBuildr(const QList<WorkoutQuestion>& questions)
{
    // With four questions, a time, an area, a focus and two pieces of equipment count as 5, and 5
    // >= 4 is valid.
    qsizetype selected = 0;
    for (const WorkoutQuestion& q : questions)
        selected += std::count_if(q.answers.cbegin(), q.answers.cend(), [](const QuestionAnswer& a) { return a.selected; });
    return selected >= questions.size();
}

bool questionEnabled(const QList<WorkoutQuestion>& questions, qsizetype index)
{
    // Index 0 is enabled even for an empty list and a negative index never is. Past this check,
    // index - 1 is at least 0, and the size test below runs before the list is read.
    if (index <= 0)
        return index == 0;
    return index < questions.size() && !questions[index - 1].answersSelected.isEmpty();
}

http::QueryParameters workoutFromAttributesQuery(const http::QueryParameters& selected, const QString& userId,
                                                 const http::QueryParameters& selectedEquipment)
{
    http::QueryParameters query = selected;
    setOnce(query, QStringLiteral("user_id"), userId);
    // Equipment entries are appended without a check for repeated keys. A 30-minute selection for
    // user "7" with item 3 gives duration=30, user_id=7, available_equipment[3]=3, in that order.
    query.append(selectedEquipment);
    return query;
}

} // namespace zafi
