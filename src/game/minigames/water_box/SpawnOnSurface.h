#pragma once
// Makes the water box's leaks, on "Game Manager" (which stands on the tank's axis): a
// leak effect at a random place on the tank's wall (a circle of `spawnRadius` round
// the axis, at a world height of 6 to 10.5) facing outwards, and its hold-to-plug
// button on "World Canvas" at the same place; the first at once, then one every 3, 4
// or 5 s until the countdown has run out.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/content/TemplateRef.h"

namespace cid {

class GameObject;
class WaterBoxManager;

class SpawnOnSurface : public Behaviour {
public:
    static constexpr float kLowest = 6;
    static constexpr float kHighest = 10.5f;
    static constexpr int kShortestWait = 3;
    static constexpr int kLongestWait = 5;

    TemplateRef waterSplatterFX;
    TemplateRef waterButton;
    Handle<GameObject> worldCanvas;
    Handle<WaterBoxManager> gameManager;
    float spawnRadius = 2.2f;

    void Awake() override;
    void Start() override;

    static void DeclareFields(FieldSet<SpawnOnSurface>& f);

private:
    Routine Spawning();
    void SpawnLeak();
};

}  // namespace cid
