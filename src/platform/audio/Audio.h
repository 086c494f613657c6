#pragma once
// The process's sound output. Headless until a front end installs its own.

#include <memory>

#include "platform/audio/AudioBackend.h"

namespace cid {

class HeadlessAudio;

class Audio {
public:
    static AudioBackend& backend();
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The headless backend when it is the one in use (tests read its record).
    static HeadlessAudio* headless();
};

}  // namespace cid
