/*
 * Splits a text into runs that one font can draw and has each run shaped by its FontFace,
 * appending the glyphs in text order. Load fills the font slots, FaceFor picks a slot for a
 * character, and Shape cuts a run where the slot changes or a line ends. The whole text is handed
 * over with each run's range, so clusters remain byte offsets into the full text.
 */
#include "platform/backends/text/TextShaper.h"

#include "platform/backends/text/Utf8.h"
#include "platform/backends/text/FontFiles.h"
#include "platform/backends/text/TextMetrics.h"
#include "platform/ui/TextFont.h"

namespace cid {
namespace {

constexpr char32_t kEmojiPresentation = 0xFE0F;

// Characters that belong with the one before them: accents written after their
// letter, variation selectors, the joiner of emoji sequences, skin tones.
bool Attaches(char32_t c) {
    return (c >= 0x300 && c <= 0x36F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F);
}

}  // namespace

bool TextShaper::Load(std::string& error) {
    std::array<std::unique_ptr<FontFace>, kFaces> faces;
    // Listed in the order of the slot constants kReading, kTitle, kSymbols, kEmoji, which differs
    // from FontFile's own order.
    constexpr FontFile kFiles[kFaces] = {FontFile::Reading, FontFile::Title, FontFile::Symbols, FontFile::Emoji};
    error.clear();
    for (std::size_t i = 0; i < kFaces; ++i) {
        std::string why;
        if (auto path = FontFiles::Find(kFiles[i], why)) faces[i] = FontFace::Open(*path, why);
        // Gathered for optional fonts too, so `error` can hold text even when Load returns true.
        if (!faces[i]) error += (error.empty() ? "" : "; ") + why;
    }
    Use(std::move(faces));
    return loaded();
}

void TextShaper::Use(std::array<std::unique_ptr<FontFace>, kFaces> faces) { faces_ = std::move(faces); }

// A following emoji selector prefers the emoji font even if the main one has the character, as
// with U+2764 then U+FE0F. Otherwise the first font that covers it wins; with none, the main font
// draws its missing-glyph box.
std::uint8_t TextShaper::FaceFor(std::uint8_t main, char32_t c, char32_t next) const {
    const FontFace* emoji = faces_[kEmoji].get();
    if (next == kEmojiPresentation && emoji && emoji->Covers(c)) return kEmoji;
    for (std::uint8_t f : {main, kSymbols, kEmoji})
        if (faces_[f] && faces_[f]->Covers(c)) return f;
    return main;
}

void TextShaper::Shape(TextFont font, std::string_view text, float lineHeight, std::vector<ShapedGlyph>& out) {
    out.clear();
    if (!loaded()) return;
    const std::uint8_t main = font == TextFont::Title && faces_[kTitle] ? kTitle : kReading;
    const float em = TextMetrics::EmFor(lineHeight);
    std::size_t runBegin = 0;
    std::uint8_t runFace = main;
    // runFace is a slot that holds a font: FaceFor returns either one it has tested or `main`,
    // which is loaded by this point.
    const auto flush = [&](std::size_t end) {
        if (end > runBegin) faces_[runFace]->Shape(text, runBegin, end, em, runFace, out);
    };
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const char32_t c = DecodeUtf8(text, i);
        if (c == '\n' || c == '\r') {
            flush(at);
            if (c == '\n') {
                ShapedGlyph feed;
                feed.cluster = static_cast<std::uint32_t>(at);
                feed.face = main;
                feed.lineFeed = true;
                out.push_back(feed);
            }
            runBegin = i;
            continue;
        }
        // An attached character stays in its base's run, or the two could not be shaped together.
        // At the start of a run there is no base, so it gets a font of its own.
        if (Attaches(c) && at > runBegin) continue;
        // Decoding moves its index, so the look ahead uses a copy.
        std::size_t peek = i;
        const char32_t next = peek < text.size() ? DecodeUtf8(text, peek) : 0;
        const std::uint8_t f = FaceFor(main, c, next);
        if (f != runFace) {
            flush(at);
            runBegin = at;
            runFace = f;
        }
    }
    flush(text.size());
}

}  // namespace cid
