#include "platform/services/pictures/BundledPictures.h"

#include "platform/services/pictures/PictureFetch.h"

namespace wl {

std::optional<std::string> ResolvePictureAddress(const std::string& address, const std::filesystem::path& bundledDir) {
    constexpr std::string_view kScheme = "bundled:";
    if (!address.starts_with(kScheme)) return address;
    const std::filesystem::path name(address.substr(kScheme.size()));
    if (name.empty() || name.is_absolute() || name.has_root_name()) return std::nullopt;
    for (const auto& part : name)
        if (part == "..") return std::nullopt;
    return FileUrlOf(bundledDir / name);
}

}  // namespace wl
