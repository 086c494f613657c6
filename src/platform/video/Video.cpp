#include "platform/video/Video.h"

#include <utility>

#include "platform/core/StaticState.h"
#include "platform/video/HeadlessVideo.h"

namespace cid {
namespace {

std::unique_ptr<VideoBackend>& Installed() {
    static std::unique_ptr<VideoBackend> backend = std::make_unique<HeadlessVideo>();
    return backend;
}

const bool registered = StaticState::Register("Video", [] { Installed() = std::make_unique<HeadlessVideo>(); });

}  // namespace

VideoBackend& Video::backend() { return *Installed(); }

void Video::SetBackend(std::unique_ptr<VideoBackend> backend) {
    Installed() = backend ? std::move(backend) : std::make_unique<HeadlessVideo>();
}

HeadlessVideo* Video::headless() { return dynamic_cast<HeadlessVideo*>(Installed().get()); }

}  // namespace cid
