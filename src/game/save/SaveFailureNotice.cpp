/*
 * Asks for a failed write on each Update and runs the message's countdown; a new failure starts
 * the full showSeconds again.
 */
#include "game/save/SaveFailureNotice.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "platform/xml/XMLOp.h"

namespace cid {

CID_REGISTER_COMPONENT(SaveFailureNotice);

void SaveFailureNotice::DeclareFields(FieldSet<SaveFailureNotice>& f) {
    f.Add("message", &SaveFailureNotice::message);
    f.Add("showSeconds", &SaveFailureNotice::showSeconds);
}

void SaveFailureNotice::Update() {
    Text* text = message.get();
    if (XMLOp::TakeWriteFailure()) {
        left_ = showSeconds;
        if (text) text->text = kMessage;
        return;
    }
    // Returning when idle means the text is cleared once, at the end of the countdown, and not on
    // every later frame.
    if (left_ <= 0) return;
    left_ -= world().time().unscaledDeltaTime;
    if (left_ <= 0 && text) text->text.clear();
}

}  // namespace cid
