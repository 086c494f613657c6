// Pictures drawn into pixels: shapes filled and outlined with smoothed edges, layers
// over the ones before them, emoji from the painter fitted into their square, and the
// clear pixels beside a shape taking its colour so a scaled picture has no dark rim.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/PictureRaster.h"

namespace cid::test {
namespace {

glm::ivec4 At(const PictureImage& image, int x, int y) {
    const std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
}

PictureLayer Circle(glm::vec2 center, float radius, Color fill) {
    PictureLayer l;
    l.shape = PictureShape::Circle;
    l.center = center;
    l.radius = radius;
    l.fill = fill;
    return l;
}

TEST(PictureRaster, ShapesAreFilledWithSmoothEdgesAndLaterLayersGoOver) {
    Picture picture;
    picture.width = 40;
    picture.height = 20;
    picture.layers.push_back(Circle({10, 10}, 8, {1, 0, 0, 1}));
    PictureLayer rect;
    rect.shape = PictureShape::Rect;
    rect.center = {30, 10};
    rect.size = {16, 8};
    rect.fill = {0, 0, 1, 1};
    picture.layers.push_back(rect);
    // Half over the circle: its right edge covered, see-through green.
    picture.layers.push_back(Circle({18, 10}, 3, {0, 1, 0, 0.5f}));
    const PictureImage image = PictureRaster::Draw(picture, {});
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 20);
    ASSERT_EQ(image.rgba.size(), 40u * 20u * 4u);
    EXPECT_EQ(At(image, 10, 10), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(At(image, 30, 10), glm::ivec4(0, 0, 255, 255));
    EXPECT_EQ(At(image, 30, 3).a, 0);  // above the rectangle
    // A pixel the circle's edge crosses (its centre 7.78 from the middle) is partly covered.
    const int edge = At(image, 15, 4).a;
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
    // Green at half over red, and over nothing: the colour is kept, the alpha halved.
    const glm::ivec4 mixed = At(image, 16, 10);
    EXPECT_EQ(mixed.a, 255);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.g, 128, 2);
    const glm::ivec4 alone = At(image, 19, 10);
    EXPECT_NEAR(alone.g, 255, 2);
    EXPECT_NEAR(alone.a, 128, 2);
}

TEST(PictureRaster, PolygonsAndOutlinesFollowTheirPoints) {
    Picture picture;
    picture.width = picture.height = 32;
    PictureLayer triangle;
    triangle.shape = PictureShape::Polygon;
    triangle.points = {{2, 2}, {30, 2}, {2, 30}};
    triangle.fill = {1, 1, 1, 1};
    triangle.stroke = {0, 0, 0, 1};
    triangle.strokeWidth = 2;
    picture.layers.push_back(triangle);
    const PictureImage image = PictureRaster::Draw(picture, {});
    EXPECT_EQ(At(image, 8, 8), glm::ivec4(255, 255, 255, 255));  // inside
    EXPECT_EQ(At(image, 26, 26).a, 0);                            // beyond the long side
    EXPECT_EQ(At(image, 10, 2), glm::ivec4(0, 0, 0, 255));        // on the top edge's outline
}

TEST(PictureRaster, EmojiAreFittedIntoTheirSquareAndClearPixelsTakeTheirNeighboursColour) {
    Picture picture;
    picture.width = picture.height = 32;
    PictureLayer emoji;
    emoji.shape = PictureShape::Emoji;
    emoji.text = "💬";
    emoji.center = {16, 16};
    emoji.size = {16, 16};
    picture.layers.push_back(emoji);
    std::vector<std::string> asked;
    const EmojiPaint paint = [&](std::string_view text, int side, PictureImage& out) {
        asked.push_back(std::string(text) + " " + std::to_string(side));
        out.width = out.height = 4;  // a solid yellow square, drawn small
        out.rgba.assign(4 * 4 * 4, 0);
        for (std::size_t i = 0; i < 16; ++i) out.rgba[i * 4] = out.rgba[i * 4 + 1] = out.rgba[i * 4 + 3] = 255;
        return true;
    };
    const PictureImage image = PictureRaster::Draw(picture, paint);
    EXPECT_EQ(asked, std::vector<std::string>{"💬 16"});
    EXPECT_EQ(At(image, 16, 16), glm::ivec4(255, 255, 0, 255));  // scaled up to the square
    EXPECT_EQ(At(image, 12, 12).a, 255);
    EXPECT_EQ(At(image, 2, 2), glm::ivec4(0, 0, 0, 0));
    // Just outside the square: clear, in the square's colour.
    const glm::ivec4 rim = At(image, 16, 5);
    EXPECT_EQ(rim.a, 0);
    EXPECT_EQ(glm::ivec3(rim), glm::ivec3(255, 255, 0));

    // Without a painter (no colour font), the emoji is left out and nothing fails.
    const PictureImage bare = PictureRaster::Draw(picture, {});
    EXPECT_EQ(At(bare, 16, 16).a, 0);
}

}  // namespace
}  // namespace cid::test
