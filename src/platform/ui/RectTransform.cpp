/*
 * Ties the placement inputs of a rectangle to their content names and resolves its canvas and
 * graphic handles.
 */
#include "platform/ui/RectTransform.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace cid {

void RectTransform::DeclareFields(FieldSet<RectTransform>& f) {
    // These bindings bypass Set and so do not raise dirty_; it starts true, which covers values
    // loaded before the first layout.
    f.Add("anchorMin", &RectTransform::anchorMin_)
        .Add("anchorMax", &RectTransform::anchorMax_)
        .Add("pivot", &RectTransform::pivot_)
        .Add("anchoredPosition", &RectTransform::anchoredPosition_)
        .Add("sizeDelta", &RectTransform::sizeDelta_);
}

Canvas* RectTransform::canvas() const { return canvas_.get(); }

Graphic* RectTransform::graphic() const { return graphic_.get(); }

CID_REGISTER_COMPONENT(RectTransform);

}  // namespace cid
