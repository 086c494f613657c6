#pragma once
// The minigame menu and the process-wide list of minigames won once. A won minigame can
// be played again from the menu, and a minigame started while it is unlocked runs as a
// replay (another limit or target, a reward instead of quest progress).
//
// Indices: 0 rescue maze, 1 report maze, 2 remedy run, 3 water box, 4 fruit collector.
// The list is only answered within `size`, the number of buttons of the last menu shown,
// so a process that has shown no menu yet unlocks nothing and finds nothing unlocked,
// even after a load that brought unlocked entries back.

#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class Button;

class MinigamesManager : public Behaviour {
public:
    static constexpr int kRescueMaze = 0;
    static constexpr int kReportMaze = 1;
    static constexpr int kRemedyRun = 2;
    static constexpr int kWaterBox = 3;
    static constexpr int kFruitCollector = 4;

    // Empty until the first menu is shown or a game is loaded.
    static std::optional<std::vector<bool>> unlockedMinigames;
    // Buttons of the last menu shown; 0 until then.
    static int size;

    // Button i starts minigame i; blockIcons[i] is the lock over it.
    std::vector<Handle<Button>> minigameButtons;
    std::vector<Handle<GameObject>> blockIcons;

    // Both take an index with 0 <= index < min(size, length of the list); others are ignored.
    static void UnlockMinigame(int index);
    static bool isUnlocked(int index);
    // A new game: every entry locked; nothing when there is no list yet.
    static void ResetMinigames();

    void Start() override;

    static void DeclareFields(FieldSet<MinigamesManager>& f);

private:
    void ShowButton(std::size_t i, bool unlocked);
};

}  // namespace cid
