#pragma once
// A text element: a string drawn in its rectangle.

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextFont.h"

namespace cid {

class Text : public Graphic {
public:
    static void DeclareFields(FieldSet<Text>& f);

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    TextFont font = TextFont::Reading;
    // A rim around the letters in this colour, so a text over the scene reads whatever
    // lies behind it; none while transparent.
    Color outline{0, 0, 0, 0};
};

}  // namespace cid
