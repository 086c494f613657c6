#pragma once
// The dialogue database as authored: actors, items, variables, quests and conversations.
// Loaded from YAML (format in docs/dialogue.md) with the content files' size and UTF-8
// checks, codecs and limits; a database with any fault loads nothing.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentProblem.h"
#include "platform/dialogue/DialogueValue.h"
#include "platform/dialogue/QuestState.h"

namespace cid {

struct DialogueField {
    std::string name;
    DialogueValue value;
    int line = 0;
};

// An actor or an item: a name and its fields.
struct DialogueRecord {
    std::string name;  // items: keyed (spaces turned into underscores)
    std::vector<DialogueField> fields;
    int line = 0;
};

struct DialogueVariable {
    std::string name;  // keyed
    DialogueValue initial;
    int line = 0;
};

struct QuestEntryDef {
    std::string description;
    QuestState initial = QuestState::Unassigned;
    int line = 0;
};

struct QuestDef {
    std::string title;
    QuestState initial = QuestState::Unassigned;
    std::vector<QuestEntryDef> entries;  // entry n is entries[n - 1]
    int line = 0;
};

// A Lua chunk and the file line its first line sits on, for messages.
struct LuaSource {
    std::string code;
    int line = 0;

    bool empty() const { return code.find_first_not_of(" \t\r\n") == std::string::npos; }
};

struct DialogueNode {
    int id = 0;
    std::string speaker;  // actor name
    std::string text;
    LuaSource condition;
    LuaSource script;
    std::vector<int> links;
    // Spoken by the player: offered as a response while its condition holds.
    bool playerResponse = false;
    int line = 0;
};

struct Conversation {
    int id = 0;
    std::string title;
    std::vector<DialogueNode> nodes;  // the first one is the start
    int line = 0;

    const DialogueNode* FindNode(int nodeId) const;
};

class DialogueDatabase {
public:
    std::string file;  // where it came from, for messages
    std::vector<DialogueRecord> actors;
    std::vector<DialogueRecord> items;
    std::vector<DialogueVariable> variables;
    std::vector<QuestDef> quests;
    std::vector<Conversation> conversations;

    // On failure every problem goes to `problems` and the result is empty.
    static std::optional<DialogueDatabase> LoadFile(const std::filesystem::path& path,
                                                    std::vector<ContentProblem>& problems);
    static std::optional<DialogueDatabase> LoadString(std::string_view yaml, std::string_view file,
                                                      std::vector<ContentProblem>& problems);

    const DialogueRecord* FindActor(std::string_view name) const;
    const DialogueRecord* FindItem(std::string_view name) const;        // keyed or not
    const DialogueVariable* FindVariable(std::string_view name) const;  // keyed or not
    const QuestDef* FindQuest(std::string_view title) const;
    const Conversation* FindConversation(std::string_view title) const;
};

}  // namespace cid
