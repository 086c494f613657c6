/*
 * Reads and writes 16-bit WAV files. Read loads the whole file, walks its chunks until the sound
 * data and averages the channels into one; Write puts out a fixed 44-byte header and the samples.
 * Numbers are built byte by byte, low byte first, so the machine's own byte order does not matter.
 */
#include "app/videos/WaveFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace cid {
namespace {

// The caller makes sure four bytes remain. Going through unsigned char keeps a byte above 127 from
// spreading its sign over the higher ones: 0x22 0x56 0 0 gives 22050.
std::uint32_t U32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

void Put(std::ofstream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::optional<Wave> WaveFile::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
    Wave wave;
    int channels = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        // A writer that streams may leave the size unknown: the data runs to the end.
        const std::size_t size = std::min<std::size_t>(U32(b, at + 4), b.size() - at - 8);
        const std::size_t body = at + 8;
        // Sixteen bytes are what the reads below need, the last being the two at offset 14.
        if (id == "fmt " && size >= 16) {
            if (U16(b, body) != 1) return std::nullopt;
            channels = U16(b, body + 2);
            wave.rate = static_cast<int>(U32(b, body + 4));
            bits = U16(b, body + 14);
        } else if (id == "data") {
            // The format chunk must come before the data, or there is no channel count to divide
            // by.
            if (channels <= 0 || bits != 16 || wave.rate <= 0) return std::nullopt;
            const std::size_t frames = size / (2 * static_cast<std::size_t>(channels));
            wave.samples.resize(frames);
            for (std::size_t f = 0; f < frames; ++f) {
                int sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<std::int16_t>(U16(b, body + (f * static_cast<std::size_t>(channels) + c) * 2));
                wave.samples[f] = static_cast<std::int16_t>(sum / channels);
            }
            return wave;
        }
        // Chunks start at even offsets: one of 5 bytes is followed by a pad byte, so 6 are
        // skipped.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

bool WaveFile::Write(const std::filesystem::path& file, const Wave& wave) {
    std::ofstream out(file, std::ios::binary);
    const auto data = static_cast<std::uint32_t>(wave.samples.size() * 2);
    out.write("RIFF", 4);
    // Counts what follows this field: 36 header bytes and the samples. One second at 22050 makes
    // 44100 bytes of data, so 44136.
    Put(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // integer samples
    Put(out, 1, 2);  // one channel
    Put(out, static_cast<std::uint32_t>(wave.rate), 4);
    Put(out, static_cast<std::uint32_t>(wave.rate) * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, data, 4);
    for (const std::int16_t s : wave.samples) Put(out, static_cast<std::uint16_t>(s), 2);
    return static_cast<bool>(out);
}

}  // namespace cid
