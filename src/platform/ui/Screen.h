#pragma once
// The size of the screen the interface is laid out on, in pixels, and its density.
// The desktop front end sets it from the window; the headless runner from its options.

namespace cid {

struct Screen {
    int width = 1280;
    int height = 720;
    float dpi = 96;
    friend bool operator==(const Screen&, const Screen&) = default;
};

}  // namespace cid
