#pragma once
// Counts the clicks a button sends it and shows the count on a text, so a scripted
// run's dump shows that the click arrived.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class Text;

class DemoClickCounter : public Behaviour {
public:
    Handle<Text> label;
    int clicks = 0;

    void Hit();
    static void DeclareFields(FieldSet<DemoClickCounter>& f);
};

}  // namespace cid
