/*
 * Keeps the table of clip lengths in a function-local static, so it exists whenever another file's
 * initialisation first asks for it. The callback registered with StaticState clears it.
 */
#include "platform/video/VideoClips.h"

#include "platform/core/StaticState.h"
#include "platform/media/ClipLengths.h"

namespace cid {
namespace {

ClipLengths& Lengths() {
    static ClipLengths lengths(VideoClips::kDefaultLength);
    return lengths;
}

const bool registered = StaticState::Register("VideoClips", [] { Lengths().Clear(); });

}  // namespace

void VideoClips::Declare(std::string_view name, float length) { Lengths().Declare(name, length); }

float VideoClips::Length(std::string_view name) { return Lengths().Length(name); }

}  // namespace cid
