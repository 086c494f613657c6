// The light around surfaces: which sun casts the shadows, the sky and ambient that
// follow the day cycle, and the sun's fitted view for the shadow map.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/LightShadowFit.h"
#include "platform/render/Lighting.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderRegistry.h"

namespace cid {
namespace {

class LightingTest : public testing::Test {
protected:
    LightingTest() { world.AddModule(std::make_unique<RenderModule>()); }
    Light& Add(const char* name, LightType type, float intensity, LightShadows shadows = LightShadows::Soft) {
        GameObject& o = world.CreateObject(name);
        o.transform().SetEulerAngles({50, 30, 0});
        Light& l = o.AddComponent<Light>();
        l.type = type;
        l.intensity = intensity;
        l.shadows = shadows;
        return l;
    }
    Lighting Now() const { return Lighting::Of(RenderRegistry::Of(world).lights(), sky); }
    World world;
    Color sky{0.56f, 0.76f, 0.95f, 1};
};

TEST_F(LightingTest, TheBrightestSunThatCastsShadowsIsTheSun) {
    Add("Lamp", LightType::Point, 5);
    Add("Sky Fill", LightType::Directional, 0.4f, LightShadows::None);
    EXPECT_EQ(Now().sun, nullptr);
    EXPECT_FLOAT_EQ(Now().daylight, 1);  // no sun: lit as by day

    Light& sun = Add("Sun", LightType::Directional, 1.2f);
    const Lighting day = Now();
    EXPECT_EQ(day.sun, &sun);
    EXPECT_FLOAT_EQ(day.daylight, 1);
    EXPECT_GT(glm::dot(day.sunDirection, sun.transform().forward()), 0.999f);

    // At dusk the sun grows dimmer than the fill light, and still casts the shadows.
    sun.intensity = 0.2f;
    EXPECT_EQ(Now().sun, &sun);
    EXPECT_FLOAT_EQ(Now().daylight, 0.2f);
    Light& second = Add("Second Sun", LightType::Directional, 0.3f);
    EXPECT_EQ(Now().sun, &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Now().sun, &sun);
}

TEST_F(LightingTest, SkyAndAmbientDimAndWarmAtDusk) {
    Light& sun = Add("Sun", LightType::Directional, 1);
    const Lighting day = Now();
    sun.intensity = 0.2f;
    const Lighting dusk = Now();
    sun.intensity = -1;  // below nothing: as dark as the night gets, not darker
    const Lighting night = Now();

    EXPECT_LT(dusk.skyAmbient.g, day.skyAmbient.g);
    EXPECT_LT(dusk.zenith.b, day.zenith.b);
    EXPECT_GT(dusk.horizon.r / dusk.horizon.b, day.horizon.r / day.horizon.b);  // warmer
    EXPECT_EQ(night.sunColor, glm::vec3(0.0f));
    EXPECT_GT(night.skyAmbient.g, 0.1f);  // a child still sees the town
    // Light from above is brighter than from below; the horizon paler than the zenith.
    EXPECT_GT(day.skyAmbient.g, day.groundAmbient.g);
    EXPECT_GT(day.horizon.r, day.zenith.r);
}

glm::vec3 OnMap(const LightShadowFit& fit, const glm::vec3& p) { return glm::vec3(fit.toMap * glm::vec4(p, 1)); }

TEST(LightShadowFitTest, TheBoxHoldsTheFocusAndMovesInStrides) {
    const glm::vec3 sun = glm::normalize(glm::vec3(0.4f, -0.8f, 0.3f));
    const float radius = 30, depth = 60, stride = 6;
    const LightShadowFit a = LightShadowFit::Around({10, 0, 20}, sun, radius, depth, 1024, stride);

    const glm::vec3 focus = OnMap(a, {10, 0, 20});
    EXPECT_NEAR(focus.x, 0.5f, stride / radius);
    EXPECT_NEAR(focus.y, 0.5f, stride / radius);
    EXPECT_NEAR(focus.z, 0.5f, stride / depth);
    // A rooftop up the light from the focus, and the ground beside it, lie in the box.
    for (const glm::vec3& p : {glm::vec3(10, 12, 20) - sun * 10.0f, glm::vec3(25, 0, 20)}) {
        const glm::vec3 m = OnMap(a, p);
        EXPECT_TRUE(m.x > 0 && m.x < 1 && m.y > 0 && m.y < 1 && m.z > 0 && m.z < 1) << m.x << " " << m.y << " " << m.z;
        EXPECT_TRUE(a.volume.Intersects({p, glm::vec3(0.1f)}));
    }
    const glm::vec3 far = OnMap(a, {10 + 2 * radius, 0, 20});
    EXPECT_TRUE(far.x < 0 || far.x > 1 || far.y < 0 || far.y > 1);
    EXPECT_FALSE(a.volume.Intersects({{10 + 2 * radius, 0, 20}, glm::vec3(1)}));

    // A small step of the focus leaves the box where it was; a long walk moves it by
    // whole strides of whole texels, so the map's texels keep their places on the ground.
    const LightShadowFit near = LightShadowFit::Around({10.3f, 0, 20.2f}, sun, radius, depth, 1024, stride);
    const LightShadowFit moved = LightShadowFit::Around({37, 0, 20}, sun, radius, depth, 1024, stride);
    EXPECT_EQ(near.viewProjection, a.viewProjection);
    EXPECT_NE(moved.viewProjection, a.viewProjection);
    const float texels = (OnMap(moved, {0, 0, 0}).x - OnMap(a, {0, 0, 0}).x) * 1024;
    EXPECT_NEAR(texels, std::round(texels), 1e-2f);

    // A sun straight overhead, or no direction at all, still makes a box.
    for (const glm::vec3& d : {glm::vec3(0, -1, 0), glm::vec3(0.0f)}) {
        const LightShadowFit f = LightShadowFit::Around({0, 0, 0}, d, radius, depth, 512, stride);
        EXPECT_NEAR(OnMap(f, {0, 0, 0}).x, 0.5f, 1e-4f);
    }
}

TEST(LightShadowFitTest, OnlyBoxesAcrossTheMapsSquareCanLieInShadow) {
    // The sun straight overhead: the square spans x and z from -10 to 10.
    const LightShadowFit fit = LightShadowFit::Around({0, 0, 0}, {0, -1, 0}, 10, 20, 1024, 1);
    const struct {
        glm::vec3 center, extents;
        bool covered;
    } cases[] = {
        {{0, 0, 0}, {1, 1, 1}, true},
        {{0, -80, 0}, {1, 1, 1}, true},    // under the square, beyond the box's depth
        {{15, 0, 0}, {1, 1, 1}, false},
        {{0, 0, -15}, {1, 1, 1}, false},
        {{15, 0, 0}, {6, 1, 1}, true},     // reaching in from outside
        {{11, 0, 0}, {1, 1, 1}, false},    // touching the edge, where the shadows have faded
        {{15, 0, 15}, {4, 1, 4}, false},   // beside a corner, on both sides
        {{0, 0, 0}, {200, 1, 200}, true},  // the ground under everything
    };
    for (const auto& c : cases)
        EXPECT_EQ(fit.Covers({c.center, c.extents}), c.covered) << c.center.x << " " << c.center.z;
}

TEST(LightShadowFitTest, FlatThingsCastNoShadow) {
    const struct {
        glm::vec3 size;
        bool flat;
    } cases[] = {
        {{265, 1, 300}, true},     // the town's ground
        {{8, 0.15f, 40}, true},    // a sidewalk
        {{2, 0.02f, 3}, true},     // a rug
        {{20, 3, 0.3f}, false},    // a wall
        {{0.5f, 1.7f, 0.4f}, false},  // a person
        {{1.6f, 0.8f, 0.5f}, false},  // a bench
        {{30, 2, 30}, false},      // a low building
    };
    for (const auto& c : cases) EXPECT_EQ(LightShadowFit::IsFlat(c.size), c.flat) << c.size.x << "x" << c.size.y;
}

TEST(QualitySettingsTest, LowQualityTurnsShadowsAndSmoothingOff) {
    const struct {
        int level;
        bool shadows, smoothing;
    } cases[] = {{0, false, false}, {1, false, false}, {2, true, false}, {3, true, true}, {5, true, true}};
    for (const auto& c : cases) {
        QualitySettings::SetQualityLevel(c.level);
        EXPECT_EQ(QualitySettings::ShadowsOn(), c.shadows) << c.level;
        EXPECT_EQ(QualitySettings::AntiAliasingOn(), c.smoothing) << c.level;
    }
    QualitySettings::SetQualityLevel(QualitySettings::kDefaultLevel);
}

}  // namespace
}  // namespace cid
