/*
 * Prepares a run by loading the content folder and by turning an input script into a source on the
 * world's InputModule. A script's kind is decided by its text, not by its file name:
 * IsStepScriptFile and AddInputScript put the same question to PilotScript, so a caller that asks
 * first gets the branch it expects. The world must already have its InputModule when
 * AddInputScript runs, since the source is added at once.
 */
#include "app/GameStart.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "game/pilot/Pilot.h"
#include "game/pilot/PilotInput.h"
#include "game/pilot/PilotScript.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputScript.h"
#include "platform/ui/ScriptedInput.h"

namespace cid {

void LoadGameContent(ContentLibrary& library, const std::filesystem::path& contentDir) {
    DialogueManager::SetContentDirectory(contentDir);
    const std::vector<ContentProblem> problems = library.LoadDirectory(contentDir);
    if (problems.empty()) return;
    PrintContentProblems(std::cerr, problems);
    std::cerr << "the content has problems; run cidadela --validate for the list\n";
}

bool IsStepScriptFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // A file that cannot be opened answers false, and AddInputScript then hands it to
    // InputScript::Load, whose errors it prints.
    return in && PilotScript::IsStepScript(text.str());
}

bool AddInputScript(World& world, const std::filesystem::path& file, std::unique_ptr<Pilot>* pilot) {
    std::vector<ContentProblem> errors;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (in && PilotScript::IsStepScript(text.str())) {
        PilotScript steps;
        if (!steps.Parse(text.str(), file.string(), file.parent_path(), errors)) {
            PrintContentProblems(std::cerr, errors);
            std::cerr << "the script of steps has errors; nothing was run\n";
            return false;
        }
        auto flown = std::make_unique<Pilot>(std::move(steps));
        if (pilot) {
            // PilotInput is built on the Pilot itself, not on the pointer: moving `flown` into
            // `*pilot` afterwards leaves the Pilot at the same address.
            world.module<InputModule>()->AddSource(std::make_unique<PilotInput>(*flown));
            *pilot = std::move(flown);
        } else {
            world.module<InputModule>()->AddSource(std::move(flown));
        }
        return true;
    }
    InputScript script;
    if (!script.Load(file, errors)) {
        PrintContentProblems(std::cerr, errors);
        std::cerr << "the input script has errors; nothing was run\n";
        return false;
    }
    world.module<InputModule>()->AddSource(std::make_unique<ScriptedInput>(std::move(script)));
    return true;
}

}  // namespace cid
