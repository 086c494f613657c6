#include "platform/content/EventBinding.h"

#include "platform/core/GameObject.h"

namespace cid {

void EventBinding::Invoke() const {
    // Index loop: an operation may add calls to this binding.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const EventCall& call = calls[i];
        GameObject* target = call.target.get();
        if (!target) continue;
        if (call.method == EventCall::kSetActive) {
            target->SetActive(call.argument.b);
        } else {
            target->SendMessage(call.method, call.argument);
        }
    }
}

}  // namespace cid
