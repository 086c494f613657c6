/*
 * Checks dialogue content without the game running and collects what it finds as ContentProblem
 * records, so one pass can report many faults. Apart from QuestTitles, which compares titles
 * directly, the public functions put a Checker over the database and a local list, hand it names
 * and Lua chunks, and return the list. A chunk goes through stages: it must compile, then its
 * globals are looked up in the database, and only if nothing was reported for it is it run once in
 * a throwaway DialogueSystem. Text variables and the links of conversations are checked by free
 * functions that report through the same Checker.
 */
#include "platform/dialogue/DialogueValidator.h"

#include <charconv>
#include <chrono>
#include <functional>
#include <memory>
#include <deque>
#include <set>

#include <fmt/format.h>

#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/DialogueText.h"
#include "platform/dialogue/LuaSandbox.h"
#include "platform/dialogue/LuaSourceScanner.h"
#include "platform/dialogue/QuestCondition.h"
#include "platform/dialogue/ScriptFunctions.h"
#include "platform/dialogue/ScriptedAction.h"

namespace cid {
namespace {

// "condition:3: message" from the compiler: the chunk line, so the file line can be told.
int CompilerLine(const std::string& message) {
    const std::size_t colon = message.find(':');
    if (colon == std::string::npos) return 1;
    int line = 1;
    std::from_chars(message.data() + colon + 1, message.data() + message.size(), line);
    return line;
}

bool HasField(const DialogueRecord& record, std::string_view field) {
    for (const DialogueField& f : record.fields)
        if (f.name == field) return true;
    return false;
}

// Writes the use as Lua would index it: the global Variable with the key Nome becomes
// Variable["Nome"].
std::string Describe(const LuaGlobalUse& use) {
    std::string text = use.name;
    for (const std::string& key : use.keys) text += fmt::format("[\"{}\"]", key);
    return text;
}

// A script function that does nothing, of each declared kind, for trying chunks out.
ScriptOperation NoOperation(ScriptArgs args) {
    // Each alternative has the signature its declared kind calls for. ThreeNumbers leaves the
    // switch for the return below, so the function returns a value on every path.
    switch (args) {
        case ScriptArgs::None: return std::function<void()>([] {});
        case ScriptArgs::Number: return std::function<void(double)>([](double) {});
        case ScriptArgs::Text: return std::function<void(const std::string&)>([](const std::string&) {});
        case ScriptArgs::ThreeNumbers: break;
    }
    return std::function<void(double, double, double)>([](double, double, double) {});
}

// Keeps references to the database and to the problem list, so both must outlive it. The list is
// shared with the caller, who returns it after the checks.
class Checker {
public:
    Checker(const DialogueDatabase& db, std::vector<ContentProblem>& problems) : db_(db), problems_(problems) {}

    // `source.line` is the file line on which the chunk begins; the lines the compiler and the
    // scanner give count from 1 inside the chunk. An empty chunk is valid and reports nothing.
    void Chunk(const LuaSource& source, bool condition, std::string_view file) {
        if (source.empty()) return;
        const ChunkKind kind = condition ? ChunkKind::Condition : ChunkKind::Script;
        if (auto error = LuaSandbox::CompileError(source.code, kind)) {
            Add(file, source.line + CompilerLine(*error) - 1, fmt::format("does not compile: {}", *error));
            return;
        }
        // The list may already hold problems of earlier chunks, so its size now is what tells
        // whether this chunk adds one.
        const std::size_t before = problems_.size();
        for (const LuaGlobalUse& use : LuaSourceScanner::Globals(source.code))
            Use(use, condition, file, source.line + use.line - 1);
        if (!condition)
            for (const LuaGlobalUse& use : LuaSourceScanner::SelfJoins(source.code))
                Warn(file, source.line + use.line - 1,
                     fmt::format("{} is joined to itself: each run makes the text longer, until it passes the {} "
                                 "bytes a dialogue value may hold and the script fails",
                                 Describe(use), DialogueState::kMaxTextBytes));
        // Warnings sit in the same list, so a script that only got the self-join warning is not
        // run either.
        if (problems_.size() == before) TryOut(source, kind, file);
    }

    void Add(std::string_view file, int line, std::string message) {
        problems_.push_back({std::string(file), line, std::move(message)});
    }
    // Differs from Add only in the last value, which marks the record as a warning.
    void Warn(std::string_view file, int line, std::string message) {
        problems_.push_back({std::string(file), line, std::move(message), true});
    }

    void Quest(std::string_view title, std::string_view file, int line) {
        if (!db_.FindQuest(title)) Add(file, line, fmt::format("unknown quest '{}'", title));
    }

