#include "platform/audio/Audio.h"

#include <utility>

#include "platform/audio/HeadlessAudio.h"
#include "platform/core/StaticState.h"

namespace cid {
namespace {

std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudio>();
    return backend;
}

const bool registered = StaticState::Register("Audio", [] { Installed() = std::make_unique<HeadlessAudio>(); });

}  // namespace

AudioBackend& Audio::backend() { return *Installed(); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Installed() = backend ? std::move(backend) : std::make_unique<HeadlessAudio>();
}

HeadlessAudio* Audio::headless() { return dynamic_cast<HeadlessAudio*>(Installed().get()); }

}  // namespace cid
