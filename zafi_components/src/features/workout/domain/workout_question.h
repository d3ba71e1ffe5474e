#pragma once
#include "zafi_api/src/json/json_record.h"
#include "zafi_components/src/features/workout/domain/question_answer.h"

namespace zafi {

// One question of the session builder (built in code; written, never read).
struct WorkoutQuestion {
    qint64 id = 0; // "id", 0 to 3
    QString question; // "question", the prompt of the opened tile
    QList<QuestionAnswer> answers; // "answers"
    bool expanded = false; // "expanded"
    bool multipleChoice = false; // "multiple_choice"
    QString type; // "type", the tile title
    QString icon; // "icon", asset path of the tile icon
    QString answersSelected; // "answers_selected", selected descriptions joined by "\n"

    ZAFI_JSON_WRITER_RECORD(WorkoutQuestion)
};

} // namespace zafi
