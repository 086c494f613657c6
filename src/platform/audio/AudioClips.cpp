#include "platform/audio/AudioClips.h"

#include <string>

#include "platform/core/StaticState.h"
#include "platform/core/World.h"

namespace cid {
namespace {

StringMap<float>& Lengths() {
    static StringMap<float> lengths;
    return lengths;
}

const bool registered = StaticState::Register("AudioClips", [] { Lengths().clear(); });

}  // namespace

void AudioClips::Declare(std::string_view name, float length) {
    Lengths().insert_or_assign(std::string(name), length > 0 ? length : kDefaultLength);
}

bool AudioClips::Has(std::string_view name) { return Lengths().contains(name); }

AudioClip AudioClips::Get(std::string_view name) {
    auto it = Lengths().find(name);
    return {std::string(name), it == Lengths().end() ? kDefaultLength : it->second};
}

}  // namespace cid
