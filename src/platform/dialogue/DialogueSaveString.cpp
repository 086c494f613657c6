/*
 * Turns the dialogue state and quest journal into lines of text and reads such text back. Write
 * puts a header first, then one tagged line per variable, actor field, item field, quest and quest
 * entry. Apply works in two passes: it parses all lines into a list, and only if every one is well
 * formed does it touch the state, so damaged text changes nothing. Both directions must agree on
 * the tags, the value kinds and the escapes, so a change to AppendQuoted or AppendValue needs its
 * match in LineReader.
 */
#include "platform/dialogue/DialogueSaveString.h"

#include <charconv>
#include <optional>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "platform/dialogue/DialogueState.h"
#include "platform/dialogue/QuestJournal.h"
#include "platform/log/Log.h"

namespace cid {
namespace {

// Forms the first line together with kVersion. Apply compares that line whole, so a new version
// number turns away saves written with another one.
constexpr std::string_view kMagic = "CidadelaDialogue";

// Length of the valid UTF-8 sequence starting at `i`, or 0.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    // Plain char may be signed, and then bytes from 0x80 up would compare as negative numbers.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    std::size_t length = 0;
    // The smallest code point that needs this length. It rules out overlong forms: E0 80 AF
    // decodes to 0x2F, below 0x800, and is refused.
    unsigned min = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    // The shift keeps just the payload bits of the first byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. C3 A3 gives 3, then 3 * 64 + 0x23 = 0xE3, which is "ã".
    unsigned code = b & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Surrogates and values above 0x10FFFF are not characters, even when their bytes are well
    // formed.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// The result holds no raw line break or other control character, which keeps each record on one
// line. Valid UTF-8 is copied unchanged, while a stray byte such as a lone E3 becomes \xE3 and is
// restored exactly by Escape.
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            if (std::size_t n = Utf8Length(text, i)) {
                out.append(text.substr(i, n));
                i += n;
                continue;
            }
            // Only this one byte is escaped, and the scan resumes at the next, so a valid
            // character right after a broken one is still copied whole.
            fmt::format_to(std::back_inserter(out), "\\x{:02X}", c);
        } else if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            fmt::format_to(std::back_inserter(out), "\\x{:02X}", c);
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    out += '"';
}

// Each case starts with its own space, so callers append the value directly after the closing
// quote of a name.
void AppendValue(std::string& out, const DialogueValue& value) {
    switch (value.Kind()) {
        case ValueKind::Number: out += " n " + fmt::format("{}", value.AsNumber()); break;
        case ValueKind::Boolean: out += value.AsBool() ? " b true" : " b false"; break;
        case ValueKind::Text:
            out += " t ";
            AppendQuoted(out, value.Text());
            break;
    }
}

struct VariableLine {
    std::string name;
    DialogueValue value;
};
// `item` tells an "I" line from an "A" line.
struct FieldLine {
    bool item;
    std::string record;
    std::string field;
    DialogueValue value;
};
struct QuestLine {
    std::string title;
    QuestState state;
};
// `entry` counts from 1 and is as read; Apply checks it against the quest.
struct EntryLine {
    std::string title;
    int entry;
    QuestState state;
};
using Line = std::variant<VariableLine, FieldLine, QuestLine, EntryLine>;

// Reads one line's tokens; every failure names what was expected.
class LineReader {
public:
    // Keeps only a view, so the text must outlive the reader.
    explicit LineReader(std::string_view line) : line_(line) {}

    // Holds the first failure. The reading methods still return some value after one, so ReadLine
    // can read a whole line and look here once at the end.
    std::optional<std::string> error;

    std::string Word() {
        Space();
        const std::size_t start = pos_;
        while (pos_ < line_.size() && line_[pos_] != ' ') ++pos_;
        if (pos_ == start) Fail("a word");
        return std::string(line_.substr(start, pos_ - start));
    }

    std::string Quoted() {
        Space();
        std::string text;
        if (pos_ >= line_.size() || line_[pos_] != '"') {
            Fail("a quoted text");
            return text;
        }
        ++pos_;
        while (pos_ < line_.size()) {
            const char c = line_[pos_++];
            if (c == '"') return text;
            // The writer escapes these characters, so a raw one means damage.
            if (static_cast<unsigned char>(c) < 0x20) break;
            if (c != '\\')
                text += c;
            else if (!Escape(text))
                break;
        }
        Fail("a closed, well-escaped quoted text");
        return text;
    }

