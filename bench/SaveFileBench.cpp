// A full save: 10 scenes of positions, 200 trigger names, 100 coins and a 20 KiB
// dialogue save string. Rerun: build-release/bench/cidadela_bench --benchmark_filter=Save
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/savefile/SaveDataFile.h"
#include "platform/xml/XMLOp.h"

namespace cid {
namespace {

// Times rendering a save record to XML text, parsing that text back, and writing the record to
// disk. All three benchmarks start from the fixed record built here, so their figures describe the
// same data. The read benchmark gets its input from the same ToXml that the write benchmark times,
// and the disk benchmark also keeps every iteration's duration to report its slow tail.
SaveDataFile FullSave() {
    SaveDataFile s;
    s.isMale = true;
    s.XP = 340;
    s.Money = 1250;
    s.SceneID = 3;
    s.Score = 98765;
    s.Level = 7;
    s.Name = "Ana Clara";
    const float inf = std::numeric_limits<float>::infinity();
    s.playerPositions.emplace();
    // Positions 2, 5 and 8 are infinite in all three components and the other seven are finite, so
    // both kinds of number go through the XML code.
    for (int i = 0; i < 10; ++i)
        s.playerPositions->push_back(i % 3 == 2 ? glm::vec3(inf) : glm::vec3(12.37f * i, 0.0831f, -4.5f * i));
    s.auntTriggers.emplace();
    s.cityTriggers.emplace();
    for (int i = 0; i < 100; ++i) {
        s.auntTriggers->push_back(fmt::format("ActionTrigger_Casa_{}", i));
        s.cityTriggers->push_back(fmt::format("ActionTrigger_Cidade_Rua_{}", i));
    }
    s.getedItens.emplace();
    for (int i = 0; i < 100; ++i) s.getedItens->push_back(i * 7);
    s.unlockedMinigames = {true, true, false, true, false};
    s.DialogueManagerData.emplace();
    // Each line carries the text's length so far, which keeps the names distinct: the first is
    // Pontos_0 and, being 33 bytes long, is followed by Pontos_33. The ampersand and angle
    // brackets need escaping in XML.
    while (s.DialogueManagerData->size() < 20 * 1024)
        s.DialogueManagerData->append(fmt::format("Variable[\"Pontos_{}\"]=\"{}\" & <q>;\n", s.DialogueManagerData->size(), 42));
    s.quests = {"Boas vindas ", "Bom vizinho", "Tapa-buracos Parte I: Resgate", "Reciclagem"};
    s.questState = {8, 1, 3, 2};
    return s;
}

void SaveWriteToString(benchmark::State& state) {
    const SaveDataFile record = FullSave();
    for (auto _ : state) benchmark::DoNotOptimize(XMLOp::ToXml(record));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * XMLOp::ToXml(record).size()));
}
BENCHMARK(SaveWriteToString)->Unit(benchmark::kMicrosecond);

void SaveReadFromString(benchmark::State& state) {
    const std::string xml = XMLOp::ToXml(FullSave());
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(XMLOp::FromXml<SaveDataFile>(xml, error));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(SaveReadFromString)->Unit(benchmark::kMicrosecond);

// What a save costs the frame when written on the main thread: render, write, flush,
// rename and flush the directory.
void SaveWriteFileAndFlush(benchmark::State& state) {
    const SaveDataFile record = FullSave();
    // mkdtemp overwrites the six X characters in place, so this must be a writable string;
    // afterwards it holds the directory's real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "cidadela-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::filesystem::path file = std::filesystem::path(pattern) / "savedata0.xml";
    // A frame stalls on the slow saves, not the average one.
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!XMLOp::SerializeToFile(record, file)) state.SkipWithError("write failed");
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        // The index stays in range for any non-empty list: 200 samples give 198, the second
        // slowest, while 100 or fewer give the last, equal to slowest_ms.
        state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
        state.counters["slowest_ms"] = ms.back();
    }
    std::filesystem::remove_all(pattern);
}
// Waiting for the disk uses little CPU time, so wall time is what counts here.
BENCHMARK(SaveWriteFileAndFlush)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace cid
