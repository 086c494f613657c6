/*
 * Keeps one process-wide list of collected coin numbers and removes the matching coins from the
 * current world. Collect fills the list, and disableItens compares it with the number that
 * CoinNumber reads from each active object's name. Both name readers share ParseDigits, so text
 * that does not fit 32 bits yields no number instead of a wrong one. The list is also cleared
 * through StaticState and shown in world dumps.
 */
#include "game/player/CollectsPersist.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/core/StaticState.h"
#include "platform/core/World.h"
#include "platform/scene/WorldDump.h"

namespace cid {

CID_REGISTER_COMPONENT(CollectsPersist);

std::vector<std::int32_t> CollectsPersist::getItens;
const bool CollectsPersist::resetRegistered =
    StaticState::Register("CollectsPersist", [] { getItens.clear(); });

namespace {

// The numbers of the coins picked up, in the order they were.
const bool kDumped = WorldDump::AddState("coins", [](World&, WorldDump::Properties& out) {
    std::vector<std::string> numbers;
    for (const std::int32_t n : CollectsPersist::getItens) numbers.push_back(std::to_string(n));
    out.emplace_back("collected", WorldDump::Array(numbers));
});

constexpr std::string_view kCoinPrefix = "Moeda (";
constexpr std::string_view kCoinSuffix = ")";

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::optional<std::int32_t> ParseDigits(std::string_view digits) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Overflow and empty text both set `error`; the end check rejects text with anything left over
    // after the digits.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// Depth first in scene order, active objects only, as lookups by name see them.
void RemoveCollected(Transform& t, const std::vector<std::int32_t>& sorted, World& world) {
    GameObject& o = t.gameObject();
    // Returning here skips the whole subtree, as nothing beneath an inactive object is active in
    // the hierarchy.
    if (!o.activeInHierarchy()) return;
    if (const auto n = CollectsPersist::CoinNumber(o.name()); n && std::binary_search(sorted.begin(), sorted.end(), *n))
        world.Destroy(o);
    for (Transform* child : t.children()) RemoveCollected(*child, sorted, world);
}

}  // namespace

void CollectsPersist::Collect(std::int32_t number) {
    if (std::find(getItens.begin(), getItens.end(), number) == getItens.end()) getItens.push_back(number);
}

void CollectsPersist::disableItens() {
    World* world = World::Current();
    if (!world || getItens.empty()) return;
    // Sorting a copy allows a binary search for each object while `getItens` keeps its order of
    // collection.
    std::vector<std::int32_t> sorted = getItens;
    std::sort(sorted.begin(), sorted.end());
    // Removal is deferred, so walking the live hierarchy while marking is safe.
    for (GameObject* root : world->roots()) RemoveCollected(root->transform(), sorted, *world);
}

std::optional<std::int32_t> CollectsPersist::FirstNumber(std::string_view name) {
    const auto first = std::find_if(name.begin(), name.end(), IsDigit);
    // Without a digit both iterators stand at the end, so the run is empty. "A12b3" gives 12.
    const auto last = std::find_if_not(first, name.end(), IsDigit);
    if (first == last) return std::nullopt;
    return ParseDigits(name.substr(static_cast<std::size_t>(first - name.begin()),
                                   static_cast<std::size_t>(last - first)));
}

std::optional<std::int32_t> CollectsPersist::CoinNumber(std::string_view name) {
    // The length check rejects "Moeda ()": its 8 characters are the 7 of the prefix and the 1 of
    // the suffix, with no digits between.
    if (!name.starts_with(kCoinPrefix) || !name.ends_with(kCoinSuffix) ||
        name.size() <= kCoinPrefix.size() + kCoinSuffix.size())
        return std::nullopt;
    const std::string_view digits =
        name.substr(kCoinPrefix.size(), name.size() - kCoinPrefix.size() - kCoinSuffix.size());
    // Needed before parsing, because from_chars accepts a leading minus and would read "Moeda
    // (-3)" as -3.
    if (!std::all_of(digits.begin(), digits.end(), IsDigit)) return std::nullopt;
    return ParseDigits(digits);
}

}  // namespace cid
