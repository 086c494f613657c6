#pragma once
// The game in a browser page: the page's canvas draws, touches, the mouse and keys
// play, sound goes through the browser, and saves and settings live in the browser's
// storage (mounted at kStorageRoot by the page's storage script). The browser calls
// each frame when it draws, so Run returns at once and the game goes on from there.

#include <memory>
#include <string>

#include <glm/vec3.hpp>

namespace cid {

class WebRunner {
public:
    static constexpr const char* kStorageRoot = "/cidadela";

    // Starts the game on `scene` (the first of the build list when empty), played by the
    // input script `script` when one is named (as the desktop's --input); false, with the
    // reason printed, when nothing can be drawn, the script has errors or the scene does
    // not load.
    static bool Start(const std::string& contentDir, const std::string& scene, const std::string& script);

    // For the page and its test: the frames played, the active scene, the centre of the
    // active interface object with this name in CSS pixels from the top left, the
    // value of the slider on the active object with this name and the text it shows
    // (false when none).
    static long frames();
    static const char* sceneName();
    static bool CenterOf(const char* name, float& x, float& y);
    static bool SliderValue(const char* name, float& value);
    static const std::string* TextOf(const char* name);
    // Where the active object tagged `tag` stands in the world, and the orthographic
    // size of the camera on the active object named `name`.
    static bool PositionOfTagged(const char* tag, glm::vec3& position);
    static bool CameraSize(const char* name, float& size);

private:
    struct State;
    static void Frame(void* state);
    static std::unique_ptr<State>& Running();
};

}  // namespace cid
