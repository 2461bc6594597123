#pragma once
#include <SDL.h>

#include <map>

#include "platform/core/Sprite.h"

namespace wl {

/// GPU textures of sprites, made on first use and kept while the sprite lives (made anew when
/// its bytes are replaced). Keyed by the sprite's address; the weak reference tells a reused
/// address from the sprite that had it.
class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    /// The sprite's texture; null (logged once) when its pixels do not match its size.
    SDL_Texture* Get(const SpriteRef& sprite);
    /// Frees the textures of sprites nobody holds any more.
    void Prune();

private:
    struct Slot {
        std::weak_ptr<const Sprite> sprite;
        SDL_Texture* texture = nullptr;
        unsigned revision = 0;  // the sprite's bytes the texture was made from
    };
    SDL_Texture* Create(const Sprite& sprite) const;
    SDL_Renderer* renderer_;
    std::map<const Sprite*, Slot> slots_;
};

}  // namespace wl
