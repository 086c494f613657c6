/*
 * Walks the person's transforms from the component's own object down, picks a colour by the
 * object's name and writes it to the MeshRenderer, if there is one. Awake() and Apply() start the
 * same walk, and a flag handed down the calls marks what lies under "Cabelos" as hair.
 */
#include "platform/render/PersonLook.h"

#include <string_view>

#include "platform/content/FieldCodecs.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace cid {

CID_REGISTER_COMPONENT(PersonLook);

void PersonLook::DeclareFields(FieldSet<PersonLook>& f) {
    f.Add("skin", &PersonLook::skin).Add("hair", &PersonLook::hair).Add("shirt", &PersonLook::shirt);
    f.Add("trousers", &PersonLook::trousers).Add("shoes", &PersonLook::shoes);
    f.Add("hairStyle", &PersonLook::hairStyle).Add("bottom", &PersonLook::bottom);
    f.Add("longSleeves", &PersonLook::longSleeves);
}

void PersonLook::Awake() { Apply(); }

void PersonLook::Apply() { Dress(transform(), false); }

void PersonLook::Dress(Transform& part, bool inHair) {
    GameObject& object = part.gameObject();
    const std::string_view name = object.name();
    const bool legsBare = bottom == Bottom::Saia || bottom == Bottom::Vestido;
    // Hair is tested first, so a "Pele" under "Cabelos" still takes the hair colour. With Bermuda,
    // "Coxa" gets the trousers' colour and "Canela" the skin's.
    const Color* color = inHair                ? &hair
                         : name == "Pele"      ? &skin
                         : name == "Camisa"    ? &shirt
                         : name == "Calça"     ? &trousers
                         : name == "Sapatos"   ? &shoes
                         : name == "Antebraço" ? (longSleeves ? &shirt : &skin)
                         : name == "Quadril"   ? (bottom == Bottom::Vestido ? &shirt : &trousers)
                         : name == "Coxa"      ? (legsBare ? &skin : &trousers)
                         : name == "Canela"    ? (bottom == Bottom::Calca ? &trousers : &skin)
                         : name == "Saia"      ? (bottom == Bottom::Vestido ? &shirt : &trousers)
                                               : nullptr;
    if (name == "Saia") object.SetActive(legsBare);
    if (color)
        if (MeshRenderer* r = object.GetComponent<MeshRenderer>()) r->color = *color;
    const bool styles = !inHair && name == "Cabelos";
    for (Transform* child : part.children()) {
        if (styles) {
            const auto& names = EnumNames<HairStyle>::names;
            // Set both ways, so that Apply() after a change of style hides the old one too. If no
            // child has the style's name, they are all hidden.
            child->gameObject().SetActive(child->gameObject().name() == names[static_cast<std::size_t>(hairStyle)]);
        }
        Dress(*child, inHair || styles);
    }
}

}  // namespace cid
