#pragma once
// The process's voice: lines read aloud one after another through the sound output.
//
//   Speech::Say("Olá!", voice);       // stops what is being said, then says this
//   Speech::Queue("Tchau!", voice);   // after what is being said
//   Speech::Stop();                    // silence, and nothing waiting
//
// A line is asked of the sound output as soon as it is its turn, so the record of a
// headless run shows it whether or not a synthesiser is installed; with one, its
// samples are made on the worker thread and sound from the first frame after they are
// ready (at once when the line was made before). Without a synthesiser lines are
// recorded and silent.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/speech/SpeechSynth.h"
#include "platform/speech/SpeechVoice.h"

namespace cid {

class Speech {
public:
    // Replaces the synthesiser (and its kept lines); null leaves lines silent.
    static void SetSynth(std::unique_ptr<SpeechSynth> synth);
    static bool HasSynth();

    static void Say(const std::string& text, const SpeechVoice& voice);
    static void Queue(const std::string& text, const SpeechVoice& voice);
    static void Stop();
    // A line sounding, waiting for its samples, or waiting for its turn.
    static bool Speaking();

    // 0..1, also for the line being said.
    static void SetVolume(float volume);
    static float Volume();

    // Once a frame: hands made samples to the sound output and starts the next line.
    static void Pump();

    struct Figures {
        // From asking for a line to handing its samples to the sound output, last line.
        std::chrono::nanoseconds lastDelay{0};
        bool lastWasCached = false;
        std::chrono::nanoseconds workerBusy{0};
        std::size_t linesStarted = 0;
        std::size_t linesHeard = 0;  // whose samples reached the sound output
    };
    static Figures figures();
};

}  // namespace cid
