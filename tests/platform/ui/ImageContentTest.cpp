#include <gtest/gtest.h>

#include "platform/content/ContentLibrary.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace cid {
namespace {

// The component's own key is "type", so the image's kind has a name of its own.
TEST(ImageContent, AFilledImageCanBeWrittenInAContentFile) {
    ContentLibrary library;
    const ObjectTemplate* bar = library.LoadTemplateFromString(
        "template: Bar\ncomponents:\n  - type: Image\n    imageType: Filled\n    fillMethod: Radial360\n"
        "    fillAmount: 0.25\n",
        "bar.yaml");
    ASSERT_NE(bar, nullptr);
    World world;
    const Image* image = Instantiate(world, *bar)->GetComponent<Image>();
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
}

}  // namespace
}  // namespace cid