    // An entry of a known quest (an unknown one is reported by Quest).
    void Entry(std::string_view title, long long entry, std::string_view file, int line) {
        // Entries are numbered from 1: with 3 entries, 1 to 3 pass while 0 and 4 are reported. The
        // size is cast to a signed type so that a negative entry compares correctly.
        const QuestDef* quest = db_.FindQuest(title);
        if (quest && (entry < 1 || entry > static_cast<long long>(quest->entries.size())))
            Add(file, line, fmt::format("quest '{}' has no entry {} (it has {})", title, entry, quest->entries.size()));
    }

private:
    // Judges one global by its name: first the declared script functions, then the database
    // tables, then the sandbox's builtins. Only keys the scanner recorded can be judged; where
    // `key` gives nullptr the matching check is skipped.
    void Use(const LuaGlobalUse& use, bool condition, std::string_view file, int line) {
        const std::string& name = use.name;
        const auto key = [&](std::size_t i) -> const std::string* {
            return i < use.keys.size() ? &use.keys[i] : nullptr;
        };
        if (ScriptFunctions::IndexOf(name) >= 0) {
            if (condition) Add(file, line, fmt::format("a condition cannot call {}", name));
        } else if (name == "Variable") {
            if (key(0) && !db_.FindVariable(*key(0))) Add(file, line, fmt::format("unknown variable '{}'", *key(0)));
        } else if (name == "Actor" || name == "Item") {
            const bool item = name == "Item";
            // With no recorded key there is no record to look up, as when a script uses the whole
            // table or a key it computes.
            if (!key(0)) return;
            const DialogueRecord* record = item ? db_.FindItem(*key(0)) : db_.FindActor(*key(0));
            if (!record)
                Add(file, line, fmt::format("unknown {} '{}'", item ? "item" : "actor", *key(0)));
            else if (key(1) && !HasField(*record, *key(1)))
                Add(file, line,
                    fmt::format("unknown field '{}' of {} '{}'", *key(1), item ? "item" : "actor", *key(0)));
        } else if (name == "Quest") {
            if (!key(0)) return;
            // An unknown title is reported here once; the entry check below stays silent for it,
            // while the field name is still judged.
            Quest(*key(0), file, line);
            if (key(1) && *key(1) != "State" && *key(1) != "Entry" && *key(1) != "EntryCount")
                Add(file, line, fmt::format("a quest has State, Entry and EntryCount, not '{}'", *key(1)));
            // The entry number is checked only when the scanner found one.
            if (key(1) && *key(1) == "Entry" && use.index) Entry(*key(0), *use.index, file, line);
        } else if (!LuaSandbox::IsBuiltinGlobal(name)) {
            Add(file, line, fmt::format("unknown global '{}'", name));
        }
    }

    // Runs the chunk once on the database's initial state, in a service of its own with
    // the script functions doing nothing: a chunk that runs over its budget there would
    // stop (and its effect be lost) in the game too.
    void TryOut(const LuaSource& source, ChunkKind kind, std::string_view file) {
        // The service takes shared ownership of a database, but the Checker has only a reference,
        // so it copies the database at the first trial and reuses that copy for later chunks.
        if (!copy_) copy_ = std::make_shared<const DialogueDatabase>(db_);
        // A new service for each chunk keeps the changes one script makes from reaching the next
        // trial.
        DialogueSystem system(copy_);
        // Every declared function is bound, so a script can call them during the trial with no
        // effect.
        for (const ScriptFunctionDecl& decl : ScriptFunctions::Declared())
            system.Functions().Bind(decl.name, NoOperation(decl.args));
        LuaSandbox& lua = system.Lua();
        lua.SetQuiet(true);
        const auto start = LuaSandbox::Clock::now();
        if (kind == ChunkKind::Condition)
            lua.EvaluateCondition(source.code, file);
        else
            lua.RunScript(source.code, file);
        // Only a stop over budget counts. The condition's result and other failures while running
        // are not reported, as the starting state need not be the one the chunk is written for.
        if (!lua.StoppedOverBudget()) return;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(LuaSandbox::Clock::now() - start);
        Add(file, source.line,
            fmt::format("runs over its budget ({} steps or {} ms) on the game's starting state and was stopped "
                        "after {} ms: in the game it would fail the same way",
                        lua.Limits().instructions, lua.Limits().time.count(), ms.count()));
    }

