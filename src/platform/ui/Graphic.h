#pragma once
// Something an interface element draws: the base of texts and images. It holds the
// colour and whether the element receives touches, and registers with its object's
// RectTransform (adding one when missing) when it wakes.

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace cid {

class RectTransform;

class Graphic : public Behaviour {
public:
    Color color;
    // Touches that land on it stop here (or at a handler above it) instead of reaching
    // what lies below.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    // Every graphic's own fields, declared by each kind of graphic.
    template <typename T>
    static void DeclareGraphicFields(FieldSet<T>& f) {
        f.Add("color", &Graphic::color).Add("raycastTarget", &Graphic::raycastTarget);
    }

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace cid
