/*
 * Writes a world out as JSON text and as a 64-bit hash. StateJson runs the registered state
 * writers, ObjectsJson walks the object tree and runs the describers, and LogJson copies the
 * engine log; ToJson joins the three texts and Combine hashes them. Writers and describers sit in
 * process-wide registries. The values they hand over are pasted in unchanged, so they must already
 * be valid JSON, which Quote, Number, Object and Array help to make.
 */
#include "platform/scene/WorldDump.h"

#include <charconv>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace cid {
namespace {

// The local static is built on the first call, so AddDescriber works from another source file's
// static initialiser, whatever order those run in.
std::vector<WorldDump::Describer>& Describers() {
    static std::vector<WorldDump::Describer> describers;
    return describers;
}

// Sorted by part name: the order of registration depends on the link.
std::map<std::string, WorldDump::StateWriter, std::less<>>& StateParts() {
    static std::map<std::string, WorldDump::StateWriter, std::less<>> parts;
    return parts;
}

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0: no overlong
// forms, no surrogates, nothing above U+10FFFF.
std::size_t Utf8Length(std::string_view s) {
    // The text must not be empty: its first byte is read without a check.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = byte(0);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        // E0 followed by less than A0 would be an overlong form, and ED followed by more than 9F a
        // surrogate: ED A0 80 would be U+D800.
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        // F0 followed by less than 90 would be overlong, and F4 followed by more than 8F would
        // pass U+10FFFF.
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size is tested first, so a sequence cut off at the end is not read past. E2 82 AC gives
    // 3, E2 82 alone gives 0.
    if (s.size() < n || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return n;
}

std::string StateJson(World& world) {
    std::string out = "{";
    bool firstPart = true;
    WorldDump::Properties properties;
    for (const auto& [name, write] : StateParts()) {
        // One list serves the parts in turn, so it must be emptied before each writer appends to
        // it.
        properties.clear();
        write(world, properties);
        out += firstPart ? "\n    " : ",\n    ";
        firstPart = false;
        out += WorldDump::Quote(name) + ": {";
        bool first = true;
        for (const auto& [key, value] : properties) {
            out += first ? "\n      " : ",\n      ";
            first = false;
            out += WorldDump::Quote(key) + ": " + value;
        }
        out += first ? "}" : "\n    }";
    }
    out += firstPart ? "}" : "\n  }";
    return out;
}

// Appends the object and then its children, depth first, to one flat array; only the parent's name
// records the nesting. The flag `first` is shared by the whole recursion so that commas fall
// right, and `scratch` can be shared because an object is done with it before its children start.
void WriteObject(const GameObject& o, std::string& out, bool& first, WorldDump::Properties& scratch) {
    const Transform& t = o.transform();
    const glm::vec3 p = t.position();
    const glm::vec3 e = t.eulerAngles();
    out += first ? "\n    {" : ",\n    {";
    first = false;
    out += fmt::format("\"name\": {}, \"tag\": {}, \"active\": {}, \"position\": [{}, {}, {}], \"rotation\": [{}, {}, {}]",
                       WorldDump::Quote(o.name()), WorldDump::Quote(o.tag()), o.activeSelf() ? "true" : "false",
                       WorldDump::Number(p.x), WorldDump::Number(p.y), WorldDump::Number(p.z), WorldDump::Number(e.x),
                       WorldDump::Number(e.y), WorldDump::Number(e.z));
    if (t.parent()) out += ", \"parent\": " + WorldDump::Quote(t.parent()->gameObject().name());
    scratch.clear();
    for (const auto& describe : Describers()) describe(o, scratch);
    for (const auto& [key, value] : scratch) out += ", " + WorldDump::Quote(key) + ": " + value;
    out += "}";
    for (const Transform* c : t.children()) WriteObject(c->gameObject(), out, first, scratch);
}

std::string ObjectsJson(World& world) {
    std::string out = "[";
    bool first = true;
    WorldDump::Properties scratch;
    for (const GameObject* root : world.roots()) WriteObject(*root, out, first, scratch);
    out += first ? "]" : "\n  ]";
    return out;
}

std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    // Reading the bytes as unsigned keeps those above 0x7F from being sign-extended into the upper
    // bits of the hash.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::uint64_t Combine(std::string_view state, std::string_view objects, std::string_view log) {
    // The factors 31 and 961 give each text its own weight. With a plain XOR, two equal texts
    // would cancel out and two swapped texts would give the same result.
    return Fnv1a(objects) ^ (Fnv1a(log) * 31) ^ (Fnv1a(state) * 961);
}

std::string LogJson() {
    std::string out = "[";
    bool first = true;
    for (const LogLine& line : Log::Lines()) {
        out += first ? "\n    " : ",\n    ";
        first = false;
        out += WorldDump::Quote(std::string(ToString(line.level)) + ": " + line.text);
    }
    out += first ? "]" : "\n  ]";
    return out;
}

}  // namespace

