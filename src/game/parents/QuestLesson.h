#pragma once
// What a quest teaches, in a sentence for the parents' report.

#include <string>

#include "platform/content/FieldCodecs.h"
#include "platform/core/Fields.h"

namespace cid {

struct QuestLesson {
    std::string quest;
    std::string lesson;

    static void DeclareFields(FieldSet<QuestLesson>& f) {
        f.Add("quest", &QuestLesson::quest).Add("lesson", &QuestLesson::lesson);
    }
};

}  // namespace cid
