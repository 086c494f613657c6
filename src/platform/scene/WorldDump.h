#pragma once
// The state of a world as JSON, so two runs can be compared and tests and reviewers
// can read what the game holds:
//   "state"    the game's own state, one part per owner (the player's statistics, the
//              collected coins, the dialogue variables, the sounds played...), parts
//              sorted by name, each part's keys in an order of the owner's that does
//              not change, one key a line, so dumps diff well
//   "objects"  every object: name, tag, active flag, world position, rotation as Euler
//              angles, and what registered describers add
//   "log"      the engine log
//   "hash"     of all three
// Any text is escaped into valid JSON: bytes that are not UTF-8 become U+FFFD.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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
    // One part of "state": its keys and already-encoded JSON values.
    using StateWriter = std::function<void(World&, Properties&)>;

    // Lets a runtime part (the interface model, say) add properties to each object.
    static bool AddDescriber(Describer describer);
    // Lets the owner of some game state add its part of "state" under `part`. Called
    // once per owner, from its own file; returns true so it can initialise a constant.
    static bool AddState(std::string part, StateWriter writer);

    // One part of "state" as the dump writes it; false when no owner added that part.
    static bool StatePart(World& world, std::string_view part, Properties& out);

    static std::string ToJson(World& world);
    static std::uint64_t Hash(World& world);

    static std::string Quote(std::string_view text);
    static std::string Number(double value);
    // {"key": value, ...} on one line, in the given order; values already encoded.
    static std::string Object(const Properties& properties);
    // [value, ...] on one line; values already encoded.
    static std::string Array(const std::vector<std::string>& values);
};

}  // namespace cid