bool WorldDump::AddDescriber(Describer describer) {
    Describers().push_back(std::move(describer));
    return true;
}

bool WorldDump::AddState(std::string part, StateWriter writer) {
    // True for a new part name; adding a name again replaces its writer and gives false.
    return StateParts().insert_or_assign(std::move(part), std::move(writer)).second;
}

bool WorldDump::StatePart(World& world, std::string_view part, Properties& out) {
    const auto& parts = StateParts();
    const auto it = parts.find(part);
    // An unknown part leaves `out` as it was; a known one replaces its contents.
    if (it == parts.end()) return false;
    out.clear();
    it->second(world, out);
    return true;
}

std::string WorldDump::Quote(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += fmt::format("\\u{:04x}", c);
                } else if (const std::size_t n = Utf8Length(text.substr(i)); n > 0) {
                    out.append(text.substr(i, n));
                    // A whole character was copied, so step over all its bytes; the continue skips
                    // the single step at the end of the loop.
                    i += n;
                    continue;
                } else {
                    // Each bad byte gets its own replacement: a cut-off E2 82 becomes two of them.
                    out += "\\ufffd";  // a byte that is not part of a UTF-8 character
                }
        }
        ++i;
    }
    return out + "\"";
}

std::string WorldDump::Object(const Properties& properties) {
    std::string out = "{";
    for (const auto& [key, value] : properties) {
        // More than the opening brace is there, so this is not the first entry.
        if (out.size() > 1) out += ", ";
        out += Quote(key) + ": " + value;
    }
    return out + "}";
}

std::string WorldDump::Array(const std::vector<std::string>& values) {
    std::string out = "[";
    for (const std::string& value : values) {
        if (out.size() > 1) out += ", ";
        out += value;
    }
    return out + "]";
}

std::string WorldDump::Number(double value) {
    // JSON has no literal for these values, so they are written as strings.
    if (!std::isfinite(value)) return Quote(std::isnan(value) ? "NaN" : (value > 0 ? "INF" : "-INF"));
    // Negative zero compares equal to 0 as well, so both signs print the same and dumps do not
    // differ over it.
    if (value == 0) return "0";
    char buf[32];
    // Narrowing to float gives the shortest text that reads back as the same float: 0.1f held in a
    // double prints as 0.1, not 0.10000000149011612.
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
    return std::string(buf, r.ptr);
}

std::string WorldDump::ToJson(World& world) {
    const std::string state = StateJson(world);
    const std::string objects = ObjectsJson(world);
    const std::string log = LogJson();
    // The hash covers exactly the three texts written here. Scene name, frame and time stay out of
    // it, so they cannot change it by themselves.
    return fmt::format("{{\n  \"scene\": {},\n  \"frame\": {},\n  \"time\": {},\n  \"state\": {},\n  \"objects\": {},\n"
                       "  \"log\": {},\n  \"hash\": \"{:016x}\"\n}}\n",
                       Quote(world.Get<SceneManager>().activeSceneName()), world.time().frameCount, Number(world.time().time),
                       state, objects, log, Combine(state, objects, log));
}

std::uint64_t WorldDump::Hash(World& world) { return Combine(StateJson(world), ObjectsJson(world), LogJson()); }

}  // namespace cid
