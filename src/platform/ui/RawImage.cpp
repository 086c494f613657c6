/*
 * Declares a texture element's content fields, adding the texture name to the shared graphic ones.
 */
#include "platform/ui/RawImage.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"

namespace cid {

void RawImage::DeclareFields(FieldSet<RawImage>& f) {
    DeclareGraphicFields(f);
    f.Add("texture", &RawImage::texture);
}

CID_REGISTER_COMPONENT(RawImage);

}  // namespace cid
