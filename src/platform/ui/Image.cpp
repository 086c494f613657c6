/*
 * Declares a picture's content fields and keeps its fill amount between 0 and 1.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"

namespace cid {

void Image::DeclareFields(FieldSet<Image>& f) {
    DeclareGraphicFields(f);
    f.Add("sprite", &Image::sprite)
        .Add("imageType", &Image::type)  // "type" names the component in content files
        .Add("fillMethod", &Image::fillMethod)
        .Add("fillAmount", &Image::fillAmount_)
        .Add("cornerRadius", &Image::cornerRadius)
        .Add("shadow", &Image::shadow);
}

void Image::Awake() {
    Graphic::Awake();
    // Content writes fillAmount_ directly, past the setter, so the loaded value is brought into
    // range here.
    SetFillAmount(fillAmount_);
}

// NaN is caught first because std::clamp would hand it back unchanged.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

CID_REGISTER_COMPONENT(Image);

}  // namespace cid
