#pragma once
// What the game reads aloud, and with which voice. Texts are put into words
// (SpokenText) and read by the process's voice (Speech) at the "Voz" volume.
//
// Lines the game reads by itself (a dialogue line, a new quest entry, a tutorial page,
// a panel) are read only while "Ler para mim" is on; those the player asks for (the
// replay buttons, a long press on a button) are read whatever the setting.

#include <string>
#include <string_view>
#include <vector>

#include "game/narration/SpeakerVoice.h"
#include "platform/speech/SpeechVoice.h"

namespace cid {

class Narration {
public:
    // The narrator's voice reads what no one in the story says.
    static constexpr std::string_view kNarrator = "Narrador";

    // Speakers without a voice of their own get one of a few variants, the same for a
    // speaker every time.
    static void SetVoices(std::vector<SpeakerVoice> voices);
    static SpeechVoice VoiceFor(std::string_view speaker);

    // Replaces what is being read.
    static void Read(std::string_view text, std::string_view speaker = kNarrator);
    // After what is being read.
    static void ReadNext(std::string_view text, std::string_view speaker = kNarrator);
    static void ReadOnRequest(std::string_view text, std::string_view speaker = kNarrator);
    static void ReadNextOnRequest(std::string_view text, std::string_view speaker = kNarrator);
    static void Stop();
};

}  // namespace cid
