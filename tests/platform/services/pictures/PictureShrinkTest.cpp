#include <gtest/gtest.h>

#include "platform/services/pictures/PictureShrink.h"

namespace wl {
namespace {

// A 4 × 2 picture: its left half red, its right half half-transparent blue.
SpriteRef TwoHalves() {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "banner.png";
    sprite->source = "https://example.test/banner.png";
    sprite->width = 4;
    sprite->height = 2;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool left = x < 2;
            sprite->rgba.insert(sprite->rgba.end(),
                                {static_cast<uint8_t>(left ? 255 : 0), 0, static_cast<uint8_t>(left ? 0 : 255),
                                 static_cast<uint8_t>(left ? 255 : 128)});
        }
    return sprite;
}

TEST(PictureShrink, EachPixelIsTheMeanOfThePixelsItCovers) {
    const SpriteRef full = TwoHalves();
    const std::vector<uint8_t> halves = ShrunkPixels(full->rgba, 4, 2, 2, 1);
    EXPECT_EQ(halves, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
    const std::vector<uint8_t> one = ShrunkPixels(full->rgba, 4, 2, 1, 1);
    EXPECT_EQ(one, (std::vector<uint8_t>{127, 0, 127, 191}));
    // Pixels that do not match the size give a blank picture, never a read past their end.
    EXPECT_EQ(ShrunkPixels({1, 2, 3}, 4, 2, 1, 1), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(PictureShrink, ABlurredCopyKeepsThePicturesNameAndShrinksOnlyWhenDrawn) {
    const SpriteRef full = TwoHalves();
    const SpriteRef blurred = Blurred(full, 2, 1);
    ASSERT_NE(blurred, nullptr);
    EXPECT_EQ(blurred->name, full->name);
    EXPECT_EQ(blurred->source, full->source);
    EXPECT_EQ(blurred->width, 2);
    EXPECT_TRUE(blurred->rgba.empty());  // nothing shrunk before the first draw
    EXPECT_EQ(blurred->Pixels(), (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
    EXPECT_EQ(Blurred(nullptr, 2, 1), nullptr);
}

}  // namespace
}  // namespace wl
