#pragma once
#include <filesystem>
#include <string>

#include "platform/core/Sprite.h"

namespace wl {

/// Saves the picture as a PNG file, replacing `file` only once the new one is whole. Returns false
/// with `error` set on failure. Safe on worker threads.
bool WritePicturePng(const Sprite& picture, const std::filesystem::path& file, std::string& error);

}  // namespace wl
