/*
 * Registers the text element as a component and names the fields it adds to those every graphic
 * declares.
 */
#include "platform/ui/Text.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"

namespace cid {

void Text::DeclareFields(FieldSet<Text>& f) {
    DeclareGraphicFields(f);
    f.Add("text", &Text::text).Add("fontSize", &Text::fontSize).Add("alignment", &Text::alignment)
        .Add("font", &Text::font)
        .Add("outline", &Text::outline);
}

CID_REGISTER_COMPONENT(Text);

}  // namespace cid
