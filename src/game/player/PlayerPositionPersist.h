#pragma once
// Where the avatar last stood in each scene, by build index, for the whole process.
// Scene changes and saves write an entry; the spawner reads its scene's entry.
//
// A scene without a remembered position holds the marker: all three coordinates
// +infinity. That is what is written to save files, but any coordinate that is not
// finite reads as "no position", so a damaged entry never moves the avatar to NaN.

#include <limits>
#include <vector>

#include <glm/vec3.hpp>

namespace cid {

class PlayerPositionPersist {
public:
    static constexpr glm::vec3 kNoPosition{std::numeric_limits<float>::infinity()};

    // Stores the position of the object tagged "Player"; nothing without one.
    static void storeInChangeScene(int sceneIndex);
    // Removes the coins already collected from the current scene, then returns the
    // entry (the marker for an index outside the list).
    static glm::vec3 getPositionInScene(int sceneIndex);
    // Every entry back to the marker; nothing when the list was never set up.
    static void resetPosition();
    // Adopts a loaded list. A list shorter than the build list is padded with markers.
    static void changeVectors(std::vector<glm::vec3> newVectors);
    // The live list, for the save flow; set up first if needed, so a save made before
    // any scene change still holds one entry per scene.
    static std::vector<glm::vec3>& getPositions();

    // False for the marker and for anything else with a coordinate that is not finite.
    static bool IsPosition(const glm::vec3& p);

private:
    static void Initialize();
    // Initialize when needed, then pads with markers up to the current world's scene
    // count (the build list may be known only after an early adoption).
    static void SetUp();
    static void PadToSceneCount();

    static bool initialized;
    static std::vector<glm::vec3> playerPositions;
    static const bool resetRegistered;
};

}  // namespace cid
