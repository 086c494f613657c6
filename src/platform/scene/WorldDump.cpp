#include "platform/scene/WorldDump.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace cid {
namespace {

std::vector<WorldDump::Describer>& Describers() {
    static std::vector<WorldDump::Describer> describers;
    return describers;
}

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
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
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

std::string WorldDump::Quote(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += fmt::format("\\u{:04x}", c);
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string WorldDump::Number(double value) {
    if (!std::isfinite(value)) return Quote(std::isnan(value) ? "NaN" : (value > 0 ? "INF" : "-INF"));
    if (value == 0) return "0";
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
    return std::string(buf, r.ptr);
}

std::string WorldDump::ToJson(World& world) {
    const std::string objects = ObjectsJson(world);
    const std::string log = LogJson();
    const std::uint64_t hash = Fnv1a(objects) ^ (Fnv1a(log) * 31);
    return fmt::format("{{\n  \"scene\": {},\n  \"frame\": {},\n  \"time\": {},\n  \"objects\": {},\n  \"log\": {},\n"
                       "  \"hash\": \"{:016x}\"\n}}\n",
                       Quote(world.Get<SceneManager>().activeSceneName()), world.time().frameCount, Number(world.time().time),
                       objects, log, hash);
}

std::uint64_t WorldDump::Hash(World& world) { return Fnv1a(ObjectsJson(world)) ^ (Fnv1a(LogJson()) * 31); }

}  // namespace cid
