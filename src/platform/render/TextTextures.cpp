/*
 * Caches laid-out text as SDL textures, keyed by all the fields of the request. Get renders on a
 * miss and stamps the slot with the current frame; EndFrame advances the frame count and frees the
 * slots that went unused too long. EndFrame is therefore to be called once per frame, after the
 * textures have been drawn.
 */
#include "platform/render/TextTextures.h"

#include <cmath>
#include <utility>

namespace wl {

namespace {
constexpr long kFramesKeptUnused = 90;  // long enough for a blinking or alternating text

LineAlign Mirrored(LineAlign align) {
    return align == LineAlign::Left ? LineAlign::Right : align == LineAlign::Right ? LineAlign::Left : align;
}
}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, FontFiles files) : renderer_(renderer), fonts_(std::move(files)) {
    fonts_.usable();
}

// The textures belong to the renderer, so it must still exist here.
TextTextures::~TextTextures() {
    for (auto& [key, slot] : slots_) {
        if (slot.texture.texture) SDL_DestroyTexture(slot.texture.texture);
        if (slot.texture.color) SDL_DestroyTexture(slot.texture.color);
    }
}

// The pointer leads into a map slot: other requests leave it valid, but EndFrame may free it. A
// request that gave no texture keeps its empty slot, so it is not rendered again every frame.
const TextTextures::Texture* TextTextures::Get(const TextRequest& r) {
    const Key key{r.text, r.pixelSize, r.minPixelSize, r.bold, r.boxWidth, r.boxHeight, r.fit, r.align};
    auto [it, added] = slots_.try_emplace(key);
    if (added) it->second.texture = Render(r);
    it->second.lastUsed = frame_;
    return it->second.texture.texture ? &it->second.texture : nullptr;
}

// Takes over the surface and frees it even when no texture could be made.
SDL_Texture* TextTextures::Upload(SDL_Surface* surface) const {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

TextTextures::Texture TextTextures::Render(const TextRequest& r) {
    Texture made;
    if (r.text.empty() || r.pixelSize < 1 || !fonts_.usable()) return made;
    FitRequest fit{r.text, r.pixelSize, r.minPixelSize, static_cast<float>(r.boxWidth), static_cast<float>(r.boxHeight),
                   r.fit,  r.bold};
    made.block = FitText(fonts_, fit);
    const RasterizedText drawn = Rasterize(fonts_, made.block, made.block.rightToLeft ? Mirrored(r.align) : r.align);
    made.margin = drawn.margin;
    made.marginY = drawn.marginY;
    made.width = static_cast<int>(std::ceil(made.block.width));
    // Must be read before Upload frees the mask. A mask 40 high with a `marginY` of 4 gives 32.
    made.height = drawn.mask ? drawn.mask->h - 2 * drawn.marginY : 0;
    made.texture = Upload(drawn.mask);
    made.color = Upload(drawn.color);
    return made;
}

void TextTextures::EndFrame() {
    ++frame_;
    // Texts laid out while a font was still on its way are laid out again with it.
    const bool relayout = fonts_.FontsArrived();
    std::erase_if(slots_, [&](auto& entry) {
        // A text last used in frame 10 survives until the count reaches 101. When fonts have
        // arrived, every slot goes, however recent.
        if (!relayout && frame_ - entry.second.lastUsed <= kFramesKeptUnused) return false;
        if (entry.second.texture.texture) SDL_DestroyTexture(entry.second.texture.texture);
        if (entry.second.texture.color) SDL_DestroyTexture(entry.second.texture.color);
        return true;
    });
}

}  // namespace wl
