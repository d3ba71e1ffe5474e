/*
 * Maps a question and its nested answers to JSON for writing only. The interface state, expanded
 * and answersSelected, is part of the record, so what toggleAnswer changes shows in the output;
 * the answers follow the table of QuestionAnswer.
 */
#include "zafi_components/src/features/workout/domain/workout_question.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = WorkoutQuestion;
constexpr auto kSchema =
    record("WorkoutQuestion", required("id", &R::id, "id"), required("question", &R::question, "question"),
           required("answers", &R::answers, "answers"), required("expanded", &R::expanded, "expanded"),
           required("multipleChoice", &R::multipleChoice, "multiple_choice"), required("type", &R::type, "type"),
           required("icon", &R::icon, "icon"), required("answersSelected", &R::answersSelected, "answers_selected"));
} // namespace
ZAFI_DEFINE_JSON_WRITER_RECORD(WorkoutQuestion, kSchema)
} // namespace zafi
