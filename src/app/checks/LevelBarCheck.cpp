/*
 * Follows the references of the status displays to their level sliders and compares how many steps
 * these hold. The first slider found becomes the measure and stays so; later ones that differ are
 * reported against it. Steps are compared, not raw maximums, so 10 and 10.9 count as equal.
 */
#include "app/checks/LevelBarCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include <fmt/format.h>

#include "game/player/UIPlayerValues.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Slider.h"

namespace cid {
namespace {

// A slider with what a message about it needs. The pointers lead into the scene descriptions, so a
// Bar must not outlive them.
struct Bar {
    BuildScenes::Component slider;
    const FieldValue* maxValue = nullptr;
    int steps = 1;
    const std::string* scene = nullptr;
};

// The slider a reference points at: the component it names, or the object's first Slider.
const ComponentDesc* SliderOf(const ObjectRefValue& ref) {
    if (!ref.target) return nullptr;
    for (const ComponentDesc& c : ref.target->components)
        if (c.type == (ref.component ? ref.component : &TypeOf<Slider>())) return &c;
    return nullptr;
}

// The steps a bar holds, read as the status display reads it: the maximum truncated,
// and at least one.
int Steps(const FieldValue* maxValue) {
    // A slider whose content gives no maximum has the one a new Slider starts with. The file's
    // number may be stored as a double or as a whole number, so both are tried.
    double max = Slider().maxValue();
    if (maxValue) {
        if (const auto* d = std::get_if<double>(&maxValue->data)) max = *d;
        if (const auto* i = std::get_if<long long>(&maxValue->data)) max = static_cast<double>(*i);
    }
    // 10.9 gives 10, and 0.4 truncates to 0 and is raised to 1. The upper bound is the largest
    // 32-bit int, since casting a larger double to int would be undefined.
    return static_cast<int>(std::clamp(std::trunc(max), 1.0, 2147483647.0));
}

}  // namespace

std::vector<ContentProblem> LevelBarCheck::Check(const BuildScenes& scenes) {
    std::vector<ContentProblem> problems;
    std::optional<Bar> first;
    std::set<const ComponentDesc*> seen;
    for (const BuildScenes::Scene& scene : scenes.scenes())
        for (const BuildScenes::Component& c : scene.components) {
            if (!c.Is(TypeOf<UIPlayerValues>())) continue;
            const FieldValue* bars = c.Value("playerLevelProgress");
            const auto* list = bars ? std::get_if<FieldList>(&bars->data) : nullptr;
            if (!list) continue;
            for (const FieldValue& item : *list) {
                const auto* ref = std::get_if<ObjectRefValue>(&item.data);
                const ComponentDesc* slider = ref ? SliderOf(*ref) : nullptr;
                // A reference that leads to no slider is skipped. A slider listed twice, or
                // reached again through a template shared by scenes, is compared once.
                if (!slider || !seen.insert(slider).second) continue;
                // The slider is reached through the reference rather than the scene's component
                // list, so it takes the file of the display that refers to it.
                Bar bar{{ref->target, slider, c.file}, nullptr, 1, &scene.desc->name};
                bar.maxValue = bar.slider.Value("maxValue");
                bar.steps = Steps(bar.maxValue);
                if (!first) {
                    // With maximums of 10, 10 and 12, the third bar is reported against the first
                    // and the second passes.
                    first = bar;
                } else if (bar.steps != first->steps) {
                    problems.push_back(
                        {*c.file, bar.slider.Line(bar.maxValue),
                         fmt::format("level bar \"{}\" of scene \"{}\" holds {} steps, but \"{}\" of scene \"{}\" "
                                     "({}:{}) holds {}: a level would take more experience in one scene than in "
                                     "another, so every level bar needs one maximum",
                                     ref->target->name, scene.desc->name, bar.steps, first->slider.object->name,
                                     *first->scene, *first->slider.file, first->slider.Line(first->maxValue),
                                     first->steps),
                         false});
                }
            }
        }
    return problems;
}

}  // namespace cid
