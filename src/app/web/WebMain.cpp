// The cidadela page's program: the game in a browser. The page passes the scene to
// start with as `--scene NAME` and an input script as `--input FILE` (from its address,
// ?scene=NAME&input=FILE); saves and settings go to the browser's storage.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <emscripten.h>

#include "app/web/WebRunner.h"
#include "platform/core/Application.h"

using cid::WebRunner;

extern "C" {
// What the page and its test read of the running game.
EMSCRIPTEN_KEEPALIVE long cid_frames() { return WebRunner::frames(); }
EMSCRIPTEN_KEEPALIVE const char* cid_scene() { return WebRunner::sceneName(); }
// "x y" in CSS pixels, or "" when the object is not on the screen.
EMSCRIPTEN_KEEPALIVE const char* cid_center_of(const char* name) {
    static char text[64];
    float x = 0, y = 0;
    text[0] = 0;
    if (WebRunner::CenterOf(name, x, y)) std::snprintf(text, sizeof text, "%.1f %.1f", x, y);
    return text;
}
// The text the object shows, or "" when it shows none.
EMSCRIPTEN_KEEPALIVE const char* cid_text(const char* name) {
    const std::string* text = WebRunner::TextOf(name);
    return text ? text->c_str() : "";
}
// "x y z", or "" when no active object has the tag.
EMSCRIPTEN_KEEPALIVE const char* cid_position_of_tagged(const char* tag) {
    static char text[96];
    glm::vec3 p{0};
    text[0] = 0;
    if (WebRunner::PositionOfTagged(tag, p)) std::snprintf(text, sizeof text, "%.3f %.3f %.3f", p.x, p.y, p.z);
    return text;
}
// The camera's orthographic size, or -1 when the object has no camera.
EMSCRIPTEN_KEEPALIVE float cid_camera_size(const char* name) {
    float size = -1;
    return WebRunner::CameraSize(name, size) ? size : -1;
}
// The slider's value, or -1 when there is no such slider on the screen.
EMSCRIPTEN_KEEPALIVE float cid_slider(const char* name) {
    float value = -1;
    return WebRunner::SliderValue(name, value) ? value : -1;
}
}

int main(int argc, char** argv) {
    std::string scene, input;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--scene") == 0) scene = argv[i + 1];
        if (std::strcmp(argv[i], "--input") == 0) input = argv[i + 1];
    }
    const std::filesystem::path root = WebRunner::kStorageRoot;
    cid::Application::SetPersistentDataPath(root / "data");
    cid::Application::SetConfigPath(root / "config");
    return WebRunner::Start(CID_CONTENT_DIR, scene, input) ? 0 : 1;
}
