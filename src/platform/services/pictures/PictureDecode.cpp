#include "platform/services/pictures/PictureDecode.h"

#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

namespace wl {

namespace {

enum class PictureFormat { Png, Jpeg };

struct PictureSize {
    int width = 0;
    int height = 0;
};

uint32_t BigEndian(std::string_view bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::optional<PictureFormat> FormatOf(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return PictureFormat::Png;
    if (bytes.starts_with("\xff\xd8\xff")) return PictureFormat::Jpeg;
    return std::nullopt;
}

// Every chunk, up to IEND, must lie inside the bytes. The decoder does not stop at the end of
// the bytes: given a chunk that runs past it, it goes on reading stale data and never finishes.
bool PngChunksFit(std::string_view bytes) {
    constexpr size_t kChunkFrame = 12;  // length (4), type (4), CRC (4)
    for (size_t at = 8; at + kChunkFrame <= bytes.size();) {
        const size_t length = BigEndian(bytes, at, 4);
        if (length > bytes.size() - at - kChunkFrame) return false;
        if (bytes.substr(at + 4, 4) == "IEND") return true;
        at += kChunkFrame + length;
    }
    return false;  // cut off before IEND
}

// The IHDR chunk always comes first: signature (8), length (4), "IHDR" (4), width (4), height (4).
std::optional<PictureSize> PngSize(std::string_view bytes) {
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR" || !PngChunksFit(bytes)) return std::nullopt;
    const uint32_t width = BigEndian(bytes, 16, 4);
    const uint32_t height = BigEndian(bytes, 20, 4);
    if (width > INT32_MAX || height > INT32_MAX) return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

bool IsStartOfFrame(unsigned char marker) {
    // SOF0..SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments up to the frame header, which carries the size.
std::optional<PictureSize> JpegSize(std::string_view bytes) {
    size_t at = 2;  // past the start-of-image marker
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // segments without a length
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // image data before any frame header
        const size_t length = BigEndian(bytes, at + 2, 2);
        if (length < 2) return std::nullopt;
        if (IsStartOfFrame(marker)) {
            if (at + 9 > bytes.size()) return std::nullopt;
            return PictureSize{static_cast<int>(BigEndian(bytes, at + 7, 2)),
                               static_cast<int>(BigEndian(bytes, at + 5, 2))};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

void InitDecodersOnce() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

DecodedPicture Failed(std::string error) { return {nullptr, std::move(error)}; }

DecodedPicture ToSprite(SDL_Surface* decoded, const std::string& name) {
    const Surface rgba(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    if (!rgba) return Failed(std::string("cannot convert the picture: ") + SDL_GetError());
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = rgba->w;
    sprite->height = rgba->h;
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    sprite->rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(sprite->rgba.data() + rowBytes * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(rgba->pitch) * y, rowBytes);
    }
    return {std::move(sprite), ""};
}

}  // namespace

DecodedPicture DecodePicture(std::string_view bytes, const std::string& name, const PictureLimits& limits) {
    if (bytes.size() > limits.maxBytes)
        return Failed("picture larger than " + std::to_string(limits.maxBytes) + " bytes");
    const auto format = FormatOf(bytes);
    if (!format) return Failed("not a PNG or JPEG picture");
    const auto size = *format == PictureFormat::Png ? PngSize(bytes) : JpegSize(bytes);
    if (!size || size->width <= 0 || size->height <= 0) return Failed("broken picture header");
    if (size->width > limits.maxWidth || size->height > limits.maxHeight)
        return Failed("picture of " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                      " pixels is larger than " + std::to_string(limits.maxWidth) + " x " +
                      std::to_string(limits.maxHeight));
    InitDecodersOnce();
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const Surface decoded(IMG_LoadTyped_RW(source, 1, *format == PictureFormat::Png ? "PNG" : "JPG"), &SDL_FreeSurface);
    if (!decoded) return Failed(std::string("cannot decode the picture: ") + IMG_GetError());
    // The header said one size; a decoder that made another was given a file it misread.
    if (decoded->w != size->width || decoded->h != size->height) return Failed("broken picture header");
    return ToSprite(decoded.get(), name);
}

}  // namespace wl
