#pragma once
#include <SDL.h>

#include "platform/render/TextFitting.h"

namespace wl {

class FontChain;

/// How the lines of a multi-line text line up with each other.
enum class LineAlign { Left, Center, Right };

/// A laid-out text drawn into pictures: `mask` is white with the glyphs' coverage as alpha (any
/// colour tints it), `color` holds the colour glyphs (emoji) as they are, null when there are
/// none. Both are `margin` pixels wider than the text on the left and right and `marginY` taller
/// above and below, for glyphs that overhang.
struct RasterizedText {
    SDL_Surface* mask = nullptr;
    SDL_Surface* color = nullptr;
    int margin = 0;
    int marginY = 0;
};

/// Draws `block` with its lines lined up by `align`. The caller frees the surfaces.
RasterizedText Rasterize(FontChain& fonts, const TextBlock& block, LineAlign align);

}  // namespace wl
