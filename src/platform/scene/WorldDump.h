#pragma once
// The state of a world as JSON: every object (name, tag, active flag, world position,
// rotation as Euler angles, and what registered describers add), the engine log, and
// a hash of it all, so two runs can be compared.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace cid {

class World;
class GameObject;

class WorldDump {
public:
    // Extra properties of an object: key and an already-encoded JSON value.
    using Properties = std::vector<std::pair<std::string, std::string>>;
    using Describer = std::function<void(const GameObject&, Properties&)>;

    // Lets a runtime part (the interface model, say) add properties to each object.
    static bool AddDescriber(Describer describer);

    static std::string ToJson(World& world);
    static std::uint64_t Hash(World& world);

    static std::string Quote(std::string_view text);
    static std::string Number(double value);
};

}  // namespace cid
