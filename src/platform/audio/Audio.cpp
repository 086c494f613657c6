/*
 * Forwards each call to one process-wide holder, built on first use, so a caller running during
 * static initialisation still finds it constructed.
 */
#include "platform/audio/Audio.h"

#include <utility>

#include "platform/audio/HeadlessAudio.h"
#include "platform/core/StaticState.h"
#include "platform/media/BackendHolder.h"

namespace cid {
namespace {

BackendHolder<AudioBackend, HeadlessAudio>& Holder() {
    static BackendHolder<AudioBackend, HeadlessAudio> holder;
    return holder;
}

// The lambda reaches the holder only when run, so registering does not build it.
const bool registered = StaticState::Register("Audio", [] { Holder().Reset(); });

}  // namespace

AudioBackend& Audio::backend() { return Holder().backend(); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) { Holder().Set(std::move(backend)); }

HeadlessAudio* Audio::headless() { return Holder().headless(); }

}  // namespace cid