    int Integer() {
        const std::string word = Word();
        int value = 0;
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The whole word must be used up: "12x" fails, and so does a number too large for int.
        if (ec != std::errc() || end != word.data() + word.size()) Fail("a whole number");
        return value;
    }

    QuestState State() {
        const std::string word = Word();
        auto state = QuestStateFromText(word);
        if (!state) Fail("a quest state");
        // The fallback only gives the caller something to hold; the error already set makes
        // ReadLine drop the line.
        return state.value_or(QuestState::Unassigned);
    }

    DialogueValue Value() {
        const std::string kind = Word();
        // Handled before the next Word call, because a text may contain spaces and Word would cut
        // it at the first.
        if (kind == "t") {
            DialogueValue text(Quoted());
            if (!DialogueState::Fits(text)) Fail("a text no longer than a dialogue value may hold");
            return text;
        }
        const std::string word = Word();
        if (kind == "b") {
            if (word != "true" && word != "false") Fail("true or false");
            return DialogueValue(word == "true");
        }
        if (kind == "n") {
            double number = 0.0;
            auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), number);
            if (ec != std::errc() || end != word.data() + word.size()) Fail("a number");
            return DialogueValue(number);
        }
        Fail("a value kind n, b or t");
        return {};
    }

    void End() {
        // Even one trailing space is an error. After an earlier failure the position is already at
        // the end, so nothing is added.
        if (pos_ != line_.size()) Fail("the end of the line");
    }

private:
    // Called with the position just past the backslash. False means an unknown escape or one cut
    // off by the line's end.
    bool Escape(std::string& text) {
        if (pos_ >= line_.size()) return false;
        switch (line_[pos_++]) {
            case '"': text += '"'; return true;
            case '\\': text += '\\'; return true;
            case 'n': text += '\n'; return true;
            case 'r': text += '\r'; return true;
            case 't': text += '\t'; return true;
            case 'x': {
                unsigned byte = 0;
                if (pos_ + 2 > line_.size()) return false;
                const char* digits = line_.data() + pos_;
                auto [end, ec] = std::from_chars(digits, digits + 2, byte, 16);
                // Both digits must be used: in \x4G the parse stops after the 4, and the escape is
                // refused.
                if (ec != std::errc() || end != digits + 2) return false;
                text += static_cast<char>(byte);
                pos_ += 2;
                return true;
            }
            default: return false;
        }
    }
    // Skips a single space, and none at the start of a line. A doubled or leading space therefore
    // makes the next read fail.
    void Space() {
        if (pos_ < line_.size() && line_[pos_] == ' ' && pos_ > 0) ++pos_;
    }
    // The column is taken before the position jumps to the end, and counts bytes. It points to
    // where reading stopped: for Q "a" foo, where foo is no quest state, that is column 10, just
    // after the word.
    void Fail(std::string expected) {
        if (!error) error = fmt::format("expected {} at column {}", expected, pos_ + 1);
        pos_ = line_.size();
    }

    std::string_view line_;
    std::size_t pos_ = 0;
};

std::optional<Line> ReadLine(LineReader& r) {
    const std::string tag = r.Word();
    std::optional<Line> line;
    if (tag == "V") {
        std::string name = r.Quoted();
        line = VariableLine{std::move(name), r.Value()};
    } else if (tag == "A" || tag == "I") {
        std::string record = r.Quoted();
        std::string field = r.Quoted();
        line = FieldLine{tag == "I", std::move(record), std::move(field), r.Value()};
    } else if (tag == "Q") {
        std::string title = r.Quoted();
        line = QuestLine{std::move(title), r.State()};
    } else if (tag == "E") {
        std::string title = r.Quoted();
        const int entry = r.Integer();
        line = EntryLine{std::move(title), entry, r.State()};
    } else if (!r.error) {
        r.error = fmt::format("unknown line kind '{}'", tag);
    }
    r.End();
    // `line` may be filled with fallback values after a failure, so the error decides, not whether
    // `line` is set.
    return r.error ? std::nullopt : line;
}

