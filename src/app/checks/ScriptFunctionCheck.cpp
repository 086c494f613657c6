/*
 * Compares, scene by scene, the script functions that Lua calls with those the scene's components
 * register. RegisteredIn turns a scene's components into a bitset, Scan turns Lua into the first
 * calling line of each function, and Check reports the calls whose bit is clear. The table, the
 * bitset and the line array share one index, the row order of Registrars(). A conversation's scan
 * is kept across scenes, since its calls stay the same while the registered set changes.
 */
#include "app/checks/ScriptFunctionCheck.h"

#include <array>
#include <bitset>
#include <map>
#include <set>

#include <fmt/format.h>

#include "app/checks/ComponentText.h"
#include "game/SceneNames.h"
#include "game/menus/ShowCredits.h"
#include "game/player/DialogUpdatePlayerStats.h"
#include "game/quests/NPCMovement.h"
#include "game/quests/QuestManager.h"
#include "game/scenes/ChangeSceneScript.h"
#include "platform/core/TypeInfo.h"
#include "platform/dialogue/ConversationStarter.h"
#include "platform/dialogue/LuaSourceScanner.h"
#include "platform/dialogue/ScriptFunctions.h"

namespace cid {
namespace {

// Sizes the table, the bitset and the line array together. A new row in Registrars() needs this
// raised as well, or the table no longer compiles.
constexpr std::size_t kFunctions = 8;
using Registered = std::bitset<kFunctions>;

// The behaviour that registers a function when it starts, and the tag its object needs.
struct Registrar {
    std::string_view function;
    const TypeInfo& type;
    const char* tag;  // nullptr: any object
    // Whether the call is only a warning where nothing registers it: without a quest
    // manager there is no tracker to rebuild, without an NPC walker nobody to send.
    bool optional = false;
};

// Built on the first call rather than at program start, so the TypeOf lookups do not depend on the
// order in which static objects are set up.
const std::array<Registrar, kFunctions>& Registrars() {
    static const std::array<Registrar, kFunctions> all{{
        {"addPoints", TypeOf<DialogUpdatePlayerStats>(), nullptr, false},
        {"addMoney", TypeOf<DialogUpdatePlayerStats>(), nullptr, false},
        {"addXp", TypeOf<DialogUpdatePlayerStats>(), nullptr, false},
        {"UpdateQuestManager", TypeOf<QuestManager>(), nullptr, true},
        {"DefineVector", TypeOf<NPCMovement>(), nullptr, true},
        {"SetName", TypeOf<ChangeSceneScript>(), names::kGameManagerTag, false},
        {"ChangeScene", TypeOf<ChangeSceneScript>(), names::kGameManagerTag, false},
        {"DisplayCredits", TypeOf<ShowCredits>(), nullptr, false},
    }};
    return all;
}

// Null means a global this check does not follow. Otherwise the pointer leads into the table
// itself, which lets Scan work out the row number from it.
const Registrar* RegistrarOf(std::string_view function) {
    for (const Registrar& r : Registrars())
        if (r.function == function) return &r;
    return nullptr;
}

std::string Needs(const Registrar& r) {
    return r.tag ? fmt::format("{} on the object tagged \"{}\"", r.type.name, r.tag) : r.type.name;
}

// The first line of each function a chunk calls, in the order of Registrars(); 0 for none.
using FirstCalls = std::array<int, kFunctions>;

// Adds to `calls` without clearing it, so the nodes of a conversation can be scanned one after
// another into one array. The caller must start with zeros.
void Scan(const LuaSource& source, FirstCalls& calls) {
    if (source.empty()) return;
    for (const LuaGlobalUse& use : LuaSourceScanner::Globals(source.code)) {
        const Registrar* r = RegistrarOf(use.name);
        if (!r) continue;
        int& line = calls[static_cast<std::size_t>(r - Registrars().data())];
        if (!line) line = source.line + use.line - 1;
    }
}

// One matching component is enough to set a bit. A component of the right type on an object with
// another tag does not count when the row names a tag.
Registered RegisteredIn(const BuildScenes::Scene& scene) {
    Registered registered;
    for (const BuildScenes::Component& c : scene.components)
        for (std::size_t i = 0; i < kFunctions; ++i) {
            const Registrar& r = Registrars()[i];
            if (c.Is(r.type) && (!r.tag || c.object->tag == r.tag)) registered.set(i);
        }
    return registered;
}

}  // namespace

std::vector<ContentProblem> ScriptFunctionCheck::Check(const BuildScenes& scenes, const DialogueDatabase& db) {
    std::vector<ContentProblem> problems;
    // Every conversation is read once, whichever scenes it runs in.
    std::map<const Conversation*, FirstCalls> conversationCalls;
    const auto callsOf = [&](const Conversation& conversation) -> const FirstCalls& {
        auto [it, added] = conversationCalls.try_emplace(&conversation);
        if (added)
            for (const DialogueNode& node : conversation.nodes) Scan(node.script, it->second);
        return it->second;
    };
    // Adds at most one problem for each function, at the first line that calls it, however often
    // the same Lua repeats the call.
    const auto tell = [&](const FirstCalls& calls, Registered registered, const std::string& who,
                          const std::string& scene, const std::string& file) {
        for (std::size_t i = 0; i < kFunctions; ++i) {
            if (!calls[i] || registered.test(i)) continue;
            const Registrar& r = Registrars()[i];
            problems.push_back({file, calls[i],
                                fmt::format("{} calls {}, which nothing registers in scene \"{}\" ({} does{})", who,
                                            r.function, scene, Needs(r),
                                            r.optional ? "; the game goes on without it" : ""),
                                r.optional});
        }
    };
    for (const BuildScenes::Scene& scene : scenes.scenes()) {
        const Registered registered = RegisteredIn(scene);
        // With every bit set nothing could be reported, so the scene's Lua need not be scanned.
        if (registered.all()) continue;
        // A set, so two starters that name the same conversation in one scene do not report it
        // twice.
        std::set<const Conversation*> runs;
        for (const BuildScenes::Component& c : scene.components) {
            if (c.Is(TypeOf<ConversationStarter>())) {
                // A title that cannot be read as text, or that the database does not hold, is
                // passed over here without a problem.
                if (const auto title = ComponentText::Text(c.Value("conversation")))
                    if (const Conversation* conversation = db.FindConversation(*title)) runs.insert(conversation);
                continue;
            }
            for (const ComponentText::Script& script : ComponentText::Scripts(c)) {
                // Fresh for each script, so every scripted field is reported under its own name
                // and line.
                FirstCalls calls{};
                Scan(script.source, calls);
                tell(calls, registered, fmt::format("{}.{}", c.component->type->name, script.field), scene.desc->name,
                     *c.file);
            }
        }
        for (const Conversation* conversation : runs)
            tell(callsOf(*conversation), registered, fmt::format("conversation '{}'", conversation->title),
                 scene.desc->name, db.file);
    }
    return problems;
}

}  // namespace cid
