/*
 * Rewrites a shown text in passes, each working on the result of the one before, and can report
 * what would still be unreadable afterwards. Their order matters: pictures, lone signs, times and
 * counters must become words before the pass that blanks leftover signs, or their meaning would be
 * lost. Unspeakable runs the same conversion and then checks the result code point by code point.
 */
#include "game/narration/SpokenText.h"

#include <cctype>
#include <regex>
#include <utility>
#include <string_view>

namespace cid {
namespace {

// Only the exact text "1" is singular, so zeros in front must be removed first: "01" goes through
// Bare and gives "1 minuto".
std::string Plural(const std::string& number, const char* one, const char* many) {
    return number + " " + (number == "1" ? one : many);
}

// A whole number without the zeros in front: "06" is read "6".
std::string Bare(const std::string& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    // Only zeros, as in "00", still leave one to be read.
    return first == std::string::npos ? "0" : digits.substr(first);
}

template <typename F>
std::string ReplaceAll(const std::string& in, const std::regex& pattern, F&& words) {
    // Matches are sought in the input while the result grows apart from it, so inserted words are
    // never matched again by the same pattern. What lies between matches is copied unchanged.
    std::string out;
    auto last = in.cbegin();
    for (std::sregex_iterator it(in.begin(), in.end(), pattern), end; it != end; ++it) {
        out.append(last, (*it)[0].first);
        out += words(*it);
        last = (*it)[0].second;
    }
    out.append(last, in.cend());
    return out;
}

bool Letter(char32_t c) {
    // Digits count as letters here. In the range below, 0xD7 and 0xF7 are the multiplication and
    // division signs, which lie among the accented letters.
    if (c < 0x80) return std::isalnum(static_cast<unsigned char>(c)) != 0;
    // Latin-1's letters (the accented ones of Portuguese among them) and the ordinals.
    return (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) || c == 0xAA || c == 0xBA;
}

bool Plain(char32_t c) {
    if (Letter(c)) return true;
    if (c < 0x80) {
        static constexpr std::string_view kPunctuation = " \t\r\n.,!?;:'\"()-%+";
        return kPunctuation.find(static_cast<char>(c)) != std::string_view::npos;
    }
    // Typographic dashes, quotes, the ellipsis and the hard space.
    static constexpr char32_t kTypographic[] = {0xA0, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026};
    for (char32_t t : kTypographic)
        if (c == t) return true;
    return false;
}

// The code points of UTF-8 text; a broken sequence gives U+FFFD.
template <typename F>
void EachCodePoint(std::string_view text, F&& f) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length; 0 marks a byte that cannot start a sequence.
        // "ç" is C3 A7: C3 means two bytes and leaves 3, and 3 shifted by six bits plus 0x27 is
        // 0xE7.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            f(char32_t{0xFFFD}, text.substr(i, 1));
            ++i;
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        f(c, text.substr(i, static_cast<std::size_t>(length)));
        i += static_cast<std::size_t>(length);
    }
}

}  // namespace

std::string SpokenText::ForSpeech(std::string_view shown) {
    // The character before a time is captured so that it can be put back. Refusing digits and
    // colons on either side leaves a longer form such as "10:20:30" untouched.
    static const std::regex kTime(R"((^|[^\d:])(\d{1,2}):(\d{2})(?![\d:]))");
    static const std::regex kCounter(R"((\d+)\s*/\s*(\d+))");
    // The x must not follow a letter, digit or underscore, so "max5" stays whole.
    static const std::regex kTimes(R"((^|[^\w])[xX](\d+)\b)");
    static const std::regex kBreak(R"(\s*\n+\s*(-\s+)?)");
    static const std::regex kSigns(R"([_*#<>=|~^\[\]{}\\/]+)");
    std::string text(shown);
    // The pictures the interface draws with signs, by what they show.
    static const std::pair<std::string_view, std::string_view> kPictures[] = {
        {"♥", " coração "}, {"♡", " coração vazio "}, {"←", " esquerda "}, {"→", " direita "}, {"↑", " para cima "}, {"↓", " para baixo "},
        {"★", " estrela "}, {"✓", " certo "},     {"✗", " errado "},  {"🔒", " cadeado "}};
    for (const auto& [sign, words] : kPictures)
        for (std::size_t at = text.find(sign); at != std::string::npos; at = text.find(sign, at + words.size()))
            text.replace(at, sign.size(), words);
    // A sign alone on a button: what it does.
    if (text == "+") text = "mais";
    if (text == "<") text = "anterior";
    if (text == ">") text = "próximo";
    // "00:45" gives "45 segundos", "03:00" gives "3 minutos" and "00:00" gives "0 segundos".
    text = ReplaceAll(text, kTime, [](const std::smatch& m) {
        const std::string minutes = Bare(m[2]), seconds = Bare(m[3]);
        std::string said = m[1];
        if (minutes == "0") return said + Plural(seconds, "segundo", "segundos");
        said += Plural(minutes, "minuto", "minutos");
        if (seconds != "0") said += " e " + Plural(seconds, "segundo", "segundos");
        return said;
    });
    text = ReplaceAll(text, kCounter, [](const std::smatch& m) { return m[1].str() + " de " + m[2].str(); });
    text = ReplaceAll(text, kTimes, [](const std::smatch& m) { return m[1].str() + m[2].str(); });
    // The lambda looks at the character before the match in text itself, which still holds the
    // input because it is assigned only after ReplaceAll returns. "Fim\n- Água" gives "Fim. Água",
    // and "Oi!\nEu" gives "Oi! Eu".
    text = ReplaceAll(text, kBreak, [&text](const std::smatch& m) {
        // A pause, where the line before did not end in one.
        const auto at = m.position(0);
        const bool ended = at > 0 && std::string_view(".!?:;").find(text[static_cast<std::size_t>(at) - 1]) !=
                                         std::string_view::npos;
        return std::string(ended ? " " : ". ");
    });
    text = std::regex_replace(text, kSigns, " ");
    // A break at the very start has become ". ", so dots and spaces in front are dropped. At the
    // end only spaces go, which keeps a closing full stop. A text of nothing but dots and spaces
    // comes out empty.
    const std::size_t first = text.find_first_not_of(" .");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void SpokenText::Append(std::string& said, std::string_view more) {
    if (more.empty()) return;
    if (!said.empty()) said += std::string_view(".!?:;").find(said.back()) == std::string_view::npos ? ". " : " ";
    said += more;
}

std::string SpokenText::Unspeakable(std::string_view shown) {
    if (shown.find_first_not_of(" \t\r\n") == std::string_view::npos) return {};
    const std::string said = ForSpeech(shown);
    std::string left;
    bool word = false;
    // "♥" has become a word by now and leaves nothing, while "€5" leaves "€".
    EachCodePoint(said, [&](char32_t c, std::string_view bytes) {
        if (!Plain(c)) left += bytes;
        word = word || Letter(c);
    });
    // Only signs, which the voice passes over in silence.
    if (!word && left.empty()) left = std::string(shown);
    return left;
}

}  // namespace cid
