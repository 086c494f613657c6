#pragma once

#include <optional>
#include <string_view>

namespace cid {

enum class QuestState { Unassigned, Active, Success, Failure };

// "unassigned", "active", "success", "failure": the texts content and the minigames use.
std::string_view ToString(QuestState state);
std::optional<QuestState> QuestStateFromText(std::string_view text);

}  // namespace cid
