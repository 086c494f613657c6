/*
 * Groups the numbered objects of the build's scenes by coin number and reports numbers that clash.
 * One pass over the scenes fills a map from number to coins and warns at once of taken objects
 * without a number; a second pass over the map, which needs all scenes gathered first, reports the
 * clashes. The coins point into the scene descriptions, so the map is good for this one call.
 */
#include "app/checks/CoinNumberCheck.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include <fmt/format.h>

#include "game/player/CollectsPersist.h"
#include "game/player/PlayerSpawnerScript.h"
#include "game/zones/DestroyOnTrigger.h"
#include "platform/core/TypeInfo.h"

namespace cid {
namespace {

struct Coin {
    const ObjectDesc* object;
    const BuildScenes::Scene* scene;
    bool taken;  // carries a DestroyOnTrigger, so the game remembers its number
};

bool Carries(const ObjectDesc& object, const TypeInfo& type) {
    return std::any_of(object.components.begin(), object.components.end(),
                       [&](const ComponentDesc& c) { return c.type == &type; });
}

}  // namespace

std::vector<ContentProblem> CoinNumberCheck::Check(const BuildScenes& scenes) {
    std::vector<ContentProblem> problems;
    std::map<std::int32_t, std::vector<Coin>> byNumber;
    for (const BuildScenes::Scene& scene : scenes.scenes()) {
        // A scene's component list also covers the templates it refers to, so a spawner found
        // there counts as well as one on a placed object.
        const bool removes = std::any_of(scene.components.begin(), scene.components.end(),
                                         [](const BuildScenes::Component& c) { return c.Is(TypeOf<PlayerSpawnerScript>()); });
        for (const ObjectDesc* object : scene.objects) {
            const bool taken = Carries(*object, TypeOf<DestroyOnTrigger>());
            std::optional<std::int32_t> number;
            // A taken object is read by the looser rule, the first number in its name, even in a
            // scene without a spawner. An untaken one counts only where a spawner removes coins,
            // and then by the coin name pattern.
            if (taken)
                number = CollectsPersist::FirstNumber(object->name);
            else if (removes)
                number = CollectsPersist::CoinNumber(object->name);
            if (number)
                byNumber[*number].push_back({object, &scene, taken});
            else if (taken)
                problems.push_back({scene.desc->file, object->line,
                                    fmt::format("\"{}\" is taken like a coin, but its name has no number for the game "
                                                "to remember it by: it comes back, to be taken again, on every visit",
                                                object->name),
                                    true});
        }
    }
    for (const auto& [number, coins] : byNumber) {
        // A shared number matters once something can take it: two untaken coins numbered 7 pass,
        // but one taken and one untaken are reported.
        if (coins.size() < 2 || std::none_of(coins.begin(), coins.end(), [](const Coin& c) { return c.taken; }))
            continue;
        const Coin& first = coins.front();
        // Later coins are compared with the first one found, so three coins with one number give
        // two problems, both naming the first.
        for (auto it = coins.begin() + 1; it != coins.end(); ++it)
            problems.push_back(
                {it->scene->desc->file, it->object->line,
                 fmt::format("coin number {} of \"{}\" is also the number of \"{}\" in scene \"{}\" ({}:{}): the game "
                             "remembers a taken coin by its number, so taking one of them makes the other vanish",
                             number, it->object->name, first.object->name, first.scene->desc->name,
                             first.scene->desc->file, first.object->line),
                 false});
    }
    return problems;
}

}  // namespace cid
