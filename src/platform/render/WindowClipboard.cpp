/*
 * Passes the text to SDL, whose zero means success, and logs SDL's own error otherwise.
 */
#include "platform/render/WindowClipboard.h"

#include <SDL.h>

#include "platform/core/Debug.h"

namespace wl {

bool SetWindowClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    Debug::LogWarning(std::string("cannot set the clipboard: ") + SDL_GetError());
    return false;
}

}  // namespace wl
