#pragma once
// A picture that a camera or a video player draws into and a raw image shows. The
// name identifies it: whoever names the same picture shares it.

#include <string>

#include "platform/content/FieldCodecs.h"
#include "platform/core/Fields.h"

namespace cid {

struct RenderTexture {
    std::string name;  // empty: no picture
    int width = 256;
    int height = 256;

    bool empty() const { return name.empty(); }

    static void DeclareFields(FieldSet<RenderTexture>& f) {
        f.Add("name", &RenderTexture::name).Add("width", &RenderTexture::width).Add("height", &RenderTexture::height);
    }
};

}  // namespace cid
