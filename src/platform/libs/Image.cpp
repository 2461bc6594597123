// SDL_image, loaded at the first picture decoded or saved.
#include <SDL_image.h>

#include "platform/libs/OnFirstUse.h"

namespace {
// Built at the first call, then shared by the three forwards below.
wl::LibraryOnFirstUse& Image() {
    static wl::LibraryOnFirstUse library("libSDL2_image-2.0.so.0");
    return library;
}
}  // namespace

// IMG_Init's 0 means no format was initialised. SDL_SetError returns -1, so saving reports failure
// and message together; loading needs the comma to return null.
WL_FORWARD(Image, int, IMG_Init, (int flags), (flags), 0)
WL_FORWARD(Image, SDL_Surface*, IMG_LoadTyped_RW, (SDL_RWops * source, int freeSource, const char* type),
           (source, freeSource, type), (SDL_SetError("SDL_image is not available"), nullptr))
WL_FORWARD(Image, int, IMG_SavePNG, (SDL_Surface * surface, const char* file), (surface, file),
           SDL_SetError("SDL_image is not available"))
