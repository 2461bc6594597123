#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace wl {

/// Pictures shipped with the game's default documents, named in remote values as
/// "bundled:NAME" (for example "bundled:crosspromo/meadow-icon.png"): the address of the file
/// NAME below `bundledDir`. NAME is a plain relative path; one that climbs out ("..") or is
/// absolute gives nothing. An http or https address comes back unchanged; any other ("file:",
/// "data:", a bare path) gives nothing: only the game itself reads local pictures.
std::optional<std::string> ResolvePictureAddress(const std::string& address, const std::filesystem::path& bundledDir);

}  // namespace wl
