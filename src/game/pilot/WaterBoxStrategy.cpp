/*
 * Clicks the first WaterButton found, then waits 25 frames; a frame without a button or UI module
 * sets no wait, so the next one tries again.
 */
#include "game/pilot/WaterBoxStrategy.h"

#include <vector>

#include "game/minigames/water_box/WaterButton.h"
#include "platform/core/World.h"
#include "platform/ui/UiModule.h"

namespace cid {

void WaterBoxStrategy::Frame(PilotFrame& f) {
    if (lose_ || f.frame < nextTap_) return;
    std::vector<WaterButton*> buttons;
    f.world.FindObjectsOfType(buttons);
    UiModule* ui = f.world.module<UiModule>();
    if (buttons.empty() || !ui) return;
    ui->Click(buttons.front()->gameObject());
    nextTap_ = f.frame + 25;
}

}  // namespace cid
