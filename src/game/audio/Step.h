#pragma once
// Footsteps: the avatar's walking animations call these by name.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class AudioManager;

class Step : public Behaviour {
public:
    void caminhada();   // plays "Step1"
    void caminhada2();  // plays "Step2"

    static void DeclareFields(FieldSet<Step>& f);

private:
    void PlayStep(const char* sound);
    Handle<AudioManager> registry_;
};

}  // namespace cid
