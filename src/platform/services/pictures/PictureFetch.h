#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/pictures/PictureDecode.h"

namespace wl {

/// Downloads and decodes the picture at `address`: "http://", "https://" or "file:" (a local
/// absolute path). Any other scheme, an error status, a transport failure, a file that is not a
/// regular file, or a picture that DecodePicture refuses is an error. Blocks: worker threads only.
DecodedPicture FetchPicture(const std::string& address, std::chrono::milliseconds timeout,
                            const PictureLimits& limits = {});

/// The "file:///..." address of a local path (a relative one taken from the working directory),
/// percent-encoded where needed.
std::string FileUrlOf(const std::filesystem::path& path);

/// The local path of a "file:" address ("file:///p", "file://localhost/p" or "file:/p"), decoded;
/// nothing for any other address or a path that is not absolute.
std::optional<std::filesystem::path> PathOfFileUrl(const std::string& address);

}  // namespace wl
