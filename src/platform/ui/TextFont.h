#pragma once
// Which of the interface's two fonts a text is drawn in: the legible one for reading
// (the default) or the rounded one for titles and headings.

#include <array>

#include "platform/content/EnumNames.h"

namespace cid {

enum class TextFont { Reading, Title };

template <>
struct EnumNames<TextFont> {
    static constexpr std::array names{"Reading", "Title"};
};

}  // namespace cid
