#pragma once
// Makes the sound of a line. Called from the speech worker's thread only, one line at
// a time.

#include <optional>
#include <string_view>

#include "platform/audio/SpeechClip.h"
#include "platform/speech/SpeechVoice.h"

namespace cid {

class SpeechSynth {
public:
    virtual ~SpeechSynth() = default;
    // Nothing when the line cannot be made (the line then goes unheard).
    virtual std::optional<SpeechClip> Synthesize(std::string_view text, const SpeechVoice& voice) = 0;
};

}  // namespace cid
