// The game's person model dressed by its look: each part in the colour of its role,
// sleeves and skirts as the look asks, one hair style shown.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// Scales 0-255 channels to 0-1, so 0x80 becomes 128 / 255, about 0.502.
constexpr Color Hex(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }
// These repeat the hex strings in the scene text of the test below (kSkin is "#804020" there), so
// a colour has to be changed in both places.
const Color kSkin = Hex(0x80, 0x40, 0x20), kHair = Hex(0x10, 0x10, 0x10), kShirt = Hex(0xFF, 0x80, 0),
            kTrousers = Hex(0, 0, 0x80), kShoes = Hex(0xFF, 0xFF, 0xFF);

// One look and what it should give. The look is a piece of YAML put inside the PersonLook braces,
// so it must be comma-separated keys without braces of its own. skirtColor is compared only when
// skirt is true, which is why the trouser looks leave it empty.
struct Case {
    const char* name;
    const char* look;
    const char* hairShown;
    bool skirt;
    Color forearm, hips, thigh, shin, skirtColor;
};

// GoogleTest finds this overload through the argument's namespace and prints the name of a failing
// case instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PersonLookTest : public testing::TestWithParam<Case> {
protected:
    GameHarness game;

    // Paths start below the Pessoa object, which is used without a null check, so the scene must
    // be loaded first. A path that leads nowhere gives null.
    GameObject* Part(const char* path) {
        Transform* t = game.Find("Pessoa")->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // A missing part or renderer gives -1 in each channel, which equals none of the expected
    // colours, so the comparison fails with a message instead of following a null pointer.
    Color ColorOf(const char* path) {
        GameObject* o = Part(path);
        return o && o->GetComponent<MeshRenderer>() ? o->GetComponent<MeshRenderer>()->color : Color(-1, -1, -1);
    }
};

TEST_P(PersonLookTest, EachPartWearsTheColourOfItsRole) {
    const Case& c = GetParam();
    ASSERT_TRUE(game.GameTemplates());
    // The raw string stops inside the open brace, after a comma; the look of the case and the
    // closing brace complete the line.
    ASSERT_TRUE(game.Scene(std::string(R"(scene: Praça
objects:
  - instance: Pessoa
    set:
      PersonLook: {skin: "#804020", hair: "#101010", shirt: "#FF8000", trousers: "#000080", shoes: "#FFFFFF", )") +
                           c.look + "}\n"));
    game.Frames(1);
    EXPECT_EQ(ColorOf("Corpo/Cabeça/Pele"), kSkin);
    EXPECT_EQ(ColorOf("Corpo/Braço Direito/Pele"), kSkin);
    EXPECT_EQ(ColorOf("Corpo/Camisa"), kShirt);
    EXPECT_EQ(ColorOf("Corpo/Braço Esquerdo/Camisa"), kShirt);
    EXPECT_EQ(ColorOf("Corpo/Perna Direita/Sapatos"), kShoes);
    EXPECT_EQ(ColorOf("Corpo/Braço Esquerdo/Antebraço"), c.forearm);
    EXPECT_EQ(ColorOf("Corpo/Quadril"), c.hips);
    EXPECT_EQ(ColorOf("Corpo/Perna Esquerda/Coxa"), c.thigh);
    EXPECT_EQ(ColorOf("Corpo/Perna Direita/Canela"), c.shin);
    EXPECT_EQ(Part("Corpo/Saia")->activeSelf(), c.skirt);
    if (c.skirt) {
        EXPECT_EQ(ColorOf("Corpo/Saia"), c.skirtColor);
    }
    // The face keeps its own colours.
    EXPECT_EQ(ColorOf("Corpo/Cabeça/Rosto"), Color());

    Transform* styles = Part("Corpo/Cabeça/Cabelos") ? &Part("Corpo/Cabeça/Cabelos")->transform() : nullptr;
    ASSERT_NE(styles, nullptr);
    int shown = 0;
    // Every active style must have the expected name and hair colour, and the count catches what
    // the loop alone would let through: no style shown at all.
    for (Transform* style : styles->children()) {
        if (!style->gameObject().activeSelf()) continue;
        ++shown;
        EXPECT_EQ(style->gameObject().name(), c.hairShown);
        EXPECT_EQ(style->gameObject().GetComponent<MeshRenderer>()->color, kHair);
    }
    EXPECT_EQ(shown, 1);
}

// Colours: forearm, hips, thigh, shin, skirt.
INSTANTIATE_TEST_SUITE_P(
    Looks, PersonLookTest,
    testing::Values(
        Case{"ShortHair", "hairStyle: Curto", "Curto", false, kSkin, kTrousers, kTrousers, kTrousers, {}},
        Case{"LongSleeves", "hairStyle: Crespo, longSleeves: true", "Crespo", false, kShirt, kTrousers, kTrousers,
             kTrousers, {}},
        Case{"Shorts", "hairStyle: Rabo de Cavalo, bottom: Bermuda", "Rabo de Cavalo", false, kSkin, kTrousers,
             kTrousers, kSkin, {}},
        Case{"Skirt", "hairStyle: Tranças, bottom: Saia", "Tranças", true, kSkin, kTrousers, kSkin, kSkin, kTrousers},
        Case{"Dress", "hairStyle: Coque, bottom: Vestido", "Coque", true, kSkin, kShirt, kSkin, kSkin, kShirt}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cid::test
