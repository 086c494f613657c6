/*
 * Counts calls to Hit, writes the total on the linked text and narrates it.
 */
#include "app/showcase/DemoClickCounter.h"

#include <fmt/format.h>

#include "app/showcase/DemoNarrator.h"
#include "platform/content/FieldCodecs.h"
#include "platform/ui/Text.h"

namespace cid {

CID_REGISTER_COMPONENT(DemoClickCounter);

void DemoClickCounter::DeclareFields(FieldSet<DemoClickCounter>& f) {
    f.Add("label", &DemoClickCounter::label).Add("clicks", &DemoClickCounter::clicks);
    f.Method("Hit", &DemoClickCounter::Hit);
}

void DemoClickCounter::Hit() {
    ++clicks;
    // The label may be unset or gone; the click is still counted and narrated.
    if (Text* text = label.get()) text->text = fmt::format("Cliques: {}", clicks);
    Narrate(world(), fmt::format("the button was clicked ({})", clicks));
}

}  // namespace cid
