/*
 * Keeps one process-wide table of floats, reached by name or by number. A name maps to an id, and
 * that id is the index of its value, so both kinds of call reach the same float. Reads never add
 * entries: unknown names and ids out of range read as 0, and writes to such ids do nothing.
 */
#include "platform/render/Shader.h"

#include <string>
#include <vector>

#include "platform/core/StaticState.h"
#include "platform/core/World.h"

namespace cid {
namespace {

struct Globals {
    StringMap<int> ids;
    std::vector<float> values;  // by id
};

Globals& State() {
    static Globals globals;
    return globals;
}

const bool registered = StaticState::Register("Shader", [] { State() = Globals{}; });

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    Globals& g = State();
    if (auto it = g.ids.find(name); it != g.ids.end()) return it->second;
    // The next id is the current size: the first name gets 0, the second 1. The map and the vector
    // must therefore grow together.
    const int id = static_cast<int>(g.values.size());
    g.ids.emplace(std::string(name), id);
    g.values.push_back(0.0f);
    return id;
}

void Shader::SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }

void Shader::SetGlobalFloat(int id, float value) {
    Globals& g = State();
    if (id >= 0 && static_cast<std::size_t>(id) < g.values.size()) g.values[static_cast<std::size_t>(id)] = value;
}

float Shader::GetGlobalFloat(std::string_view name) {
    const Globals& g = State();
    auto it = g.ids.find(name);
    return it == g.ids.end() ? 0.0f : g.values[static_cast<std::size_t>(it->second)];
}

float Shader::GetGlobalFloat(int id) {
    const Globals& g = State();
    return id >= 0 && static_cast<std::size_t>(id) < g.values.size() ? g.values[static_cast<std::size_t>(id)] : 0.0f;
}

}  // namespace cid
