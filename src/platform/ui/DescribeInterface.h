#pragma once
// What a scene dump shows of an object's interface components, as (key, JSON value)
// pairs appended in component order:
//   Text.text              the string
//   Button.interactable    true / false
//   Slider.value           the value (shortest text that reads back the same float)
//   InputField.text        the text
//   Joystick.horizontal / Joystick.vertical
// Registered with WorldDump, so every dump carries them.

#include <string>
#include <utility>
#include <vector>

namespace cid {

class GameObject;

void DescribeInterface(const GameObject& object, std::vector<std::pair<std::string, std::string>>& props);

}  // namespace cid
