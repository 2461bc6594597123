#pragma once
#include <string>
#include <string_view>

#include "platform/services/pictures/PictureDecode.h"

namespace wl {

/// DecodePicture, answered from the pictures decoded last when the very same bytes come again
/// under the same name and limits (the cross-promotion's pictures are asked for at every match):
/// the answer is then a fresh copy of the sprite decoded before, as a new decode would give it.
/// What it keeps is bounded in count and bytes; the oldest use goes first. Safe on worker threads.
DecodedPicture DecodeRemembered(std::string_view bytes, const std::string& name, const PictureLimits& limits);

}  // namespace wl
