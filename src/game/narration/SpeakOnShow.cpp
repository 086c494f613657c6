/*
 * Enabling the panel raises a flag, and the next LateUpdate lowers it and reads the texts found
 * under the panel as one joined passage.
 */
#include "game/narration/SpeakOnShow.h"

#include <string>
#include <vector>

#include "game/narration/Narration.h"
#include "game/narration/SpokenText.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Text.h"

namespace cid {

CID_REGISTER_COMPONENT(SpeakOnShow);

void SpeakOnShow::LateUpdate() {
    if (!pending_) return;
    // Lowered before the search, so a panel without text is not searched again in later frames.
    pending_ = false;
    std::vector<Text*> texts;
    gameObject().GetComponentsInChildren(texts);
    std::string said;
    for (const Text* t : texts) SpokenText::Append(said, t->text);
    if (!said.empty()) Narration::Read(said);
}

}  // namespace cid
