#pragma once
// The process's video decoder. Headless until a front end installs its own.

#include <memory>

#include "platform/video/VideoBackend.h"

namespace cid {

class HeadlessVideo;

class Video {
public:
    static VideoBackend& backend();
    static void SetBackend(std::unique_ptr<VideoBackend> backend);
    // The headless backend when it is the one in use (tests read its record).
    static HeadlessVideo* headless();
};

}  // namespace cid
