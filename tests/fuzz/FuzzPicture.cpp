// Downloaded pictures: any bytes give a sprite within the limits or an error, never a crash. The
// limits are small here so that every input decodes quickly.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/services/pictures/PictureDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wl;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const PictureLimits limits{64 * 1024, 64, 64};
    const DecodedPicture picture = DecodePicture(bytes, "fuzz", limits);
    if (!picture.sprite) {
        fuzz::Require(!picture.error.empty(), "a refused picture says why");
        return 0;
    }
    const Sprite& sprite = *picture.sprite;
    fuzz::Require(sprite.width > 0 && sprite.width <= limits.maxWidth, "the width is within the limit");
    fuzz::Require(sprite.height > 0 && sprite.height <= limits.maxHeight, "the height is within the limit");
    fuzz::Require(sprite.rgba.size() == static_cast<std::size_t>(sprite.width) * sprite.height * 4,
                  "the pixels fill the sprite exactly");
    return 0;
}
