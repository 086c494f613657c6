#pragma once
// An element that shows a texture as it is: a picture from the content by name, or a
// picture that a camera or video player renders into.

#include <string>

#include "platform/ui/Graphic.h"

namespace cid {

class RawImage : public Graphic {
public:
    static void DeclareFields(FieldSet<RawImage>& f);

    std::string texture;
};

}  // namespace cid
