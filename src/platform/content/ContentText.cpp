#include "platform/content/ContentText.h"

#include <algorithm>
#include <fstream>

#include <fmt/format.h>

namespace cid {
namespace {

std::string TooLarge(std::size_t bytes) {
    return fmt::format("the file is larger than the {} MiB a content file may hold ({:.1f} MiB)",
                       ContentText::kMaxBytes / (1024 * 1024), static_cast<double>(bytes) / (1024.0 * 1024.0));
}

}  // namespace

std::optional<ContentProblem> ContentText::Read(const std::filesystem::path& path, std::string& text) {
    const std::string name = path.string();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return ContentProblem{name, 0, "not a file that can be read"};
    // If the size cannot be had, `error` stays set and kMaxBytes alone bounds the read below.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kMaxBytes) return ContentProblem{name, 0, TooLarge(static_cast<std::size_t>(size))};
    std::ifstream in(path, std::ios::binary);
    if (!in) return ContentProblem{name, 0, "cannot read the file"};
    // The file may have grown since its size was taken: a byte past the size read, or
    // past the limit, tells.
    text.resize((error ? kMaxBytes : static_cast<std::size_t>(size)) + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Asking for one byte more than expected normally runs into the end of the file, which sets
    // failbit as well as eofbit, so only badbit counts as a failure.
    if (in.bad()) return ContentProblem{name, 0, "cannot read the file"};
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxBytes) return ContentProblem{name, 0, TooLarge(text.size())};
    if (!error && text.size() > size) return ContentProblem{name, 0, "the file changed while it was read"};
    return std::nullopt;
}

std::optional<ContentProblem> ContentText::Check(const std::string& file, std::string_view text) {
    if (text.size() > kMaxBytes) return ContentProblem{file, 0, TooLarge(text.size())};
    const std::optional<std::size_t> bad = FirstInvalidUtf8(text);
    if (!bad) return std::nullopt;
    const std::string_view before = text.substr(0, *bad);
    const int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    return ContentProblem{file, line,
                          fmt::format("not UTF-8 text: byte 0x{:02X} at column {} (save the file as UTF-8)",
                                      static_cast<unsigned char>(text[*bad]), *bad - lineStart + 1)};
}

std::optional<std::size_t> ContentText::FirstInvalidUtf8(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;   // overlong
            if (lead == 0xED) high = 0x9F;  // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;   // overlong
            if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
        } else {
            // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only begin overlong
            // forms, and 0xF5 and up would pass U+10FFFF.
            return i;
        }
        // This must come before the bytes after the lead are read. A broken sequence is reported
        // at its lead byte: C3 28 at offset 5 gives 5, not 6.
        if (i + length > text.size()) return i;
        if (byte(i + 1) < low || byte(i + 1) > high) return i;
        for (std::size_t k = 2; k < length; ++k)
            if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return i;
        i += length;
    }
    return std::nullopt;
}

}  // namespace cid
