#include "game/audio/Step.h"

#include "game/audio/AudioManager.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace cid {

CID_REGISTER_COMPONENT(Step);

void Step::DeclareFields(FieldSet<Step>& f) {
    f.Method("caminhada", &Step::caminhada).Method("caminhada2", &Step::caminhada2);
}

void Step::caminhada() { PlayStep("Step1"); }

void Step::caminhada2() { PlayStep("Step2"); }

void Step::PlayStep(const char* sound) {
    // Looked up again only when the registry is gone, not at every step.
    if (!registry_) registry_ = Handle<AudioManager>(world().FindObjectOfType<AudioManager>());
    if (AudioManager* registry = registry_.get()) registry->Play(sound);
}

}  // namespace cid
