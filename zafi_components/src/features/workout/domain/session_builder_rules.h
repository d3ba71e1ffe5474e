#pragma once
// The session builder's rules: the four questions built from the backend's lists, a tap on an
// answer, the two query maps the answers turn into and the rule that enables "BUILD SESSION".
#include "zafi_api/src/http/http_transport.h"
#include "zafi_components/src/features/workout/domain/equipment.h"
#include "zafi_components/src/features/workout/domain/template_attributes.h"
#include "zafi_components/src/features/workout/domain/workout_question.h"

namespace zafi {

// Ids of the four questions, in their order.
enum class BuilderQuestion : qint64 { time = 0, equipment = 1, bodyArea = 2, focus = 3 };

// "Time", "Equipment", "Body Area", "Focus", each with its answers in the order of the list it
// comes from, nothing selected.
[[nodiscard]] QList<WorkoutQuestion> buildWorkoutQuestions(const TemplateAttributes& attributes,
                                                           const QList<Equipment>& equipment);

// The list after a tap on `answer`: the tapped answer flips; in a single-choice question the
// others are cleared. The question's answersSelected follows.
[[nodiscard]] QList<WorkoutQuestion> toggleAnswer(const QList<WorkoutQuestion>& questions, const QuestionAnswer& answer,
                                                  bool multipleChoice);

// "duration", "area_of_body", "modality" from the selected single-choice answers, each once (the
// first selected answer wins), in the order they are met.
[[nodiscard]] http::QueryParameters selectedAnswersQuery(const QList<WorkoutQuestion>& questions);
// "available_equipment[<id>]" = "<id>" per selected equipment answer of the first equipment
// question, in answer order.
[[nodiscard]] http::QueryParameters selectedEquipmentQuery(const QList<WorkoutQuestion>& questions);

// Valid when at least as many answers are selected as there are questions (answers are counted,
// not answered questions). An empty list is valid.
[[nodiscard]] bool validWorkoutBuildr(const QList<WorkoutQuestion>& questions);

// A tile opens when it is the first or the question before it has an answer.
[[nodiscard]] bool questionEnabled(const QList<WorkoutQuestion>& questions, qsizetype index);

// The query of a built session: `selected`, then "user_id" (unless the key is there already),
// then every equipment entry.
[[nodiscard]] http::QueryParameters workoutFromAttributesQuery(const http::QueryParameters& selected, const QString& userId,
                                                               const http::QueryParameters& selectedEquipment);

} // namespace zafi
