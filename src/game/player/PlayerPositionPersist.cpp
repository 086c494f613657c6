/*
 * Keeps one remembered position per scene in a static list that is set up on first use. Reads and
 * stores go through SetUp, which creates the list if needed and pads it to the scene count of the
 * current world; a loaded list replaces it through changeVectors. The list also appears in the
 * world dump, without the scenes that have no position.
 */
#include "game/player/PlayerPositionPersist.h"

#include <cmath>
#include <cstddef>

#include "game/SceneNames.h"
#include "game/player/CollectsPersist.h"
#include "platform/core/StaticState.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/WorldDump.h"

namespace cid {

bool PlayerPositionPersist::initialized = false;
std::vector<glm::vec3> PlayerPositionPersist::playerPositions;
const bool PlayerPositionPersist::resetRegistered = StaticState::Register("PlayerPositionPersist", [] {
    initialized = false;
    playerPositions.clear();
});

namespace {

// Where the avatar is remembered, by scene; scenes without a place are left out.
const bool kDumped = WorldDump::AddState("positions", [](World& world, WorldDump::Properties& out) {
    const std::vector<glm::vec3>& positions = PlayerPositionPersist::getPositions();
    const SceneManager& scenes = world.Get<SceneManager>();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const glm::vec3& p = positions[i];
        if (!PlayerPositionPersist::IsPosition(p)) continue;
        std::string scene = scenes.GetSceneName(static_cast<int>(i));
        // A scene without a name is listed under its build index.
        if (scene.empty()) scene = std::to_string(i);
        out.emplace_back(std::move(scene),
                         WorldDump::Array({WorldDump::Number(p.x), WorldDump::Number(p.y), WorldDump::Number(p.z)}));
    }
});

bool InList(int index, const std::vector<glm::vec3>& list) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

}  // namespace

void PlayerPositionPersist::storeInChangeScene(int sceneIndex) {
    SetUp();
    World* world = World::Current();
    GameObject* avatar = world ? world->FindWithTag(names::kPlayerTag) : nullptr;
    // With no world, no avatar or an index outside the list, the earlier entries stay.
    if (!avatar || !InList(sceneIndex, playerPositions)) return;
    playerPositions[static_cast<std::size_t>(sceneIndex)] = avatar->transform().position();
}

glm::vec3 PlayerPositionPersist::getPositionInScene(int sceneIndex) {
    SetUp();
    // Runs before the index is checked, so the coins are handled even when the marker is returned.
    CollectsPersist::disableItens();
    return InList(sceneIndex, playerPositions) ? playerPositions[static_cast<std::size_t>(sceneIndex)] : kNoPosition;
}

void PlayerPositionPersist::resetPosition() {
    // A list not yet set up needs no clearing, as SetUp will fill it with markers.
    if (!initialized) return;
    for (glm::vec3& p : playerPositions) p = kNoPosition;
}

void PlayerPositionPersist::changeVectors(std::vector<glm::vec3> newVectors) {
    playerPositions = std::move(newVectors);
    // Without this the next SetUp would call Initialize and clear the adopted list.
    initialized = true;
    PadToSceneCount();
}

std::vector<glm::vec3>& PlayerPositionPersist::getPositions() {
    SetUp();
    return playerPositions;
}

bool PlayerPositionPersist::IsPosition(const glm::vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

void PlayerPositionPersist::Initialize() {
    playerPositions.clear();
    initialized = true;
}

void PlayerPositionPersist::SetUp() {
    if (!initialized) Initialize();
    PadToSceneCount();
}

void PlayerPositionPersist::PadToSceneCount() {
    World* world = World::Current();
    if (!world) return;
    const int count = world->Get<SceneManager>().sceneCountInBuildSettings();
    // Only grows: with 5 scenes a list of 3 gains two markers, while a list of 7 keeps its extra
    // entries.
    if (count > 0 && playerPositions.size() < static_cast<std::size_t>(count))
        playerPositions.resize(static_cast<std::size_t>(count), kNoPosition);
}

}  // namespace cid
