#pragma once
#include "zafi_api/src/json/json_record.h"

namespace zafi {

// One selectable answer of a session-builder question (built in code; written, never read).
struct QuestionAnswer {
    qint64 id = 0; // "id", unique within its question
    qint64 questionId = 0; // "question_id", the owning question's id
    QString description; // "description", shown on the answer button
    QString value; // "value", sent to the backend
    bool selected = false; // "selected"

    ZAFI_JSON_WRITER_RECORD(QuestionAnswer)
};

} // namespace zafi