// Splits on '\n', dropping a '\r' before it (a save may pass through tools that add them).
std::vector<std::string_view> Lines(std::string_view text) {
    // The pieces are views into `text`. A final line break yields no extra line, but empty lines
    // in between are kept, so that positions in the list match the line numbers Apply reports.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

std::optional<std::string> DialogueSaveString::Write(const DialogueState& state, const QuestJournal& quests) {
    std::string out = fmt::format("{} {}\n", kMagic, kVersion);
    for (const DialogueState::Value& v : state.Variables()) {
        out += "V ";
        AppendQuoted(out, v.name);
        AppendValue(out, v.value);
        out += '\n';
    }
    // Actors come first, then items, both through the same code.
    for (const bool item : {false, true})
        for (const DialogueState::Record& r : item ? state.Items() : state.Actors())
            for (const DialogueState::Value& f : r.fields) {
                out += item ? "I " : "A ";
                AppendQuoted(out, r.name);
                out += ' ';
                AppendQuoted(out, f.name);
                AppendValue(out, f.value);
                out += '\n';
            }
    for (const QuestJournal::Quest& q : quests.Quests()) {
        out += "Q ";
        AppendQuoted(out, q.title);
        out += fmt::format(" {}\n", ToString(q.state));
        // Entries are written from 1 under their quest's title, as in E "Bom vizinho" 2 active for
        // the entry at index 1.
        for (std::size_t i = 0; i < q.entries.size(); ++i) {
            out += "E ";
            AppendQuoted(out, q.title);
            out += fmt::format(" {} {}\n", i + 1, ToString(q.entries[i]));
        }
    }
    // Too large a state is refused whole instead of being cut, since Apply turns away anything
    // above the same limit.
    if (out.size() > kMaxBytes) {
        Log::Errorf("Dialogue: the dialogue state takes {} bytes as text, more than the {} a save may hold; not saved",
                    out.size(), kMaxBytes);
        return std::nullopt;
    }
    return out;
}

bool DialogueSaveString::Apply(std::string_view text, const DialogueDatabase& database, DialogueState& state,
                               QuestJournal& quests, SaveApplyMode mode) {
    if (text.size() > kMaxBytes) {
        Log::Errorf("Dialogue: the save string is {} bytes, more than the {} a save holds; nothing restored",
                    text.size(), kMaxBytes);
        return false;
    }
    const std::vector<std::string_view> lines = Lines(text);
    const std::string header = fmt::format("{} {}", kMagic, kVersion);
    if (lines.empty() || lines.front() != header) {
        Log::Errorf("Dialogue: the save string does not start with '{}'; nothing restored", header);
        return false;
    }
    std::vector<Line> parsed;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        LineReader reader(lines[i]);
        std::optional<Line> line = ReadLine(reader);
        if (!line) {
            Log::Errorf("Dialogue: damaged save string, line {}: {}; nothing restored", i + 1, *reader.error);
            return false;
        }
        parsed.push_back(std::move(*line));
    }

    // With any other mode, whatever the text does not name keeps its present value.
    if (mode == SaveApplyMode::ResetToDatabase) {
        state.Reset(database);
        quests.Reset(database);
    }
    std::size_t skipped = 0;
    // Lines are applied in order, so if a name occurs twice the later one wins. Their contents are
    // moved out, and `parsed` is not read again. A line that finds its target sets `value` or
    // `questState`; if both stay null, it counts as skipped.
    for (Line& line : parsed) {
        DialogueValue* value = nullptr;
        QuestState* questState = nullptr;
        QuestState newState = QuestState::Unassigned;
        if (auto* v = std::get_if<VariableLine>(&line)) {
            if ((value = state.FindVariable(v->name))) *value = std::move(v->value);
        } else if (auto* f = std::get_if<FieldLine>(&line)) {
            DialogueState::Record* record = f->item ? state.FindItem(f->record) : state.FindActor(f->record);
            if (record && (value = record->Find(f->field))) *value = std::move(f->value);
        } else if (auto* q = std::get_if<QuestLine>(&line)) {
            if (QuestJournal::Quest* quest = quests.Find(q->title)) questState = &quest->state;
            newState = q->state;
        } else if (auto* e = std::get_if<EntryLine>(&line)) {
            QuestJournal::Quest* quest = quests.Find(e->title);
            // With three entries, entry 3 goes to index 2, while 0 or 4 is skipped.
            if (quest && e->entry >= 1 && e->entry <= static_cast<int>(quest->entries.size()))
                questState = &quest->entries[static_cast<std::size_t>(e->entry - 1)];
            newState = e->state;
        }
        if (questState) *questState = newState;
        if (!value && !questState) ++skipped;
    }
    // Skipped lines do not make the restore fail: the result is still true.
    if (skipped > 0) Log::Infof("Dialogue: the save string names {} values the database no longer has", skipped);
    return true;
}

}  // namespace cid
