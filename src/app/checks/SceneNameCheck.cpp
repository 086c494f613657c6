/*
 * Gathers the scene names that content passes on to a scene change and reports those missing from
 * the build list. They come from the name field of ChangeSceneScript, from event bindings that
 * call SetName, and from SetName calls in Lua, both in components and in the nodes of
 * conversations. These routes end in one test, so they share its rules and wording.
 */
#include "app/checks/SceneNameCheck.h"

#include <set>

#include <fmt/format.h>

#include "app/checks/ComponentText.h"
#include "app/checks/NearName.h"
#include "game/scenes/ChangeSceneScript.h"
#include "platform/core/TypeInfo.h"
#include "platform/dialogue/LuaSourceScanner.h"

namespace cid {
namespace {

// Used both as the method name in event bindings and as the global looked for in Lua.
constexpr const char* kSetName = "SetName";

class Checker {
public:
    Checker(const BuildScenes& scenes, std::vector<ContentProblem>& problems) : scenes_(scenes), problems_(problems) {}

    void Name(const std::string& scene, const std::string& what, const std::string& file, int line) {
        // An empty name is let through, as it names no scene to look up.
        if (scene.empty() || scenes_.InBuild(scene)) return;
        problems_.push_back({file, line,
                             fmt::format("{}: scene \"{}\" is not in the build list ({}){}", what, scene,
                                         scenes_.BuildListText(),
                                         NearName::Hint(scene, scenes_.buildList(), "the build list has")),
                             false});
    }

    void Lua(const LuaSource& source, const std::string& file) {
        if (source.empty()) return;
        for (const LuaGlobalUse& use : LuaSourceScanner::Globals(source.code))
            if (use.name == kSetName && use.textArgument)
                Name(*use.textArgument, fmt::format("{}(\"{}\")", kSetName, *use.textArgument), file,
                     source.line + use.line - 1);
    }

private:
    const BuildScenes& scenes_;
    std::vector<ContentProblem>& problems_;
};

}  // namespace

std::vector<ContentProblem> SceneNameCheck::Check(const BuildScenes& scenes, const DialogueDatabase* db) {
    std::vector<ContentProblem> problems;
    Checker check(scenes, problems);
    // A template's component shared by several scenes is told once.
    std::set<const ComponentDesc*> told;
    for (const BuildScenes::Scene& scene : scenes.scenes())
        for (const BuildScenes::Component& c : scene.components) {
            // Comes before the three kinds of lookup, so a component seen before is skipped for
            // all of them.
            if (!told.insert(c.component).second) continue;
            if (c.Is(TypeOf<ChangeSceneScript>())) {
                const FieldValue* name = c.Value("name");
                // Gives nothing when the field is left out or holds no text, and then there is
                // nothing to check.
                if (auto text = ComponentText::Text(name))
                    check.Name(*text, "ChangeSceneScript.name", *c.file, c.Line(name));
            }
            for (const ComponentText::Call& call : ComponentText::Calls(c))
                if (call.method == kSetName && call.textArgument)
                    check.Name(*call.textArgument,
                               fmt::format("{}.{} calls {}(\"{}\")", c.component->type->name, call.field, kSetName,
                                           *call.textArgument),
                               *c.file, call.line);
            for (const ComponentText::Script& script : ComponentText::Scripts(c)) check.Lua(script.source, *c.file);
        }
    // The database may be null; the scripts of conversations are then left unchecked, and the
    // scenes' results still stand.
    if (db)
        for (const Conversation& conversation : db->conversations)
            for (const DialogueNode& node : conversation.nodes) check.Lua(node.script, db->file);
    return problems;
}

}  // namespace cid
