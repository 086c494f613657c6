// The emoji of pictures come from the colour emoji font, in colour, about the size
// asked for and trimmed to what they cover; text the font cannot draw gives nothing.

#include <gtest/gtest.h>

#include "platform/backends/text/EmojiPainter.h"

namespace cid::test {
namespace {

TEST(EmojiPainter, DrawsAnEmojiInColourAtAboutItsSize) {
    EmojiPainter painter;
    PictureImage image;
    // The build's package list installs the font.
    ASSERT_TRUE(painter.Paint("💬", 64, image));
    EXPECT_GT(image.width, 40);
    EXPECT_LT(image.width, 100);
    EXPECT_GT(image.height, 40);
    ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width * image.height * 4));
    bool coloured = false, clear = false;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        const int r = image.rgba[i], g = image.rgba[i + 1], b = image.rgba[i + 2], a = image.rgba[i + 3];
        coloured = coloured || (a > 200 && (r != g || g != b));
        clear = clear || a == 0;
    }
    EXPECT_TRUE(coloured);
    EXPECT_TRUE(clear);  // the balloon's corners
    // A zero-width joiner sequence is one picture, not two side by side.
    PictureImage family;
    ASSERT_TRUE(painter.Paint("👩‍🚒", 64, family));
    EXPECT_LT(family.width, 100);
    EXPECT_FALSE(painter.Paint("", 64, image));
    EXPECT_FALSE(painter.Paint("💬", 0, image));
}

}  // namespace
}  // namespace cid::test
