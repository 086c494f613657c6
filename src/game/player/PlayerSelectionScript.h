#pragma once
// The character-creation screen: its gender buttons call changeSex (true for the male
// one) and its confirm control calls changeName with the typed text.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class InputField;

class PlayerSelectionScript : public Behaviour {
public:
    Handle<InputField> characterName;

    void changeSex(bool isMale);
    // A name of spaces only keeps the previous one.
    void changeName();

    static void DeclareFields(FieldSet<PlayerSelectionScript>& f);
};

}  // namespace cid
