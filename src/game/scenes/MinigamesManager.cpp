/*
 * Keeps the list of unlocked minigames and draws the menu from it. The list and the menu size are
 * static and shared by all instances; Start sets the size and grows the list before ShowButton
 * reads it. UnlockMinigame and isUnlocked both pass through InRange, so they have no effect or
 * answer false until a menu has started.
 */
#include "game/scenes/MinigamesManager.h"

#include <string>

#include "game/scenes/LogoAnimation.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/WorldDump.h"
#include "platform/ui/Button.h"

namespace cid {

CID_REGISTER_COMPONENT(MinigamesManager);

std::optional<std::vector<bool>> MinigamesManager::unlockedMinigames;
int MinigamesManager::size = 0;

namespace {

// Clears both values together, back to the state before any menu or load.
const bool kRegistered = StaticState::Register("MinigamesManager", [] {
    MinigamesManager::unlockedMinigames.reset();
    MinigamesManager::size = 0;
});

// The list as held (null before a menu or a load) and the size of the last menu.
const bool kDumped = WorldDump::AddState("minigames", [](World&, WorldDump::Properties& out) {
    const auto& list = MinigamesManager::unlockedMinigames;
    std::vector<std::string> unlocked;
    if (list)
        for (const bool u : *list) unlocked.emplace_back(u ? "true" : "false");
    out.emplace_back("unlocked", list ? WorldDump::Array(unlocked) : "null");
    out.emplace_back("menuSize", std::to_string(MinigamesManager::size));
});

bool InRange(int index) {
    const auto& list = MinigamesManager::unlockedMinigames;
    // Both bounds count: with a list of 5 and a menu of 3 buttons, index 3 is refused. The sign
    // test comes before the cast, which would turn -1 into a huge number.
    return list && index >= 0 && index < MinigamesManager::size && static_cast<std::size_t>(index) < list->size();
}

}  // namespace

void MinigamesManager::DeclareFields(FieldSet<MinigamesManager>& f) {
    f.Add("minigameButtons", &MinigamesManager::minigameButtons).Add("blockIcons", &MinigamesManager::blockIcons);
}

void MinigamesManager::UnlockMinigame(int index) {
    if (InRange(index)) (*unlockedMinigames)[static_cast<std::size_t>(index)] = true;
}

bool MinigamesManager::isUnlocked(int index) {
    return InRange(index) && (*unlockedMinigames)[static_cast<std::size_t>(index)];
}

void MinigamesManager::Start() {
    size = static_cast<int>(minigameButtons.size());
    // The list is only created or lengthened here, never shortened: 4 loaded entries and 5 buttons
    // add a locked entry 4, while surplus entries stay in the list.
    if (!unlockedMinigames) unlockedMinigames.emplace();
    // A list loaded from a game with fewer minigames leaves the new ones locked.
    if (unlockedMinigames->size() < minigameButtons.size()) unlockedMinigames->resize(minigameButtons.size(), false);
    for (std::size_t i = 0; i < minigameButtons.size(); ++i) ShowButton(i, (*unlockedMinigames)[i]);
}

void MinigamesManager::ShowButton(std::size_t i, bool unlocked) {
    if (Button* button = minigameButtons[i].get()) {
        button->interactable = unlocked;
        if (LogoAnimation* logo = button->GetComponentInChildren<LogoAnimation>(true)) logo->SetEnabled(unlocked);
    }
    // There may be fewer lock icons than buttons, and an empty handle in either list is skipped.
    if (i < blockIcons.size())
        if (GameObject* lock = blockIcons[i].get()) lock->SetActive(!unlocked);
}

void MinigamesManager::ResetMinigames() {
    // Keeps the length and leaves size alone, so indices valid before the reset stay valid. A menu
    // already shown isn't redrawn.
    if (unlockedMinigames) unlockedMinigames->assign(unlockedMinigames->size(), false);
}

}  // namespace cid
