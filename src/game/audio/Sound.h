#pragma once
// One named sound of the registry, made in the editor. Its audio source is made at run
// time by the AudioManager that holds the record.

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipName.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"

namespace cid {

struct Sound {
    std::string name;  // compared exactly, case included
    ClipName clip;  // a clip of the sound bank
    float volume = 1;  // 0..1
    float pitch = 1;   // 0.1..3
    Handle<AudioSource> source;
    bool loop = false;

    static void DeclareFields(FieldSet<Sound>& f) {
        f.Add("name", &Sound::name).Add("clip", &Sound::clip).Add("volume", &Sound::volume);
        f.Add("pitch", &Sound::pitch).Add("loop", &Sound::loop);
    }
};

}  // namespace cid
