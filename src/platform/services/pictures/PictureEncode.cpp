#include "platform/services/pictures/PictureEncode.h"

#include <SDL_image.h>
#include <unistd.h>

#include <memory>

#include "platform/storage/AtomicFile.h"

namespace wl {

bool WritePicturePng(const Sprite& picture, const std::filesystem::path& file, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4) {
        error = "the picture's pixels do not match its size";
        return false;
    }
    // SDL reads the pixels only; the surface never writes through this pointer.
    void* pixels = const_cast<uint8_t*>(picture.rgba.data());
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, picture.width, picture.height, 32, picture.width * 4,
                                           SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    std::filesystem::path temp = file;
    temp += ".tmp";
    // Made afresh for the user alone and not through a link, before the encoder opens it by name.
    const int fd = CreatePrivateFile(temp, error);
    if (fd < 0) return false;
    ::close(fd);
    if (!surface || IMG_SavePNG(surface.get(), temp.c_str()) != 0) {
        error = std::string("cannot write ") + temp.string() + ": " + IMG_GetError();
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace wl
