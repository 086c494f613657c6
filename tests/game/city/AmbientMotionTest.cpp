// The coins, fans and decorations that move by themselves, the effects that play only
// while seen, and the volume that sends whatever enters it back to a fixed place.

#include <vector>

#include <gtest/gtest.h>

#include "game/city/CoinAnimation.h"
#include "game/city/MoveOnTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

constexpr const char* kStreet = R"(scene: Rua
objects:
  - name: Moeda
    position: [0, 1, 0]
    components:
      - type: CoinAnimation
  - name: Ventilador
    components:
      - type: FanBladeRotation
  - name: Cata-vento
    components:
      - {type: ParticleScript, speed: [0, 90, 0]}
  - name: Volta
    components:
      - {type: BoxCollider, isTrigger: true}
      - {type: MoveOnTrigger, movePosition: [5, 0, 5]}
  - name: Carro
    position: [1, 0, 1]
    components:
      - type: Rigidbody
    children:
      - name: Para-choque
        position: [0, 0.5, 1]
        components:
          - type: BoxCollider
  - name: Caixa
    position: [2, 0, 0]
    components:
      - type: BoxCollider
)";

class AmbientMotion : public testing::Test, public GameHarness {
protected:
    void SetUp() override {
        ASSERT_TRUE(Build(kStreet));
        Frames(1);
    }
};

TEST_F(AmbientMotion, ACoinSeenBobsUpToItsLimitAndTurnsBackOnTheNextFrame) {
    auto* coin = Get<CoinAnimation>("Moeda");
    coin->OnBecameVisible();
    float y = coin->transform().position().y;
    int rising = 0;
    while (coin->ascending && rising < 100) {
        Frames(1);
        if (coin->ascending) {
            y = coin->transform().position().y;
            ++rising;
        }
    }
    EXPECT_EQ(rising, 10);  // ten steps of 0.1 up; the frame that finds it at the top does not move it
    EXPECT_GE(y, 2 - 1e-4f);
    EXPECT_EQ(coin->transform().position().y, y);
    Frames(1);
    EXPECT_LT(coin->transform().position().y, y);
    coin->OnBecameInvisible();
    const glm::vec3 still = coin->transform().position();
    Frames(3);
    EXPECT_EQ(coin->transform().position(), still);
}

TEST_F(AmbientMotion, FansTurnADegreeAFrameAndDecorationsByTheirSpeed) {
    const float fan = world().Find("Ventilador")->transform().localEulerAngles().y;
    const float vane = world().Find("Cata-vento")->transform().localEulerAngles().y;
    Frames(30);
    EXPECT_NEAR(world().Find("Ventilador")->transform().localEulerAngles().y - fan, 30, 1e-2);
    EXPECT_NEAR(world().Find("Cata-vento")->transform().localEulerAngles().y - vane, 45, 1e-2);
}

TEST_F(AmbientMotion, TheVolumeMovesTheBodyOfAChildColliderAndAPlainCollidersOwnObject) {
    auto* volume = Get<MoveOnTrigger>("Volta");
    volume->OnTriggerEnter(*Get<Collider>("Para-choque"));
    EXPECT_EQ(world().Find("Carro")->transform().position(), glm::vec3(5, 0, 5));
    volume->OnTriggerEnter(*Get<Collider>("Caixa"));
    EXPECT_EQ(world().Find("Caixa")->transform().position(), glm::vec3(5, 0, 5));
}

// The effect follows the camera's view through the renderer's own visibility calls.
TEST(EnableFx, AnEffectPlaysOnlyWhileACameraSeesIt) {
    GameHarness game;
    ASSERT_TRUE(game.Build(R"(scene: Praia
objects:
  - name: Camera
    components:
      - type: Camera
  - name: Fogos
    position: [0, 0, -10]
    components:
      - {type: ParticleSystem, playOnAwake: false}
      - type: EnableFx
)"));
    game.Frames(2);
    GameObject& fx = *game.world().Find("Fogos");
    const ParticleSystem& particles = *fx.GetComponent<ParticleSystem>();
    EXPECT_FALSE(particles.isPlaying()) << "behind the camera";
    fx.transform().SetPosition({0, 0, 10});
    game.Frames(1);
    EXPECT_TRUE(particles.isPlaying());
    fx.transform().SetPosition({0, 0, -10});
    game.Frames(1);
    EXPECT_FALSE(particles.isPlaying());
}

// Every coin of the game is the street Coin or made from it, so each spins the same way,
// once.
TEST(CoinTemplate, EveryCoinCarriesOneAnimation) {
    GameHarness game;
    ASSERT_TRUE(game.GameTemplates());
    ASSERT_TRUE(game.Build(R"(scene: Rua
objects:
  - {instance: Coin, name: Moeda (1)}
  - {instance: Moeda da Cidade, name: Moeda (2)}
)"));
    for (const char* name : {"Moeda (1)", "Moeda (2)"}) {
        std::vector<CoinAnimation*> animations;
        game.world().Find(name)->GetComponents(animations);
        EXPECT_EQ(animations.size(), 1u) << name;
    }
}

}  // namespace
}  // namespace cid::test
