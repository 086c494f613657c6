/*
 * Applies the text size and contrast to the interface at the start, and again in LateUpdate
 * whenever the settings' change count has moved.
 */
#include "game/access/InterfaceSettings.h"

#include "game/access/AccessSettings.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/ui/UiModule.h"

namespace cid {

CID_REGISTER_COMPONENT(InterfaceSettings);

void InterfaceSettings::Start() { Apply(); }

void InterfaceSettings::LateUpdate() {
    if (applied_ != AccessSettings::Version()) Apply();
}

void InterfaceSettings::Apply() {
    applied_ = AccessSettings::Version();
    UiModule* ui = world().module<UiModule>();
    if (!ui) return;
    // TextSize stays within 0 to 2, so kScales needs three entries.
    ui->SetInterfaceScale(kScales[AccessSettings::TextSize()]);
    ui->SetHighContrast(AccessSettings::HighContrast());
}

}  // namespace cid
