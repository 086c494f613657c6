#pragma once
// A pulse of an interface element: its scale grows by `animationRate` each frame until
// it passes `maxScale`, then shrinks until it passes `minScale`, and so on. The minigame
// menu switches it on for the unlocked minigames only.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class RectTransform;

class LogoAnimation : public Behaviour {
public:
    float maxScale = 1.1f;
    float minScale = 0.9f;
    float currentScale = 1;
    float animationRate = 0.005f;  // scale change per frame
    bool increase = true;
    Handle<RectTransform> uiRect;

    void Start() override;
    void Update() override;

    static void DeclareFields(FieldSet<LogoAnimation>& f);
};

}  // namespace cid
