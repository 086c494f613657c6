#pragma once
// The coins collected in every scene, for the whole process. A coin is a scene object
// named "Moeda (" + number + ")"; numbers are unique across the game, so the list needs
// no scene. Collected coins are removed whenever the avatar is placed in a scene.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"

namespace cid {

class CollectsPersist : public Behaviour {
public:
    // Each number once, in the order collected. The save flow writes it; a load replaces it.
    static std::vector<std::int32_t> getItens;

    // Adds a number unless it is there already.
    static void Collect(std::int32_t number);
    // Removes every active coin of the current world whose number is in the list. Coins
    // are matched by number, so "Moeda (007)" is coin 7.
    static void disableItens();

    // The first run of decimal digits in `name`; nothing without one or when it does not
    // fit 32 bits.
    static std::optional<std::int32_t> FirstNumber(std::string_view name);
    // The number of a coin's name, "Moeda (" digits ")"; nothing for any other name.
    static std::optional<std::int32_t> CoinNumber(std::string_view name);

private:
    static const bool resetRegistered;
};

}  // namespace cid
