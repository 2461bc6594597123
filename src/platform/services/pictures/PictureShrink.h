#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Sprite.h"

namespace wl {

/// A picture's RGBA pixels (`width` × `height`) box-filtered down to `toWidth` × `toHeight`: each
/// pixel the mean of the pixels it covers.
std::vector<uint8_t> ShrunkPixels(const std::vector<uint8_t>& rgba, int width, int height, int toWidth, int toHeight);

/// `picture` shrunk to `width` × `height` pixels: drawn stretched (with linear filtering) it is a
/// soft blur of its colours. Shrunk only when first drawn; name and source stay the picture's.
SpriteRef Blurred(const SpriteRef& picture, int width, int height);

}  // namespace wl
