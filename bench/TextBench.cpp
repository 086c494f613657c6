// Text: opening the four fonts (once, at start), shaping a dialogue line with HarfBuzz in the reading font (what a new or
// changed text costs once; shown texts are kept shaped) and placing its glyphs in the
// dialogue box (what every shown text costs every frame).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/backends/text/TextLayout.h"
#include "platform/backends/text/TextShaper.h"
#include "platform/ui/TextFont.h"

namespace cid {
namespace {

constexpr std::string_view kLine =
    "Oi! Eu sou a tia Mei. Você pode me ajudar a levar estes remédios até o hospital? "
    "Cuidado ao atravessar a rua: olhe para os dois lados! 🪙 ❤️";
constexpr float kPixels = 42;  // 28 units at 1.5 pixels each

TextShaper& Shaper() {
    static TextShaper shaper = [] {
        TextShaper s;
        std::string error;
        s.Load(error);
        return s;
    }();
    return shaper;
}

void BM_LoadFonts(benchmark::State& state) {
    for (auto _ : state) {
        TextShaper s;
        std::string error;
        benchmark::DoNotOptimize(s.Load(error));
    }
}
BENCHMARK(BM_LoadFonts)->Unit(benchmark::kMillisecond);

void BM_ShapeDialogueLine(benchmark::State& state) {
    std::vector<ShapedGlyph> glyphs;
    for (auto _ : state) {
        Shaper().Shape(TextFont::Reading, kLine, kPixels, glyphs);
        benchmark::DoNotOptimize(glyphs.data());
    }
    state.SetLabel(std::to_string(glyphs.size()) + " glyphs");
}
BENCHMARK(BM_ShapeDialogueLine);

void BM_PlaceDialogueLine(benchmark::State& state) {
    std::vector<ShapedGlyph> glyphs;
    Shaper().Shape(TextFont::Reading, kLine, kPixels, glyphs);
    TextPlacement placement;
    const TextMetrics metrics = TextMetrics::For(kPixels);
    for (auto _ : state) {
        PlaceText(glyphs, metrics, 28 / kPixels, {0, 0}, {1168, 80}, TextAnchor::UpperLeft, placement);
        benchmark::DoNotOptimize(placement.glyphs.data());
    }
}
BENCHMARK(BM_PlaceDialogueLine);

}  // namespace
}  // namespace cid
