// SDL_ttf, loaded when a window first draws text (a headless run never does).
#include <SDL_ttf.h>

#include "platform/libs/OnFirstUse.h"

namespace {
wl::LibraryOnFirstUse& Ttf() {
    // Built on the first call, so every forward below shares one handle and one load attempt;
    // building it only stores the name, and the library opens in Find.
    static wl::LibraryOnFirstUse library("libSDL2_ttf-2.0.so.0");
    return library;
}
}  // namespace

// SDL_SetError returns -1, so a missing library fails like TTF_Init itself and leaves a message
// for SDL_GetError.
WL_FORWARD(Ttf, int, TTF_Init, (void), (), SDL_SetError("SDL_ttf is not available"))
WL_FORWARD(Ttf, void, TTF_Quit, (void), (), void())
WL_FORWARD(Ttf, int, TTF_WasInit, (void), (), 0)
WL_FORWARD(Ttf, TTF_Font*, TTF_OpenFont, (const char* file, int size), (file, size), nullptr)
WL_FORWARD(Ttf, void, TTF_CloseFont, (TTF_Font * font), (font), void())
WL_FORWARD(Ttf, int, TTF_SetFontSize, (TTF_Font * font, int size), (font, size), -1)
WL_FORWARD(Ttf, void, TTF_SetFontWrappedAlign, (TTF_Font * font, int align), (font, align), void())
WL_FORWARD(Ttf, SDL_Surface*, TTF_RenderUTF8_Blended_Wrapped,
           (TTF_Font * font, const char* text, SDL_Color colour, Uint32 wrapLength), (font, text, colour, wrapLength),
           nullptr)
