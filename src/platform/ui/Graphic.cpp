/*
 * Ties a graphic to its RectTransform, which holds one graphic at a time.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"

namespace cid {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::Awake() {
    RectTransform* rect = rectTransform();
    // Added when absent, since the link is stored there.
    if (!rect) rect = &gameObject().AddComponent<RectTransform>();
    if (Graphic* other = rect->graphic_.get(); other && other != this) {
        Log::Warningf("'{}' has a second graphic; only the first one is drawn and touched", name());
        return;
    }
    rect->graphic_ = Handle<Graphic>(this);
}

void Graphic::OnDestroy() {
    // A second graphic that was refused must not clear the first one's link.
    if (RectTransform* rect = rectTransform(); rect && rect->graphic_.get() == this) rect->graphic_.reset();
}

}  // namespace cid
