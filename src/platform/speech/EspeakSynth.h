#pragma once
// Lines read by eSpeak NG with its Brazilian Portuguese voice. The library keeps one
// state per process, so one synthesiser exists at a time; the library, once started,
// stays until the process ends.

#include <memory>

#include "platform/speech/SpeechSynth.h"

namespace cid {

class EspeakSynth : public SpeechSynth {
public:
    // Null (logged) when the library or its pt-BR voice cannot start, or while another
    // one exists.
    static std::unique_ptr<EspeakSynth> Open();
    ~EspeakSynth() override;
    EspeakSynth(const EspeakSynth&) = delete;
    EspeakSynth& operator=(const EspeakSynth&) = delete;

    std::optional<SpeechClip> Synthesize(std::string_view text, const SpeechVoice& voice) override;

    // eSpeak's loudness, on its scale where 100 is its normal full volume.
    static constexpr int kVolume = 75;

private:
    explicit EspeakSynth(int sampleRate) : sampleRate_(sampleRate) {}
    int sampleRate_;
};

}  // namespace cid
