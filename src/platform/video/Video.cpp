/*
 * Keeps one backend holder for the process in a function-local static, built on first use, so it
 * does not depend on the order in which files initialise. The callback registered with StaticState
 * resets it.
 */
#include "platform/video/Video.h"

#include <utility>

#include "platform/core/StaticState.h"
#include "platform/media/BackendHolder.h"
#include "platform/video/HeadlessVideo.h"

namespace cid {
namespace {

BackendHolder<VideoBackend, HeadlessVideo>& Holder() {
    static BackendHolder<VideoBackend, HeadlessVideo> holder;
    return holder;
}

const bool registered = StaticState::Register("Video", [] { Holder().Reset(); });

}  // namespace

VideoBackend& Video::backend() { return Holder().backend(); }

void Video::SetBackend(std::unique_ptr<VideoBackend> backend) { Holder().Set(std::move(backend)); }

HeadlessVideo* Video::headless() { return Holder().headless(); }

}  // namespace cid
