/*
 * Watches a World from outside and prints what changed since the last frame. The constructor takes
 * the present statistics, coin count and action zones as the baseline; after that AfterFrame has
 * to run once after each step, comparing the world with what was last shown and moving the
 * baseline on. Coins and statistics come from static game state, while the zones and their buttons
 * are followed through handles, since either may be destroyed between two frames.
 */
#include "app/PlaygroundReport.h"

#include <algorithm>
#include <iostream>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/SceneNames.h"
#include "game/player/CollectsPersist.h"
#include "game/player/PlayerManagerScript.h"
#include "game/player/UIPlayerValues.h"
#include "game/zones/ActionZone.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace cid {
namespace {

// The words on a button (its label), or its name when it has none.
std::string Label(const Button& button) {
    const Text* text = button.GetComponentInChildren<Text>();
    return text && !text->text.empty() ? text->text : button.name();
}

}  // namespace

std::string DecimalPtBr(double value, int places) {
    // The format writes no thousands separator, so the point is the only character to replace:
    // 1234.5 with 2 places gives "1234,50".
    std::string s = fmt::format("{:.{}f}", value, places);
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

PlaygroundReport::Stats PlaygroundReport::Stats::Current() {
    return {PlayerManagerScript::GetScore(), PlayerManagerScript::GetMoney(), PlayerManagerScript::GetLevel(),
            PlayerManagerScript::GetExp()};
}

PlaygroundReport::PlaygroundReport(World& world)
    : world_(world), shown_(Stats::Current()), coinsSeen_(CollectsPersist::getItens.size()) {
    std::vector<ActionZone*> zones;
    world_.FindObjectsOfType(zones);
    // `shown` starts empty, so a button already visible is announced at the first AfterFrame.
    // Zones created later are not followed.
    for (ActionZone* z : zones) places_.push_back({Handle<ActionZone>(z), z->name(), {}});
}

void PlaygroundReport::AfterFrame() {
    std::vector<std::string> events;
    const std::vector<std::int32_t>& coins = CollectsPersist::getItens;
    // The list is read from where the last frame stopped: with 2 coins seen and 3 in it, only
    // index 2 is announced.
    for (; coinsSeen_ < coins.size(); ++coinsSeen_)
        events.push_back(fmt::format("o avatar pegou a moeda {}", coins[coinsSeen_]));
    PlaceEvents(events);
    const Stats now = Stats::Current();
    if (now.level > shown_.level) events.push_back(fmt::format("o avatar subiu para o nível {}", now.level));
    const bool changed = now != shown_;
    if (events.empty() && !changed) return;
    // The time is padded to six characters, so 1.5 s is written as "1,50" behind two spaces and
    // the lines stay aligned up to 999,99 s.
    std::string line = fmt::format("[{:>6} s] {}", DecimalPtBr(world_.time().time, 2), fmt::join(events, "; "));
    if (changed) line += fmt::format("{}{}", events.empty() ? "" : " — ", StatsLine(now));
    std::cout << line << '\n';
    shown_ = now;
}

void PlaygroundReport::PlaceEvents(std::vector<std::string>& events) {
    for (Place& place : places_) {
        ActionZone* zone = place.zone.get();
        // A zone that is gone or marked destroyed counts as showing no button, and its last button
        // is then reported as pressed.
        Button* now = zone && !zone->gameObject().destroyed() ? zone->actionButton.get() : nullptr;
        // By identity: the button given back is already gone and reads as empty.
        if (Handle<Button>(now) == place.shown) continue;
        if (now) {
            // Kept for the frame in which the button goes, when its text can no longer be read.
            place.label = Label(*now);
            events.push_back(fmt::format("{}: apareceu o botão \"{}\"", place.name, place.label));
        } else if (!zone || zone->gameObject().destroyed() || AvatarInside(*zone)) {
            // The button went while the avatar stood there: it was pressed.
            events.push_back(fmt::format("{}: o avatar apertou \"{}\"", place.name, place.label));
        } else {
            events.push_back(fmt::format("{}: o avatar saiu e o botão \"{}\" sumiu", place.name, place.label));
        }
        place.shown = Handle<Button>(now);
    }
}

bool PlaygroundReport::AvatarInside(const ActionZone& zone) const {
    const GameObject* avatar = world_.FindWithTag(names::kPlayerTag);
    const Collider* volume = zone.GetComponent<Collider>();
    // Only the avatar's position is tested, a single point, so an avatar that merely reaches into
    // the volume with its body counts as outside.
    return avatar && volume && volume->bounds().Contains(avatar->transform().position());
}

void PlaygroundReport::Summary() const {
    std::cout << StatsLine(Stats::Current()) << '\n';
    const std::vector<std::int32_t>& coins = CollectsPersist::getItens;
    std::cout << fmt::format("Moedas pegas na rua: {}\n",
                             coins.empty() ? "nenhuma" : fmt::format("{}", fmt::join(coins, ", ")));
    if (const GameObject* avatar = world_.FindWithTag(names::kPlayerTag)) {
        const glm::vec3 p = avatar->transform().position();
        // Semicolons separate the coordinates because the comma is the decimal mark: (1,5; 0,0;
        // -2,3).
        std::cout << fmt::format("O avatar parou em ({}; {}; {}).\n", DecimalPtBr(p.x, 1), DecimalPtBr(p.y, 1),
                                 DecimalPtBr(p.z, 1));
    }
}

// Totals as the status display writes them ("07").
std::string PlaygroundReport::StatsLine(const Stats& s) const {
    std::string score, money;
    UIPlayerValues::FormatTotal(s.score, score);
    UIPlayerValues::FormatTotal(s.money, money);
    std::string line =
        fmt::format("Pontos {} · Moedas {} · Nível {} · Experiência {}", score, money, s.level, s.experience);
    // At 30 experience with a bar maximum of 100 the line ends in "30/100"; without a known
    // maximum the fraction is left out.
    if (const int steps = LevelSteps(); steps > 0) line += fmt::format("/{}", steps);
    return line;
}

// The steps of one level: the maximum of the status display's reference bar.
int PlaygroundReport::LevelSteps() const {
    GameObject* canvas = world_.Find(names::kMainCanvas);
    const UIPlayerValues* display = canvas ? canvas->GetComponent<UIPlayerValues>() : nullptr;
    if (!display || display->playerLevelProgress.empty()) return 0;
    const Slider* bar = display->playerLevelProgress.front().get();
    return bar ? static_cast<int>(bar->maxValue()) : 0;
}

}  // namespace cid
