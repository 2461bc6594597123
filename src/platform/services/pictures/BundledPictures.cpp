#include "platform/services/pictures/BundledPictures.h"

#include "platform/services/pictures/PictureFetch.h"

#include <cctype>

namespace wl {

std::optional<std::string> ResolvePictureAddress(const std::string& address, const std::filesystem::path& bundledDir) {
    constexpr std::string_view kScheme = "bundled:";
    if (!address.starts_with(kScheme)) {
        // A remote value names the network or the game's own files, never a path on this disk.
        std::string scheme = address.substr(0, address.find(':') + 1);
        for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (scheme == "http:" || scheme == "https:") return address;
        return std::nullopt;
    }
    const std::filesystem::path name(address.substr(kScheme.size()));
    if (name.empty() || name.is_absolute() || name.has_root_name()) return std::nullopt;
    for (const auto& part : name)
        if (part == "..") return std::nullopt;
    return FileUrlOf(bundledDir / name);
}

}  // namespace wl
