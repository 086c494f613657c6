#include "platform/speech/EspeakSynth.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/log/Log.h"

namespace cid {
namespace {

constexpr const char* kVoice = "pt-br";
constexpr int kBufferMs = 200;

std::atomic<bool>& InUse() {
    static std::atomic<bool> used{false};
    return used;
}

// The library hands the samples over in pieces; the line's clip gathers them.
int Gather(short* samples, int count, espeak_EVENT* events) {
    if (samples && count > 0 && events)
        if (auto* clip = static_cast<SpeechClip*>(events->user_data)) clip->samples.insert(clip->samples.end(), samples, samples + count);
    return 0;
}

// The library starts once per process and stays: stopping it and starting it again
// leaves its own thread waiting for ever.
int StartLibrary() {
    static const int rate = [] {
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kBufferMs, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r <= 0) {
            Log::Info("speech: eSpeak NG did not start; lines are shown, not read");
            return 0;
        }
        if (espeak_SetVoiceByName(kVoice) != EE_OK) {
            Log::Info("speech: eSpeak NG has no pt-BR voice; lines are shown, not read");
            return 0;
        }
        espeak_SetSynthCallback(&Gather);
        return r;
    }();
    return rate;
}

}  // namespace

std::unique_ptr<EspeakSynth> EspeakSynth::Open() {
    if (InUse().exchange(true)) {
        Log::Warning("speech: the synthesiser is already open");
        return nullptr;
    }
    const int rate = StartLibrary();
    if (rate <= 0) {
        InUse() = false;
        return nullptr;
    }
    return std::unique_ptr<EspeakSynth>(new EspeakSynth(rate));
}

EspeakSynth::~EspeakSynth() { InUse() = false; }

std::optional<SpeechClip> EspeakSynth::Synthesize(std::string_view text, const SpeechVoice& voice) {
    SpeechClip clip;
    clip.sampleRate = sampleRate_;
    espeak_SetParameter(espeakRATE, std::clamp(voice.rate, espeakRATE_MINIMUM, espeakRATE_MAXIMUM), 0);
    espeak_SetParameter(espeakPITCH, std::clamp(voice.pitch, 0, 100), 0);
    // eSpeak's own 100 peaks within 2 dB of full scale: a line a little under it keeps
    // room for the music and a jingle sounding with it.
    espeak_SetParameter(espeakVOLUME, kVolume, 0);
    const std::string line(text);
    const espeak_ERROR e = espeak_Synth(line.c_str(), line.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                        nullptr, &clip);
    if (e != EE_OK || clip.samples.empty()) return std::nullopt;
    return clip;
}

}  // namespace cid
