// Decoding a 720p clip at 30 pictures a second, as the video screen plays it: every
// picture decoded, converted and handed to the renderer on time, and the sound track
// decoded whole at the start. The figure is the process's CPU time over the clip's
// length: the share of one core that playing the clip takes.
// Rerun: build/release/bench/cidadela_bench --benchmark_filter=VideoDecode
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/backends/video/ClipDecoder.h"
#include "platform/render/MemoryPictures.h"

namespace cid {
namespace {

namespace fs = std::filesystem;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void DecodeAtThirtyFrames(benchmark::State& state, const fs::path& file) {
    if (!fs::exists(file)) {
        state.SkipWithError(("no clip " + file.string() + " (make it with the build's `videos` target)").c_str());
        return;
    }
    for (auto _ : state) {
        const double cpu = CpuSeconds();
        ClipDecoder decoder(file);
        while (!decoder.ready() && !decoder.failed()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        const double length = decoder.length();
        const auto frames = static_cast<int>(length * 30);
        std::uint64_t shown = 0;
        int late = 0;
        for (int i = 0; i < frames; ++i) {
            // The picture due at each thirtieth of a second, waiting for it when the
            // decoder is behind (counted: it would have been a dropped picture).
            bool waited = false;
            for (;;) {
                decoder.ShowAt((i + 0.5) / 30.0, "Bench");
                const MemoryPicture* p = MemoryPictures::Find("Bench");
                if ((p && p->version != shown) || decoder.exhausted() || decoder.failed()) {
                    shown = p ? p->version : 0;
                    break;
                }
                waited = true;
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            late += waited;
        }
        const double used = CpuSeconds() - cpu;
        state.counters["core_share_percent"] = 100 * used / length;
        state.counters["clip_seconds"] = length;
        state.counters["pictures_waited_for"] = late;
    }
}

// A clip of moving test pattern (harder to decode than slides), made by the bench's build.
void BM_VideoDecodeTestPattern720p(benchmark::State& state) {
    DecodeAtThirtyFrames(state, fs::path(CID_BENCH_CLIP_DIR) / "pattern720.webm");
}
BENCHMARK(BM_VideoDecodeTestPattern720p)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's own first video, when the build has made it.
void BM_VideoDecodeRuas720p(benchmark::State& state) {
    DecodeAtThirtyFrames(state, fs::path(CID_VIDEO_DIR) / "ruas.webm");
}
BENCHMARK(BM_VideoDecodeRuas720p)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace cid
