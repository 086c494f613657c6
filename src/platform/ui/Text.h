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
};

}  // namespace cid
