// The process's voice: lines take their turn in order, the frame never waits for the
// synthesiser, a line made once sounds at once the next time, and a stop silences
// what is said and what waits.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/speech/EspeakSynth.h"
#include "platform/speech/Speech.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// Makes a line's samples (a tenth of a second per character) once it is let go; a line
// "falha" cannot be made.
class GatedSynth : public SpeechSynth {
public:
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
    };
    explicit GatedSynth(Gate& gate) : gate_(gate) {}
    std::optional<SpeechClip> Synthesize(std::string_view text, const SpeechVoice&) override {
        std::unique_lock lock(gate_.mutex);
        gate_.changed.wait(lock, [&] { return gate_.open; });
        if (text == "falha") return std::nullopt;
        SpeechClip clip;
        clip.sampleRate = 1000;
        clip.samples.assign(text.size() * 100, 1);
        return clip;
    }

private:
    Gate& gate_;
};

class SpeechTest : public ::testing::Test {
protected:
    void SetUp() override { Speech::SetSynth(std::make_unique<GatedSynth>(gate)); }
    void TearDown() override {
        Open();  // a line still being made finishes, so the worker can stop
        Speech::SetSynth(nullptr);
    }

    void Open() {
        std::lock_guard lock(gate.mutex);
        gate.open = true;
        gate.changed.notify_all();
    }
    // Frames until `n` lines have reached the sound output (the worker runs beside the
    // frames, so they are waited for in real time too).
    void FramesUntilHeard(std::size_t n) {
        for (int i = 0; i < 5000 && Speech::figures().linesHeard < n; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            game.Frames(1);
        }
        ASSERT_GE(Speech::figures().linesHeard, n);
    }
    std::vector<std::string> Spoken() const {
        std::vector<std::string> out;
        for (const auto& s : Audio::headless()->spoken()) out.push_back(s.text);
        return out;
    }

    GatedSynth::Gate gate;
    GameHarness game;
};

TEST_F(SpeechTest, LinesTakeTheirTurnInOrderWithoutTheFrameWaiting) {
    const SpeechVoice voice;
    Speech::Say("um", voice);
    Speech::Queue("dois", voice);
    // The synthesiser is held: frames go on, the first line is asked for and waits.
    game.Frames(5);
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"um"}));
    EXPECT_TRUE(Speech::Speaking());
    Open();
    // "um" lasts 0.2 s once its samples come; then "dois" takes its turn.
    FramesUntilHeard(2);
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"um", "dois"}));
    game.Seconds(0.5);
    EXPECT_FALSE(Speech::Speaking());
}

TEST_F(SpeechTest, ALineMadeBeforeSoundsAtOnceAndAStopSilencesEverything) {
    Open();
    const SpeechVoice voice;
    Speech::Say("olá", voice);
    FramesUntilHeard(1);
    EXPECT_FALSE(Speech::figures().lastWasCached);
    game.Seconds(1);
    Speech::Say("olá", voice);
    EXPECT_TRUE(Speech::figures().lastWasCached);
    Speech::Queue("tchau", voice);
    Speech::Stop();
    EXPECT_FALSE(Speech::Speaking());
    game.Seconds(1);
    ASSERT_EQ(Spoken(), (std::vector<std::string>{"olá", "olá"}));
    EXPECT_TRUE(Audio::headless()->spoken().back().stopped);
    // Another voice is another line to make.
    SpeechVoice child;
    child.name = "Criança";
    child.pitch = 80;
    Speech::Say("olá", child);
    EXPECT_FALSE(Speech::figures().lastWasCached);
}

TEST_F(SpeechTest, ALineThatCannotBeMadeGivesWayToTheNext) {
    Open();
    const SpeechVoice voice;
    Speech::Say("falha", voice);
    Speech::Queue("depois", voice);
    FramesUntilHeard(1);
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"falha", "depois"}));
}

TEST_F(SpeechTest, TheVolumeReachesTheLineBeingSaid) {
    Speech::SetVolume(0.25f);
    Speech::Say("baixinho", SpeechVoice{});
    EXPECT_FLOAT_EQ(Audio::headless()->spoken().back().volume, 0.25f);
    Speech::SetVolume(2);
    EXPECT_FLOAT_EQ(Speech::Volume(), 1.0f);
}

TEST(EspeakSynth, ReadsPortugueseInEachVoice) {
    std::unique_ptr<EspeakSynth> synth = EspeakSynth::Open();
    if (!synth) GTEST_SKIP() << "eSpeak NG's pt-BR voice is not installed";
    EXPECT_EQ(EspeakSynth::Open(), nullptr) << "one synthesiser at a time";
    SpeechVoice low, high;
    low.pitch = 20;
    high.pitch = 90;
    const std::optional<SpeechClip> a = synth->Synthesize("Olá! Você tem três moedas.", low);
    const std::optional<SpeechClip> b = synth->Synthesize("Olá! Você tem três moedas.", high);
    ASSERT_TRUE(a && b);
    EXPECT_GT(a->Seconds(), 0.8f);
    EXPECT_LT(a->Seconds(), 5.0f);
    EXPECT_NE(a->samples, b->samples);
    // Room left above the voice for the music and a jingle that sound with it.
    for (const SpeechClip* clip : {&*a, &*b}) {
        int peak = 0;
        for (const std::int16_t v : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 6000) << "heard over the music";
        EXPECT_LT(peak, 23000) << "3 dB or more under full scale";
    }
    SpeechVoice fast = low;
    fast.rate = 300;
    const std::optional<SpeechClip> c = synth->Synthesize("Olá! Você tem três moedas.", fast);
    ASSERT_TRUE(c);
    EXPECT_LT(c->Seconds(), a->Seconds());
}

}  // namespace
}  // namespace cid::test
