/*
 * Shrinks RGBA pictures by averaging blocks of source pixels. Blurred wraps that in a new sprite
 * whose paint callback holds the source picture and does the averaging when pixels are needed.
 */
#include "platform/services/pictures/PictureShrink.h"

#include <algorithm>
#include <memory>

namespace wl {

std::vector<uint8_t> ShrunkPixels(const std::vector<uint8_t>& rgba, int width, int height, int toWidth, int toHeight) {
    std::vector<uint8_t> small(static_cast<size_t>(toWidth * toHeight * 4));
    // Too little source data yields the zero-filled result, fully transparent, at the requested
    // size.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width * height * 4)) return small;
    for (int y = 0; y < toHeight; ++y) {
        // Five rows into two give 0..2 and 2..5, without gaps. When enlarging, the max keeps at
        // least one row per block, so the count below cannot be zero.
        const int y0 = y * height / toHeight, y1 = std::max(y0 + 1, (y + 1) * height / toHeight);
        for (int x = 0; x < toWidth; ++x) {
            const int x0 = x * width / toWidth, x1 = std::max(x0 + 1, (x + 1) * width / toWidth);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c) sum[c] += rgba[static_cast<size_t>((sy * width + sx) * 4 + c)];
            const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 4; ++c)
                small[static_cast<size_t>((y * toWidth + x) * 4 + c)] = static_cast<uint8_t>(sum[c] / count);
        }
    }
    return small;
}

SpriteRef Blurred(const SpriteRef& picture, int width, int height) {
    if (!picture) return nullptr;
    auto blurred = std::make_shared<Sprite>();
    blurred->name = picture->name;
    blurred->source = picture->source;
    blurred->width = width;
    blurred->height = height;
    blurred->paint = [picture, width, height](std::vector<uint8_t>& rgba) {
        rgba = ShrunkPixels(picture->Pixels(), picture->width, picture->height, width, height);
    };
    return blurred;
}

}  // namespace wl
