#include "platform/render/TextTextures.h"

#include <SDL_ttf.h>

#include "platform/core/Debug.h"

namespace wl {

namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kOpenSize = 32;           // fonts are resized per text; this is only the opening size
constexpr long kFramesKeptUnused = 90;  // long enough for a blinking or alternating text

TTF_Font* OpenFont(const char* path) {
    TTF_Font* font = TTF_OpenFont(path, kOpenSize);
    if (!font) Debug::LogError(std::string("cannot open font ") + path + ": " + TTF_GetError() + "; text is not drawn");
    return font;
}

int WrappedAlign(LineAlign align) {
    switch (align) {
        case LineAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case LineAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
        default: return TTF_WRAPPED_ALIGN_RIGHT;
    }
}

}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_Init() != 0) {
        Debug::LogError(std::string("cannot start SDL_ttf: ") + TTF_GetError() + "; text is not drawn");
        return;
    }
    regular_ = OpenFont(kRegularFont);
    bold_ = OpenFont(kBoldFont);
}

TextTextures::~TextTextures() {
    for (auto& [key, slot] : slots_)
        if (slot.texture.texture) SDL_DestroyTexture(slot.texture.texture);
    if (regular_) TTF_CloseFont(regular_);
    if (bold_) TTF_CloseFont(bold_);
    if (TTF_WasInit()) TTF_Quit();
}

const TextTextures::Texture* TextTextures::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                               LineAlign align) {
    const Key key{text, pixelSize, bold, wrapWidth, align};
    auto [it, added] = slots_.try_emplace(key);
    if (added) it->second.texture = Render(key);
    it->second.lastUsed = frame_;
    return it->second.texture.texture ? &it->second.texture : nullptr;
}

TextTextures::Texture TextTextures::Render(const Key& key) const {
    const auto& [text, pixelSize, bold, wrapWidth, align] = key;
    TTF_Font* font = bold ? bold_ : regular_;
    if (!font || text.empty()) return {};
    TTF_SetFontSize(font, pixelSize);
    TTF_SetFontWrappedAlign(font, WrappedAlign(align));
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(wrapWidth));
    if (!surface) {
        Debug::LogError("cannot draw the text \"" + text + "\": " + TTF_GetError());
        return {};
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const Texture made{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return made;
}

void TextTextures::EndFrame() {
    ++frame_;
    std::erase_if(slots_, [&](auto& entry) {
        if (frame_ - entry.second.lastUsed <= kFramesKeptUnused) return false;
        if (entry.second.texture.texture) SDL_DestroyTexture(entry.second.texture.texture);
        return true;
    });
}

}  // namespace wl
