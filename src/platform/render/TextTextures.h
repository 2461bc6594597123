#pragma once
#include <SDL.h>

#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace wl {

/// How the lines of a multi-line text line up with each other.
enum class LineAlign { Left, Center, Right };

/// Rendered text in the DejaVu fonts, white so any colour can tint it. A texture is kept while it
/// is drawn and freed some frames after it was last used (scores and timers change every frame).
class TextTextures {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    /// Opens the regular and bold font; without them (logged) no text is drawn.
    explicit TextTextures(SDL_Renderer* renderer);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    /// `text` at `pixelSize`, lines split at "\n" and wrapped at `wrapWidth` pixels (0: only at
    /// "\n"). Null when it cannot be drawn.
    const Texture* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, LineAlign align);
    /// Ends a frame: frees the textures that have not been used for a while.
    void EndFrame();

private:
    using Key = std::tuple<std::string, int, bool, int, LineAlign>;
    struct Slot {
        Texture texture;
        long lastUsed = 0;
    };
    Texture Render(const Key& key) const;

    SDL_Renderer* renderer_;
    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;
    std::map<Key, Slot> slots_;
    long frame_ = 0;
};

}  // namespace wl
