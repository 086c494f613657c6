/*
 * Turns a text and a speaker's name into a call to the speech service. The reading methods meet in
 * Say, which words the text, sets the volume and picks the voice; they differ in whether they ask
 * the setting first and whether they interrupt or queue. Voices come from a table shared by the
 * whole process, with a computed fallback for names not in it.
 */
#include "game/narration/Narration.h"

#include <array>
#include <cstdint>
#include <utility>

#include "game/access/AccessSettings.h"
#include "game/narration/SpokenText.h"
#include "platform/core/StaticState.h"
#include "platform/speech/Speech.h"

namespace cid {
namespace {

std::vector<SpeakerVoice>& Voices() {
    static std::vector<SpeakerVoice> voices;
    return voices;
}

// The table lasts as long as the process, so StaticState is given a function that empties it.
const bool registered = StaticState::Register("Narration", [] { Voices().clear(); });

// Far enough apart to tell two people of one conversation by ear.
constexpr std::array<std::pair<int, int>, 6> kVariants{{{38, 150}, {48, 165}, {58, 155}, {66, 170}, {44, 145}, {72, 160}}};

void Say(std::string_view text, std::string_view speaker, bool queued) {
    const std::string said = SpokenText::ForSpeech(text);
    // A text with nothing to say returns before the service is touched, so it does not cut off
    // what is being read.
    if (said.empty()) return;
    Speech::SetVolume(AccessSettings::VoiceVolume());
    if (queued)
        Speech::Queue(said, Narration::VoiceFor(speaker));
    else
        Speech::Say(said, Narration::VoiceFor(speaker));
}

}  // namespace

void Narration::SetVoices(std::vector<SpeakerVoice> voices) { Voices() = std::move(voices); }

SpeechVoice Narration::VoiceFor(std::string_view speaker) {
    SpeechVoice v;
    v.name = speaker.empty() ? std::string(kNarrator) : std::string(speaker);
    // The first match wins. The narrator is looked up too, so the table can give that voice its
    // own pitch and pace; without an entry it keeps the defaults.
    for (const SpeakerVoice& s : Voices())
        if (s.speaker == v.name) {
            v.pitch = s.pitch;
            v.rate = s.rate;
            return v;
        }
    if (v.name == kNarrator) return v;
    // The hash of the standard library differs between builds; this one does not.
    std::uint32_t h = 2166136261u;
    // FNV-1a over the name's bytes. The cast keeps accented letters, whose bytes are above 127,
    // from hashing differently where char is signed. Two names can share a variant, and changing
    // the size or order of kVariants changes who gets which.
    for (char c : v.name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    const auto& [pitch, rate] = kVariants[h % kVariants.size()];
    v.pitch = pitch;
    v.rate = rate;
    return v;
}

void Narration::Read(std::string_view text, std::string_view speaker) {
    if (AccessSettings::ReadToMe()) Say(text, speaker, false);
}

void Narration::ReadNext(std::string_view text, std::string_view speaker) {
    if (AccessSettings::ReadToMe()) Say(text, speaker, true);
}

void Narration::ReadOnRequest(std::string_view text, std::string_view speaker) { Say(text, speaker, false); }

void Narration::ReadNextOnRequest(std::string_view text, std::string_view speaker) { Say(text, speaker, true); }

void Narration::Stop() { Speech::Stop(); }

}  // namespace cid
