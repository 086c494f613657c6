#pragma once
// On a marker object: on its first frame creates `numSpotlight` pulsing rings around
// itself, lying flat, with scales spread evenly from just below `maxScale` down to
// `minScale`, so that they pulse out of step.

#include <vector>

#include "platform/content/TemplateRef.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class GameObject;

class ObjectiveSpotlight : public Behaviour {
public:
    float minScale = 0.8f;
    float maxScale = 1.2f;
    int numSpotlight = 2;
    TemplateRef spotlightIconTemplate;
    std::vector<Handle<GameObject>> spotlights;

    void Start() override;

    static void DeclareFields(FieldSet<ObjectiveSpotlight>& f);
};

}  // namespace cid
