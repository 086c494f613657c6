#pragma once
// Tells the player when a save could not be written. The save writer keeps the reason
// of a failed write (the engine log has it in full); this shows a short message over
// the scene for a few seconds, saying that the game saved before is still kept. The
// message stays on unscaled time, so a paused game shows it too.

#include "platform/core/Behaviour.h"
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"

namespace cid {

class Text;

class SaveFailureNotice : public Behaviour {
public:
    static void DeclareFields(FieldSet<SaveFailureNotice>& f);

    // Where the message is written; emptied when the message goes away.
    Handle<Text> message;
    float showSeconds = 6;

    static constexpr const char* kMessage =
        "Não deu para salvar o jogo agora. O jogo que você salvou antes continua guardado.";

    void Update() override;

private:
    float left_ = 0;
};

}  // namespace cid
