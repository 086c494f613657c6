#include <gtest/gtest.h>

#include <cmath>

#include "game/map/CameraInitialPosition.h"
#include "game/map/RotateAvatarCamera.h"
#include "platform/core/World.h"
#include "platform/input/InputModule.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

constexpr glm::vec3 kUp{0, 1, 0};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The avatar preview: the avatar at (2, 0, 3) and the "Avatar Camera" 4 units behind
// it along +x, 1.4 up at the orbit centre's height.
struct PreviewWorld : GameHarness {
    explicit PreviewWorld(bool withAvatar = true) {
        if (withAvatar) SpawnAvatar();
        camera = &world().CreateObject("Avatar Camera");
        camera->SetActive(false);
        placement = &camera->AddComponent<CameraInitialPosition>();
        placement->distanceFromPlayer = {4, 1.4f, 0};
        orbit = &camera->AddComponent<RotateAvatarCamera>();
        camera->SetActive(true);
    }
    void SpawnAvatar() {
        avatar = &world().CreateObject("Avatar");
        avatar->SetTag("Player");
        avatar->transform().SetPosition({2, 0, 3});
    }
    glm::vec3 centre() const { return avatar->transform().position() + glm::vec3(0, 1.4f, 0); }
    // The camera's offset from the orbit centre and whether it looks at the centre.
    glm::vec3 offset() const { return camera->transform().position() - centre(); }
    bool looksAtCentre() const {
        const glm::vec3 toCentre = glm::normalize(centre() - camera->transform().position());
        return glm::dot(camera->transform().forward(), toCentre) > 0.99999f;
    }
    void Drag(std::initializer_list<float> moves, int fingers = 1) {
        glm::vec2 at{500, 300};
        for (int f = 0; f < fingers; ++f) feed().TouchDown(f, at + glm::vec2(0, 100 * f));
        Frames();
        for (float dx : moves) {
            at.x += dx;
            for (int f = 0; f < fingers; ++f) feed().TouchMove(f, at + glm::vec2(0, 100 * f));
            Frames();
        }
        for (int f = 0; f < fingers; ++f) feed().TouchUp(f, at + glm::vec2(0, 100 * f));
        Frames();
    }

    GameObject* avatar = nullptr;
    GameObject* camera = nullptr;
    CameraInitialPosition* placement = nullptr;
    RotateAvatarCamera* orbit = nullptr;
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(RotateAvatarCamera, FirstFramePutsTheCameraInPlaceLookingAtTheAvatar) {
    PreviewWorld w;
    ExpectNear(w.camera->transform().position(), {6, 1.4f, 3});
    w.camera->transform().SetPosition({50, 50, 50});  // somewhere else before the first frame
    w.Frames();
    ExpectNear(w.orbit->playerCenter, {2, 1.4f, 3});
    EXPECT_EQ(w.orbit->initialPosition.get(), w.placement);
    ExpectNear(w.orbit->offset, {4, 0, 0});
    ExpectNear(w.offset(), {4, 0, 0});
    EXPECT_TRUE(w.looksAtCentre());

    // It keeps orbiting the avatar as it moves.
    w.avatar->transform().SetPosition({-5, 2, 0});
    w.Frames();
    ExpectNear(w.offset(), {4, 0, 0});
    EXPECT_TRUE(w.looksAtCentre());
}

TEST(RotateAvatarCamera, OneFingerDragsOrbitAndOtherGesturesDoNot) {
    PreviewWorld w;
    w.Frames();
    w.Drag({90});
    ExpectNear(w.offset(), {0, 0, -4});  // +90 about up turns +x toward -z
    EXPECT_TRUE(w.looksAtCentre());

    w.Drag({0.5f, 0.5f});  // the smallest movements count too
    const float a = glm::radians(-91.0f);
    ExpectNear(w.offset(), {4 * std::cos(a), 0, 4 * std::sin(a)});

    const glm::vec3 before = w.offset();
    w.Drag({40, 40}, 2);
    ExpectNear(w.offset(), before);
    w.feed().TouchDown(0, {10, 10});
    w.Frames();
    w.Frames();  // stationary
    ExpectNear(w.offset(), before);
}

TEST(RotateAvatarCamera, EnablingResetsOnlyOnceTheOrbitIsKnown) {
    // Enabled again before its first frame: nothing to reset to yet, so the camera
    // stays put instead of dropping into the avatar.
    PreviewWorld w;
    w.orbit->SetEnabled(false);
    w.orbit->SetEnabled(true);
    ExpectNear(w.camera->transform().position(), {6, 1.4f, 3});
    EXPECT_TRUE(Finite(w.camera->transform().position()));
    w.Frames();
    ExpectNear(w.offset(), {4, 0, 0});

    // Later, enabling puts the camera back at the last orbit position and angle.
    w.Drag({90});
    w.orbit->SetEnabled(false);
    w.camera->transform().SetPosition({0, 20, 0});
    w.orbit->SetEnabled(true);
    ExpectNear(w.offset(), {0, 0, -4});
    EXPECT_TRUE(w.looksAtCentre());
}

TEST(RotateAvatarCamera, WaitsForTheAvatarAndSurvivesAZeroOffset) {
    PreviewWorld w(false);
    w.camera->transform().SetPosition({7, 7, 7});
    w.Frames();
    w.Frames();
    EXPECT_EQ(w.camera->transform().position(), glm::vec3(7, 7, 7));
    w.SpawnAvatar();
    w.Frames();
    ExpectNear(w.offset(), {4, 0, 0});
    EXPECT_TRUE(w.looksAtCentre());

    // A replaced avatar is orbited at the angle the camera had.
    w.Drag({90});
    w.world().Destroy(*w.avatar);
    w.Frames();
    w.SpawnAvatar();
    w.avatar->transform().SetPosition({-20, 0, 5});
    w.Frames();
    ExpectNear(w.offset(), {0, 0, -4});
    EXPECT_TRUE(w.looksAtCentre());

    // A camera placed right on the orbit centre has no direction to look along.
    PreviewWorld z;
    z.placement->distanceFromPlayer = {0, 1.4f, 0};
    z.Frames();
    z.Drag({30});
    const glm::quat q = z.camera->transform().rotation();
    EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
    EXPECT_TRUE(Finite(z.camera->transform().position()));
}

}  // namespace
}  // namespace cid::test
