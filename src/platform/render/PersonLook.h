#pragma once
// Dresses a person model: colours its parts by the role their object's name gives them
// and shows one hair style. The model names its coloured parts:
//   "Pele" skin, "Camisa" shirt, "Calça" trousers, "Sapatos" shoes;
//   "Antebraço" the forearms, in the shirt with long sleeves, bare otherwise;
//   "Quadril" the hips, in the trousers, or in the dress;
//   "Coxa" and "Canela" the thighs and shins, in the trousers as far as they reach;
//   "Saia" a skirt (the trousers' colour) or a dress (the shirt's), hidden otherwise;
//   "Cabelos" the hair styles, one child per style named as `hairStyle` names it, all in
//   the hair colour.
// A part of any other name keeps its own colour. The look is put on when the person
// wakes.

#include <array>

#include "platform/content/EnumNames.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace cid {

class Transform;

enum class HairStyle { Curto, Comprido, RaboDeCavalo, Crespo, Coque, Trancas, Careca };
template <>
struct EnumNames<HairStyle> {
    static constexpr std::array names{"Curto", "Comprido", "Rabo de Cavalo", "Crespo", "Coque", "Tranças", "Careca"};
};

enum class Bottom { Calca, Bermuda, Saia, Vestido };
template <>
struct EnumNames<Bottom> {
    static constexpr std::array names{"Calça", "Bermuda", "Saia", "Vestido"};
};

class PersonLook : public Behaviour {
public:
    Color skin{0.776f, 0.525f, 0.259f};
    Color hair{0.243f, 0.153f, 0.137f};
    Color shirt{0.149f, 0.651f, 0.604f};
    Color trousers{0.224f, 0.286f, 0.671f};
    Color shoes{0.306f, 0.204f, 0.180f};
    HairStyle hairStyle = HairStyle::Curto;
    Bottom bottom = Bottom::Calca;
    bool longSleeves = false;

    void Awake() override;
    // Puts the look on again, after a change of the fields.
    void Apply();

    static void DeclareFields(FieldSet<PersonLook>& f);

private:
    void Dress(Transform& part, bool inHair);
};

}  // namespace cid
