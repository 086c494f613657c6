#pragma once
// The whole dialogue state as text, for the save file. One value per line, keyed by the
// names authors gave:
//   CidadelaDialogue 1
//   V "Pontos" n 15                               variable: number (n), boolean (b) or text (t)
//   A "Player" "Display Name" t "Ana"             actor field
//   I "Senhor_Almofadinhas" "State" b true        item field
//   Q "Boas vindas " active                       quest state
//   E "Boas vindas " 2 success                    entry state
// Texts are quoted; quote, backslash, control characters and bytes that are not UTF-8
// are escaped (\" \\ \n \r \t \xHH), so any text comes back exactly.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cid {

class DialogueDatabase;
class DialogueState;
class QuestJournal;

enum class SaveApplyMode {
    KeepAllLoaded,    // values the save names are set, every other value stays as it is
    ResetToDatabase,  // every other value returns to the database's initial one
};

class DialogueSaveString {
public:
    static constexpr int kVersion = 1;
    // Far above what the state of a database takes with texts within their limit
    // (DialogueState::kMaxTextBytes), and far below the save file's own limit.
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

    // Nothing (logged) when the text would pass kMaxBytes: no save may hold it.
    static std::optional<std::string> Write(const DialogueState& state, const QuestJournal& quests);
    // A save string comes from a file, so it is outside input: it is read completely
    // before anything changes, and one that is damaged anywhere (or longer than Write
    // makes, or holding a text longer than a value may) changes nothing and is logged.
    // Names the database no longer has are skipped. Never runs Lua.
    static bool Apply(std::string_view text, const DialogueDatabase& database, DialogueState& state,
                      QuestJournal& quests, SaveApplyMode mode);
};

}  // namespace cid
