/*
 * Checks two kinds of static settings, the global shader values and the quality level, through
 * their static calls. The values outlive a test, so each test starts by expecting the defaults and
 * ends by resetting the static state and checking that they are back.
 */
#include <gtest/gtest.h>

#include "platform/core/StaticState.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Shader.h"

namespace cid {
namespace {

TEST(ShaderTest, GlobalValuesByNameOrId) {
    EXPECT_EQ(Shader::GetGlobalFloat("_CurveStrength"), 0);
    const int id = Shader::PropertyToID("_CurveStrength");
    // Asking again for a known name must give the same id, since callers may keep one.
    EXPECT_EQ(Shader::PropertyToID("_CurveStrength"), id);
    EXPECT_NE(Shader::PropertyToID("_Other"), id);
    Shader::SetGlobalFloat(id, 0.01f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_CurveStrength"), 0.01f);
    Shader::SetGlobalFloat("_CurveStrength", 0.5f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(id), 0.5f);
    Shader::SetGlobalFloat(999, 1);  // an unknown id changes nothing
    EXPECT_EQ(Shader::GetGlobalFloat(999), 0);

    StaticState::ResetAll();
    EXPECT_EQ(Shader::GetGlobalFloat("_CurveStrength"), 0);
}

TEST(QualitySettingsTest, LevelsAreClampedToTheList) {
    EXPECT_EQ(QualitySettings::names().size(), 6u);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kDefaultLevel);
    // With six names the levels run from 0 to 5: -1 becomes 0, and 6 and 1000 become 5.
    const struct {
        int asked, got;
    } cases[] = {{1, 1}, {3, 3}, {-1, 0}, {5, 5}, {6, 5}, {1000, 5}};
    for (const auto& c : cases) {
        QualitySettings::SetQualityLevel(c.asked);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.got) << c.asked;
    }
    QualitySettings::SetNames({"Low", "High"});
    // The last case left the level at 5; the shorter list pulls it down to 1 without another
    // SetQualityLevel.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    QualitySettings::SetNames({});
    QualitySettings::SetQualityLevel(4);
    // An empty list has no last level to clamp to, so the level is 0 and not -1.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);

    StaticState::ResetAll();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kDefaultLevel);
}

}  // namespace
}  // namespace cid
