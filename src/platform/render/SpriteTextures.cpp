/*
 * Keeps one texture per sprite address and makes it again when the address has a new owner or the
 * sprite a new revision. Get fills the map while a frame is drawn, and Prune empties it of dead
 * sprites afterwards. The cache owns the textures, so callers must not destroy them or hold them
 * past either event.
 */
#include "platform/render/SpriteTextures.h"

#include <algorithm>

#include "platform/core/Debug.h"

namespace wl {

namespace {

// Fully transparent pixels take the colour of their visible neighbours, so linear filtering at
// a sprite's edge blends towards the sprite's colour instead of a dark fringe.
std::vector<uint8_t> BleedIntoTransparent(const Sprite& sprite) {
    const std::vector<uint8_t>& rgba = sprite.Pixels();
    std::vector<uint8_t> out = rgba;
    const int w = sprite.width, h = sprite.height;
    auto at = [&](int x, int y) { return static_cast<size_t>((y * w + x) * 4); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Reads come from the source and writes go to the copy, so colour spreads by one pixel
            // only. Neighbours with red 200 and 100 give 150; alpha stays 0, and a pixel without
            // visible neighbours is left as it was.
            if (rgba[at(x, y) + 3] != 0) continue;
            int sum[3] = {0, 0, 0}, count = 0;
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, h - 1); ++ny)
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx) {
                    if (rgba[at(nx, ny) + 3] == 0) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += rgba[at(nx, ny) + static_cast<size_t>(c)];
                    ++count;
                }
            for (int c = 0; count > 0 && c < 3; ++c)
                out[at(x, y) + static_cast<size_t>(c)] = static_cast<uint8_t>(sum[c] / count);
        }
    return out;
}

}  // namespace

// Has to run while the renderer still exists, since destroying an SDL renderer frees its textures
// too.
SpriteTextures::~SpriteTextures() {
    for (auto& [key, slot] : slots_)
        if (slot.texture) SDL_DestroyTexture(slot.texture);
}

SDL_Texture* SpriteTextures::Get(const SpriteRef& sprite) {
    // The sprite must not be null: a new slot reads its pixels at once.
    auto [it, added] = slots_.try_emplace(sprite.get());
    Slot& slot = it->second;
    // A failed creation is cached as well, so null comes back without another try until the
    // revision changes.
    if (!added && slot.sprite.lock() == sprite && slot.revision == sprite->revision) return slot.texture;
    if (slot.texture) SDL_DestroyTexture(slot.texture);
    slot = {sprite, Create(*sprite), sprite->revision};
    return slot.texture;
}

SDL_Texture* SpriteTextures::Create(const Sprite& sprite) const {
    const size_t bytes = sprite.Pixels().size();  // a picture painted on first use is painted now
    // Checked before the upload, which reads height rows of width * 4 bytes whatever the vector
    // holds; a 16x16 sprite needs exactly 1024.
    if (sprite.width <= 0 || sprite.height <= 0 || bytes != static_cast<size_t>(sprite.width) * sprite.height * 4) {
        Debug::LogError("sprite '" + sprite.name + "' has " + std::to_string(bytes) + " bytes for " +
                        std::to_string(sprite.width) + "x" + std::to_string(sprite.height) +
                        " pixels; drawn as a plain colour");
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, sprite.width, sprite.height);
    if (!texture) {
        Debug::LogError("cannot make a texture for sprite '" + sprite.name + "': " + SDL_GetError());
        return nullptr;
    }
    const std::vector<uint8_t> pixels = BleedIntoTransparent(sprite);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), sprite.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void SpriteTextures::Prune() {
    // Get's weak references do not keep a sprite alive, so an expired one means its last owner has
    // let go.
    std::erase_if(slots_, [](auto& entry) {
        if (!entry.second.sprite.expired()) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

}  // namespace wl
