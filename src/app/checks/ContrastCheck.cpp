/*
 * Walks the object trees of the build's scenes, carrying down what lies under each object, and
 * reports texts whose contrast with it falls below the minimum. The backdrop is kept as two
 * colours, the darkest and lightest it may turn out to be, starting at black and white and
 * narrowed by the plain panels passed on the way down. A text is judged against both ends, and the
 * lower ratio counts.
 */
#include "app/checks/ContrastCheck.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "platform/content/ContentLibrary.h"
#include "platform/math/Color.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace cid {
namespace {

// Undoes the sRGB curve, so that luminance is summed from linear light: a channel of 0.5 becomes
// about 0.214. Near black the curve is a straight line, hence the two cases.
double Linear(float channel) {
    const double c = channel;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives 1 and black 0.
double Luminance(glm::vec3 c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

const FieldValue* ValueOf(const ComponentDesc& c, const char* field) {
    for (const auto& [info, value] : c.values)
        if (info->name == field) return &value;
    return nullptr;
}

// Content that leaves the colour out gets the default of Color, the same for images and texts.
glm::vec4 ColorOf(const ComponentDesc& c) {
    const FieldValue* value = ValueOf(c, "color");
    const auto* v = value ? std::get_if<glm::vec4>(&value->data) : nullptr;
    return v ? *v : Color().rgba();
}

// What lies under a text: the panel's colour over the darkest and the lightest it may
// be drawn on.
struct Under {
    glm::vec3 dark{0.0f}, light{1.0f};
    const ObjectDesc* panel = nullptr;
};

// A black panel with alpha 0.5 over the starting pair leaves dark at 0 and brings light down to
// 0.5. An opaque panel makes both ends equal, whatever was below it.
Under Over(const Under& below, glm::vec4 panel, const ObjectDesc& object) {
    const glm::vec3 c(panel);
    return {glm::mix(below.dark, c, panel.a), glm::mix(below.light, c, panel.a), &object};
}

class Walker {
public:
    Walker(const std::string& file, std::vector<ContentProblem>& problems) : file_(file), problems_(problems) {}

    // Images are folded in before the texts are looked at, so a text is judged over the images of
    // its own object even when they are listed after it. `under` is passed by value: a panel
    // reaches its object's children but not its siblings.
    void Visit(const ObjectDesc& object, Under under) {
        for (const ComponentDesc& c : object.components) {
            if (c.type != &TypeOf<Image>() || !c.enabled) continue;
            const FieldValue* sprite = ValueOf(c, "sprite");
            // The reset drops the panel, which leaves texts unjudged until a plain image further
            // down sets one again. The range also goes back to black and white, so a see-through
            // panel over a picture is judged over both.
            const auto* name = sprite ? std::get_if<std::string>(&sprite->data) : nullptr;
            // A picture's colours are not known here: what is on it is not judged.
            under = name && !name->empty() ? Under{} : Over(under, ColorOf(c), object);
        }
        for (const ComponentDesc& c : object.components)
            if (c.type == &TypeOf<Text>() && c.enabled && under.panel) Judge(object, c, under);
        for (const auto& child : object.children) Visit(*child, under);
    }

private:
    void Judge(const ObjectDesc& object, const ComponentDesc& text, const Under& under) {
        const glm::vec4 ink = ColorOf(text);
        if (ink.a <= 0) return;
        // See-through ink is first blended with the backdrop, since the blended colour is what the
        // player sees.
        const auto ratio = [&](glm::vec3 back) { return ContrastCheck::Ratio(glm::mix(back, glm::vec3(ink), ink.a), back); };
        const double worst = std::min(ratio(under.dark), ratio(under.light));
        if (worst >= ContrastCheck::kMinRatio) return;
        const FieldValue* inkValue = ValueOf(text, "color");
        problems_.push_back({file_, ReportLine(object, text, inkValue ? inkValue->line : 0),
                             fmt::format("text \"{}\" reads at {:.1f}:1 against \"{}\" under it, below {}:1: a child "
                                         "may not make it out; darken or lighten the text or the panel{}",
                                         object.name, worst, under.panel->name, ContrastCheck::kMinRatio,
                                         under.dark != under.light ? " (a see-through panel is judged over white "
                                                                     "and over black)"
                                                                   : ""),
                             false});
    }

    const std::string& file_;
    std::vector<ContentProblem>& problems_;
};

}  // namespace

double ContrastCheck::Ratio(glm::vec3 a, glm::vec3 b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The 0.05 keeps the division defined for black and sets the range: white on black gives 1.05
    // / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<ContentProblem> ContrastCheck::Check(const BuildScenes& scenes) {
    std::vector<ContentProblem> problems;
    for (const BuildScenes::Scene& scene : scenes.scenes()) {
        Walker walker(scene.desc->file, problems);
        for (const auto& root : scene.desc->roots) walker.Visit(*root, Under{});
    }
    return problems;
}

}  // namespace cid
