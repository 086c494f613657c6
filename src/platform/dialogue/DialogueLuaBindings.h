#pragma once
// What dialogue content sees in Lua:
//   Variable["Pontos"]                      read and write a variable (spaces or underscores)
//   Actor["Player"]["Display Name"]         read and write an actor's field
//   Item["Senhor_Almofadinhas"].State       read and write an item's field
//   Quest["Bom vizinho"].State              "unassigned", "active", "success" or "failure"
//   Quest["Bom vizinho"].Entry[2]           an entry's state, the same texts
//   Quest["Bom vizinho"].EntryCount         the number of entries
//   addPoints(5), SetName("Cidade") ...     the declared script functions
// Unknown names are errors. Inside a condition every write and every script function call
// is an error.

#include <string>

namespace cid {

class DialogueState;
class LuaSandbox;
class QuestJournal;
class ScriptFunctions;

class DialogueLuaBindings {
public:
    DialogueLuaBindings(DialogueState& state, QuestJournal& quests, ScriptFunctions& functions)
        : state_(state), quests_(quests), functions_(functions) {}
    DialogueLuaBindings(const DialogueLuaBindings&) = delete;
    DialogueLuaBindings& operator=(const DialogueLuaBindings&) = delete;

    // The names of actors, items and quests are those of the state and journal now.
    void Install(LuaSandbox& sandbox);

private:
    struct Access;

    DialogueState& state_;
    QuestJournal& quests_;
    ScriptFunctions& functions_;
    // Reused for keying names, so that a lookup from Lua allocates nothing.
    std::string key_;
};

}  // namespace cid