    const DialogueDatabase& db_;
    std::vector<ContentProblem>& problems_;
    std::shared_ptr<const DialogueDatabase> copy_;
};

// A "[var=Name]" in a shown text that names no variable would show as written.
void CheckTextVariables(const DialogueDatabase& db, std::string_view text, int line, std::string_view what,
                        Checker& check) {
    for (std::string_view name : DialogueText::Variables(text))
        if (!db.FindVariable(name))
            check.Add(db.file, line, fmt::format("{} names unknown variable '{}'", what, name));
}

// Works in two passes: the first judges each node by itself, the second walks the links from the
// first node to find nodes no path leads to.
void CheckConversation(const DialogueDatabase& db, const Conversation& c, Checker& check) {
    for (const DialogueNode& node : c.nodes) {
        CheckTextVariables(db, node.text, node.line, fmt::format("the text of node {} of '{}'", node.id, c.title),
                           check);
        if (!db.FindActor(node.speaker))
            check.Add(db.file, node.line,
                      fmt::format("node {} of '{}': unknown speaker '{}'", node.id, c.title, node.speaker));
        for (int link : node.links)
            if (!c.FindNode(link))
                check.Add(
                    db.file, node.line,
                    fmt::format("node {} of '{}' links to node {}, which does not exist", node.id, c.title, link));
        check.Chunk(node.condition, true, db.file);
        check.Chunk(node.script, false, db.file);
    }
    // An empty conversation has no start, and front() on an empty vector is undefined.
    if (c.nodes.empty()) return;
    // A breadth-first walk. A node is queued only when its id enters `reached` for the first time,
    // so loops end: if node 1 links to 2 and 2 back to 1, the second insert of 1 fails and the
    // queue runs empty. Links to absent nodes are skipped, being reported above.
    std::set<int> reached{c.nodes.front().id};
    std::deque<const DialogueNode*> open{&c.nodes.front()};
    while (!open.empty()) {
        const DialogueNode* node = open.front();
        open.pop_front();
        for (int link : node->links)
            if (const DialogueNode* target = c.FindNode(link); target && reached.insert(link).second)
                open.push_back(target);
    }
    for (const DialogueNode& node : c.nodes)
        if (!reached.count(node.id))
            check.Add(db.file, node.line,
                      fmt::format("node {} of '{}' is not reached from its start", node.id, c.title));
}

}  // namespace

std::vector<ContentProblem> DialogueValidator::Database(const DialogueDatabase& db) {
    std::vector<ContentProblem> problems;
    // `check` writes into `problems`, so the list is declared first and returned once the checks
    // are done.
    Checker check(db, problems);
    // Entries are named from 1 in messages, as scripts count them, though the vector starts at 0.
    for (const QuestDef& q : db.quests)
        for (std::size_t i = 0; i < q.entries.size(); ++i)
            CheckTextVariables(db, q.entries[i].description, q.entries[i].line,
                               fmt::format("entry {} of '{}'", i + 1, q.title), check);
    for (const Conversation& c : db.conversations) CheckConversation(db, c, check);
    return problems;
}

std::vector<ContentProblem> DialogueValidator::QuestTitles(const DialogueDatabase& db, std::span<const QuestUse> quests,
                                                            std::string_view file, int line) {
    std::vector<ContentProblem> problems;
    // A use is reported at most once: either its title is unknown, or its highest entry exceeds
    // the count. With 3 entries, a `lastEntry` of 4 is reported and 3 passes.
    for (const QuestUse& use : quests) {
        const QuestDef* quest = db.FindQuest(use.title);
        if (!quest)
            problems.push_back({std::string(file), line,
                                fmt::format("quest '{}' is named by the game but not in {}", use.title, db.file)});
        else if (use.lastEntry > static_cast<int>(quest->entries.size()))
            problems.push_back({std::string(file), line,
                                fmt::format("the game uses entry {} of quest '{}', which has {} {} in {}",
                                            use.lastEntry, use.title, quest->entries.size(),
                                            quest->entries.size() == 1 ? "entry" : "entries", db.file)});
    }
    return problems;
}

std::vector<ContentProblem> DialogueValidator::Condition(const DialogueDatabase& db, const QuestCondition& condition,
                                                          std::string_view file, int line) {
    std::vector<ContentProblem> problems;
    Checker check(db, problems);
    for (const RequiredQuestState& r : condition.requiredStates) check.Quest(r.title, file, line);
    // The expression is treated as starting at `line`, so a problem on its second line is reported
    // at `line` + 1.
    check.Chunk({condition.luaExpression, line}, true, file);
    return problems;
}

std::vector<ContentProblem> DialogueValidator::Action(const DialogueDatabase& db, const ScriptedAction& action,
                                                       std::string_view file, int line) {
    std::vector<ContentProblem> problems;
    Checker check(db, problems);
    for (const QuestStateChange& c : action.questStates) check.Quest(c.title, file, line);
    for (const EntryStateChange& c : action.entryStates) {
        // Quest must be called as well as Entry, because Entry says nothing about a title it
        // cannot find.
        check.Quest(c.title, file, line);
        check.Entry(c.title, c.entry, file, line);
    }
    for (const VariableChange& c : action.variables)
        if (!db.FindVariable(c.name)) check.Add(file, line, fmt::format("unknown variable '{}'", c.name));
    check.Chunk({action.luaScript, line}, false, file);
    return problems;
}

std::vector<ContentProblem> DialogueValidator::Chunk(const DialogueDatabase& db, const LuaSource& source,
                                                      bool condition, std::string_view file) {
    std::vector<ContentProblem> problems;
    Checker check(db, problems);
    check.Chunk(source, condition, file);
    return problems;
}

}  // namespace cid
