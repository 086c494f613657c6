#pragma once
// The voice a speaker of the dialogue database reads with: its pitch (0..100, 50 the
// synthesiser's own) and pace (words a minute).

#include <string>

#include "platform/content/FieldCodecs.h"
#include "platform/core/Fields.h"

namespace cid {

struct SpeakerVoice {
    std::string speaker;
    int pitch = 50;
    int rate = 160;

    static void DeclareFields(FieldSet<SpeakerVoice>& f) {
        f.Add("speaker", &SpeakerVoice::speaker).Add("pitch", &SpeakerVoice::pitch).Add("rate", &SpeakerVoice::rate);
    }
};

}  // namespace cid
