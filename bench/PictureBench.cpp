// Pictures: reading and drawing every picture of the content with its emoji, what
// the window pays once, the first time each is shown (a headless run pays nothing).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backends/text/EmojiPainter.h"
#include "platform/render/PictureRaster.h"
#include "platform/render/PictureReader.h"

namespace cid {
namespace {

// Gathers the picture paths once, before timing begins, so the timed loop only reads and draws.
// directory_iterator promises no order, and the sort keeps the order of the work the same from run
// to run.
std::vector<std::filesystem::path> PictureFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(CID_CONTENT_DIR) / "pictures"))
        if (e.path().extension() == PictureReader::kExtension) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

void BM_DrawEveryPicture(benchmark::State& state) {
    const std::vector<std::filesystem::path> files = PictureFiles();
    EmojiPainter emoji;
    // The lambda holds emoji by reference, so one painter serves all the pictures and iterations
    // and has to outlive paint.
    const EmojiPaint paint = [&emoji](std::string_view text, int side, PictureImage& out) {
        return emoji.Paint(text, side, out);
    };
    std::size_t pixels = 0;
    for (auto _ : state) {
        // Starts again each iteration, so the label gives the pixels of one pass and not a sum
        // that grows with the iteration count.
        pixels = 0;
        for (const std::filesystem::path& file : files) {
            std::vector<ContentProblem> problems;
            const auto picture = PictureReader::ReadFile(file, problems);
            // An unreadable picture adds no pixels but still counts in the label's number of
            // files.
            if (!picture) continue;
            const PictureImage image = PictureRaster::Draw(*picture, paint);
            // Four bytes make a pixel: 16384 bytes of rgba add 4096.
            pixels += image.rgba.size() / 4;
            benchmark::DoNotOptimize(image.rgba.data());
        }
    }
    state.SetLabel(std::to_string(files.size()) + " pictures, " + std::to_string(pixels) + " pixels");
}
BENCHMARK(BM_DrawEveryPicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cid
