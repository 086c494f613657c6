#include "platform/dialogue/ConversationStarter.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"

namespace cid {

void ConversationStarter::DeclareFields(FieldSet<ConversationStarter>& f) {
    f.Add("conversation", &ConversationStarter::conversation).Add("conversant", &ConversationStarter::conversant);
}
CID_REGISTER_COMPONENT(ConversationStarter);

// Awake runs on an active object, and an enabled behaviour is enabled right after it.
void ConversationStarter::Awake() { creating_ = enabled(); }

void ConversationStarter::OnEnable() {
    if (creating_) {
        creating_ = false;
        return;
    }
    Handle<GameObject> player(world().FindWithTag("Player"));
    Dialogue::StartConversation(conversation, player, conversant ? conversant : Handle<GameObject>(gameObject()));
}

}  // namespace cid
