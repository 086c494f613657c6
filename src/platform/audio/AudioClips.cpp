/*
 * Keeps one process-wide table of clip lengths by name, built on first use, so sounds can be
 * declared even during static initialisation.
 */
#include "platform/audio/AudioClips.h"

#include <string>

#include "platform/core/StaticState.h"
#include "platform/media/ClipLengths.h"

namespace cid {
namespace {

ClipLengths& Lengths() {
    static ClipLengths lengths(AudioClips::kDefaultLength);
    return lengths;
}

const bool registered = StaticState::Register("AudioClips", [] { Lengths().Clear(); });

}  // namespace

void AudioClips::Declare(std::string_view name, float length) { Lengths().Declare(name, length); }

bool AudioClips::Has(std::string_view name) { return Lengths().Has(name); }

// Returns a fresh value, so a clip fetched earlier keeps its old length.
AudioClip AudioClips::Get(std::string_view name) { return {std::string(name), Lengths().Length(name)}; }

}  // namespace cid
