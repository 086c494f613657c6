#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/content/EnumNames.h"

namespace cid {

enum class QuestState { Unassigned, Active, Success, Failure };

// Content files write quest states with the same texts as dialogue content.
template <>
struct EnumNames<QuestState> {
    static constexpr std::array names{"unassigned", "active", "success", "failure"};
};

// "unassigned", "active", "success", "failure": the texts content and the minigames use.
std::string_view ToString(QuestState state);
std::optional<QuestState> QuestStateFromText(std::string_view text);

}  // namespace cid
