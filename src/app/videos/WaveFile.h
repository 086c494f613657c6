#pragma once
// 16-bit PCM WAV files: the narration espeak-ng writes, and the sound track given to
// the encoder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace cid {

struct Wave {
    int rate = 22050;
    std::vector<std::int16_t> samples;  // mono

    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};

class WaveFile {
public:
    // A 16-bit PCM file, its channels mixed to one; nothing for anything else.
    static std::optional<Wave> Read(const std::filesystem::path& file);
    static bool Write(const std::filesystem::path& file, const Wave& wave);
};

}  // namespace cid
