/*
 * Converts quest states to their texts and back; reading goes through ToString, so the two
 * directions cannot drift apart. The match is exact: "Active" gives nullopt.
 */
#include "platform/dialogue/QuestState.h"

namespace cid {

std::string_view ToString(QuestState state) {
    switch (state) {
        case QuestState::Unassigned: return "unassigned";
        case QuestState::Active: return "active";
        case QuestState::Success: return "success";
        case QuestState::Failure: return "failure";
    }
    // Reached just by a value outside the enumerators, such as one cast from an integer.
    return "unassigned";
}

std::optional<QuestState> QuestStateFromText(std::string_view text) {
    for (QuestState s : {QuestState::Unassigned, QuestState::Active, QuestState::Success, QuestState::Failure})
        if (text == ToString(s)) return s;
    return std::nullopt;
}

}  // namespace cid
