#pragma once
// "FPS: " and the frame rate measured over the last interval of `m_refreshTime`
// seconds, truncated; 0 until the first interval ends.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class Text;

class FPSCounter : public Behaviour {
public:
    int m_frameCounter = 0;
    float m_timeCounter = 0;
    float m_lastFramerate = 0;
    float m_refreshTime = 0.5f;
    Handle<Text> fpsText;

    void Start() override;
    void Update() override;

    static void DeclareFields(FieldSet<FPSCounter>& f);

private:
    int shown_ = -1;
};

}  // namespace cid
