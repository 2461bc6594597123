// The work bound of picture decoding: the segment walk that counts a JPEG's scans and checks a
// PNG's chunks is our own code, so it is instrumented here (the decoders behind it are not), and
// every decode must end within its budget whatever the bytes are.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/services/pictures/PictureDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wl;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<int> scans = CountJpegScans(bytes))
        fuzz::Require(*scans >= 0 && static_cast<std::size_t>(*scans) <= size / 4,
                      "every scan takes a marker and a length");
    PictureLimits limits{64 * 1024, 256, 256};
    limits.maxJpegScans = 4;
    limits.decodeBudget = std::chrono::milliseconds(100);
    const auto started = std::chrono::steady_clock::now();
    const DecodedPicture picture = DecodePicture(bytes, "fuzz", limits);
    // Far more than the budget: an unlucky schedule, never a decoder that ignores it.
    fuzz::Require(std::chrono::steady_clock::now() - started < std::chrono::seconds(5), "the decode budget holds");
    const bool jpeg = bytes.starts_with("\xff\xd8\xff");
    const std::optional<int> scans = jpeg ? CountJpegScans(bytes) : std::nullopt;
    if (scans && *scans > limits.maxJpegScans) fuzz::Require(!picture.sprite, "a picture of too many scans is refused");
    fuzz::Require(picture.sprite || !picture.error.empty(), "a refused picture says why");
    return 0;
}
