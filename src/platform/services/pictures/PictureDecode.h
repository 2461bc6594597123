#pragma once
#include <chrono>
#include <cstddef>
#include <optional>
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
    // Work, not only size: a progressive JPEG decodes its whole frame once per scan, so a small
    // file of many empty scans would take minutes. Real encoders write about ten.
    int maxJpegScans = 100;
    // Whatever else makes a decoder slow, it stops reading once this is spent (and fails).
    std::chrono::milliseconds decodeBudget{3000};
};

/// A decoded picture, or the reason there is none.
struct DecodedPicture {
    SpriteRef sprite;   // null on failure
    std::string error;  // empty on success
};

/// Decodes PNG or JPEG bytes into a sprite named `name`; any other format, a broken file or one
/// beyond the limits is an error. Safe on worker threads.
DecodedPicture DecodePicture(std::string_view bytes, const std::string& name, const PictureLimits& limits);

/// Ends every decode under way at once (each fails as cancelled): quitting waits for none.
/// Decodes asked for afterwards fail as cancelled too, until AllowPictureDecodes.
void CancelPictureDecodes();
/// Lets decodes run again after CancelPictureDecodes (a new run in the same process).
void AllowPictureDecodes();
/// False between CancelPictureDecodes and AllowPictureDecodes: a download then fails at once.
bool PictureDecodesAllowed();

/// How many scans a JPEG holds (start-of-scan markers outside segment data and entropy-coded
/// data), or nullopt when its segments do not fit the bytes. Exposed for the fuzz target.
std::optional<int> CountJpegScans(std::string_view bytes);

}  // namespace wl
