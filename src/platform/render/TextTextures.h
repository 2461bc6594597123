#pragma once
#include <SDL.h>

#include <map>
#include <string>
#include <tuple>

#include "platform/render/FontChain.h"
#include "platform/render/GlyphRaster.h"
#include "platform/render/TextFitting.h"

namespace wl {

/// What to draw: the text, its sizes and its box in pixels (see FitRequest) and how its lines
/// line up when it reads left to right (mirrored for right-to-left text).
struct TextRequest {
    std::string text;
    int pixelSize = 0;
    int minPixelSize = 0;
    bool bold = false;
    int boxWidth = 0;
    int boxHeight = 0;
    TextFit fit = TextFit::Wrap;
    LineAlign align = LineAlign::Center;
};

/// Laid-out text drawn into textures, white so any colour can tint it, with colour emoji in a
/// texture of their own. A texture is kept while it is drawn and freed some frames after it
/// was last used (scores and timers change every frame).
class TextTextures {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;  // the tintable glyphs
        SDL_Texture* color = nullptr;    // the colour glyphs, drawn untinted; null when none
        int width = 0;                   // of the text itself, without the margins
        int height = 0;                  // the same
        int margin = 0;   // extra pixels of both textures on the left and right, for glyphs that overhang
        int marginY = 0;  // the same above and below
        TextBlock block;
    };

    /// Opens the fonts; without the first one (logged) no text is drawn.
    explicit TextTextures(SDL_Renderer* renderer, FontFiles files = FontFiles::System());
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    /// The request laid out and drawn. Null when it cannot be drawn (or is empty).
    const Texture* Get(const TextRequest& request);
    /// Ends a frame: frees the textures that have not been used for a while.
    void EndFrame();

private:
    using Key = std::tuple<std::string, int, int, bool, int, int, TextFit, LineAlign>;
    struct Slot {
        Texture texture;
        long lastUsed = 0;
    };
    Texture Render(const TextRequest& request);
    SDL_Texture* Upload(SDL_Surface* surface) const;

    SDL_Renderer* renderer_;
    FontChain fonts_;
    std::map<Key, Slot> slots_;
    long frame_ = 0;
};

}  // namespace wl
