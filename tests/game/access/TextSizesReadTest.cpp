// Every text of every scene of the build (with the templates they place, and the panels
// the runtime builds) is at least 14 units tall on the screen's canvas: one unit counts
// as one sp at the reference resolution, and smaller letters do not read on a phone.

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

constexpr int kSmallest = 14;

void SeeObject(GameObject& o, const std::string& scene, bool onScreen, std::vector<std::string>& small) {
    if (const Canvas* canvas = o.GetComponent<Canvas>()) onScreen = canvas->isScreenOverlay();
    std::vector<Text*> texts;
    o.GetComponents(texts);
    for (const Text* t : texts)
        if (onScreen && t->fontSize < kSmallest)
            small.push_back(fmt::format("{}/{}: {} (\"{}\")", scene, o.name(), t->fontSize, t->text));
    for (Transform* child : o.transform().children()) SeeObject(child->gameObject(), scene, onScreen, small);
}

TEST(TextSizes, NoTextOnScreenIsSmallerThanAPhoneReads) {
    GameHarness game;
    ASSERT_TRUE(game.LoadContent(CID_CONTENT_DIR));
    ASSERT_FALSE(game.library().buildList().empty());
    std::vector<std::string> small;
    for (const std::string& scene : game.library().buildList()) {
        ASSERT_TRUE(game.Enter(scene)) << scene;
        for (GameObject* root : game.world().roots()) SeeObject(*root, scene, false, small);
    }
    std::string listed;
    for (const std::string& s : small) listed += "  " + s + "\n";
    EXPECT_TRUE(small.empty()) << "texts under " << kSmallest << " units:\n" << listed;
}

}  // namespace
}  // namespace cid::test
