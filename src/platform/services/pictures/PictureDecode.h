#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Sprite.h"

namespace wl {

/// What a downloaded picture may be at most. A picture's size is read from its header before it
/// is decoded, so a small file that would unpack to gigabytes is refused cheaply.
struct PictureLimits {
    std::size_t maxBytes = 5 * 1024 * 1024;
    int maxWidth = 2048;
    int maxHeight = 2048;
};

/// A decoded picture, or the reason there is none.
struct DecodedPicture {
    SpriteRef sprite;   // null on failure
    std::string error;  // empty on success
};

/// Decodes PNG or JPEG bytes into a sprite named `name`; any other format, a broken file or one
/// beyond the limits is an error. Safe on worker threads.
DecodedPicture DecodePicture(std::string_view bytes, const std::string& name, const PictureLimits& limits);

}  // namespace wl
