/*
 * Adds the visible state of an object's interface components to world dumps. The function is
 * registered with WorldDump during static initialisation, then walks the components it is given
 * and appends a pair for each kind it knows, leaving existing entries in `props` alone.
 */
#include "platform/ui/DescribeInterface.h"

#include "platform/core/GameObject.h"
#include "platform/scene/WorldDump.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace cid {

namespace {
// Every dump of a world shows what its interface says.
const bool kRegistered = WorldDump::AddDescriber(DescribeInterface);
}  // namespace

void DescribeInterface(const GameObject& object, std::vector<std::pair<std::string, std::string>>& props) {
    // Each component takes the first branch that matches, and others add nothing, including images
    // that are not Filled. Two components of one kind append the same key twice.
    for (const auto& c : object.components()) {
        if (const auto* text = dynamic_cast<const Text*>(c.get())) {
            props.emplace_back("Text.text", WorldDump::Quote(text->text));
        } else if (const auto* button = dynamic_cast<const Button*>(c.get())) {
            // This is the button's own field, not IsInteractable(), so a button on an inactive
            // object can still show "true".
            props.emplace_back("Button.interactable", button->interactable ? "true" : "false");
        } else if (const auto* slider = dynamic_cast<const Slider*>(c.get())) {
            props.emplace_back("Slider.value", WorldDump::Number(slider->value()));
        } else if (const auto* field = dynamic_cast<const InputField*>(c.get())) {
            props.emplace_back("InputField.text", WorldDump::Quote(field->text()));
        } else if (const auto* image = dynamic_cast<const Image*>(c.get()); image && image->type == ImageType::Filled) {
            // A gauge or a level bar: how full it is.
            props.emplace_back("Image.fillAmount", WorldDump::Number(image->fillAmount()));
        } else if (const auto* stick = dynamic_cast<const Joystick*>(c.get())) {
            props.emplace_back("Joystick.horizontal", WorldDump::Number(stick->Horizontal()));
            props.emplace_back("Joystick.vertical", WorldDump::Number(stick->Vertical()));
        }
    }
}

}  // namespace cid
