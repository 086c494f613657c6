// Reading aloud: from a dialogue line being shown to its first sound, with the line made
// for the first time (cold) and made before (warm), and the speech worker's share of one
// core while a conversation is read. The lines are the game's own database's, in the
// voices their speakers read with; the frame is played at 60 Hz, so a ready line sounds
// at the end of the frame after it is ready.
// Rerun: build/release/bench/cidadela_bench --benchmark_filter=Speech
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "game/narration/Narration.h"
#include "game/narration/SpokenText.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/speech/EspeakSynth.h"
#include "platform/speech/Speech.h"

namespace cid {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(16667);

struct Line {
    std::string text;
    SpeechVoice voice;
};

std::vector<Line> GameLines(std::size_t most) {
    std::vector<ContentProblem> problems;
    const auto path = std::filesystem::path(CID_CONTENT_DIR) / "dialogue" / "database.yaml";
    std::optional<DialogueDatabase> db = DialogueDatabase::LoadFile(path, problems);
    std::vector<Line> lines;
    if (!db) return lines;
    for (const Conversation& c : db->conversations)
        for (const DialogueNode& n : c.nodes) {
            const std::string said = SpokenText::ForSpeech(n.text);
            if (!said.empty() && lines.size() < most)
                lines.push_back({said, Narration::VoiceFor(n.playerResponse ? "Player" : n.speaker)});
        }
    return lines;
}

// Frames from Say until the line's samples reach the sound output: its delay, in ms.
double DelayOf(const Line& line) {
    const std::size_t heard = Speech::figures().linesHeard;
    Speech::Say(line.text, line.voice);
    auto next = Clock::now();
    while (Speech::figures().linesHeard == heard) {
        next += kFrame;
        std::this_thread::sleep_until(next);
        Speech::Pump();
    }
    return std::chrono::duration<double, std::milli>(Speech::figures().lastDelay).count();
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

void SpeechLineToFirstSound(benchmark::State& state) {
    std::unique_ptr<EspeakSynth> synth = EspeakSynth::Open();
    if (!synth) {
        state.SkipWithError("no pt-BR voice");
        return;
    }
    synth.reset();
    const std::vector<Line> lines = GameLines(40);
    std::vector<double> cold, warm;
    for (auto _ : state) {
        cold.clear();
        warm.clear();
        // A fresh worker and cache per round: the synthesiser is closed before it reopens.
        Speech::SetSynth(nullptr);
        Speech::SetSynth(EspeakSynth::Open());
        for (const Line& l : lines) cold.push_back(DelayOf(l));
        for (const Line& l : lines) warm.push_back(DelayOf(l));
    }
    Speech::Stop();
    Speech::SetSynth(nullptr);
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["cold_p50_ms"] = Percentile(cold, 0.5);
    state.counters["cold_p95_ms"] = Percentile(cold, 0.95);
    state.counters["cold_max_ms"] = Percentile(cold, 1.0);
    state.counters["warm_p50_ms"] = Percentile(warm, 0.5);
    state.counters["warm_max_ms"] = Percentile(warm, 1.0);
}
BENCHMARK(SpeechLineToFirstSound)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A conversation as a child hears it: each line's sound plays out before the next is
// shown. The worker's busy time over the time the lines sound is its share of a core.
void SpeechWorkerShareDuringAConversation(benchmark::State& state) {
    std::unique_ptr<EspeakSynth> synth = EspeakSynth::Open();
    if (!synth) {
        state.SkipWithError("no pt-BR voice");
        return;
    }
    const std::vector<Line> lines = GameLines(40);
    double busy = 0, sounding = 0;
    for (auto _ : state) {
        busy = 0;
        sounding = 0;
        for (const Line& l : lines) {
            const auto began = Clock::now();
            const std::optional<SpeechClip> clip = synth->Synthesize(l.text, l.voice);
            busy += std::chrono::duration<double>(Clock::now() - began).count();
            if (clip) sounding += clip->Seconds();
        }
    }
    state.counters["speech_s"] = sounding;
    state.counters["worker_s"] = busy;
    state.counters["core_share_pct"] = sounding > 0 ? 100.0 * busy / sounding : 0;
}
BENCHMARK(SpeechWorkerShareDuringAConversation)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace cid
