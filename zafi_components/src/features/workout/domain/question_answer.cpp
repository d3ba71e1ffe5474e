/*
 * Gives an answer its JSON form through the writer variant of the record macro, which has to pair
 * with ZAFI_JSON_WRITER_RECORD in the struct.
 */
#include "zafi_components/src/features/workout/domain/question_answer.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = QuestionAnswer;
constexpr auto kSchema =
    record("QuestionAnswer", required("id", &R::id, "id"), required("questionId", &R::questionId, "question_id"),
           required("description", &R::description, "description"), required("value", &R::value, "value"),
           required("selected", &R::selected, "selected"));
} // namespace
ZAFI_DEFINE_JSON_WRITER_RECORD(QuestionAnswer, kSchema)
} // namespace zafi
