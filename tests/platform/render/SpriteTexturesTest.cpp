#include "platform/render/SpriteTextures.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

std::vector<uint8_t> Solid(uint8_t r, uint8_t g, uint8_t b, int pixels) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < pixels; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
    return rgba;
}

// Draws into a small surface through SDL's software renderer; no window or video device.
class SpriteTexturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    // The colour the texture puts in the middle of the surface.
    uint32_t Drawn(SDL_Texture* texture) {
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + 2 * surface_->pitch;
        return row[8] << 16 | row[9] << 8 | row[10];
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// A picture that arrives after its stand-in was drawn must reach the screen: the texture is made
// anew when the sprite's bytes are replaced, and kept while they are not.
TEST_F(SpriteTexturesTest, ReplacedBytesMakeANewTexture) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "flag";
    sprite->width = sprite->height = 2;
    sprite->paint = [](std::vector<uint8_t>& rgba) { rgba = Solid(200, 200, 200, 4); };
    SpriteRef ref = sprite;
    SpriteTextures textures(renderer_);

    SDL_Texture* standIn = textures.Get(ref);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(Drawn(standIn), 0xC8C8C8u);
    EXPECT_EQ(textures.Get(ref), standIn) << "unchanged bytes keep their texture";

    sprite->Replace(Solid(10, 20, 200, 4));
    SDL_Texture* real = textures.Get(ref);
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(Drawn(real), 0x0A14C8u);
    EXPECT_EQ(textures.Get(ref), real);
}

}  // namespace
}  // namespace wl
