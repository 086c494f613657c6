#include "game/menus/FPSCounter.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace cid {

CID_REGISTER_COMPONENT(FPSCounter);

void FPSCounter::DeclareFields(FieldSet<FPSCounter>& f) { f.Add("m_refreshTime", &FPSCounter::m_refreshTime); }

void FPSCounter::Start() { fpsText = Handle<Text>(GetComponent<Text>()); }

void FPSCounter::Update() {
    if (m_timeCounter < m_refreshTime) {
        m_timeCounter += world().time().unscaledDeltaTime;
        ++m_frameCounter;
    } else {
        // A refresh time of 0 or less ends every interval at once: only divide by a
        // time that has run.
        m_lastFramerate = m_timeCounter > 0 ? static_cast<float>(m_frameCounter) / m_timeCounter : 0;
        m_frameCounter = 0;
        m_timeCounter = 0;
    }
    const int rate = static_cast<int>(m_lastFramerate);
    Text* text = fpsText.get();
    if (!text || rate == shown_) return;
    shown_ = rate;
    text->text = "FPS: " + std::to_string(rate);
}

}  // namespace cid
