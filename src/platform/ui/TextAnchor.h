/*
 * Pairs nine anchor positions with their names, listed in the enumerators' order, so MiddleLeft,
 * value 3, matches the string at index 3.
 */
#pragma once
// Where a text sits inside its rectangle.

#include <array>

#include "platform/content/EnumNames.h"

namespace cid {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array names{"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                      "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};

}  // namespace cid
