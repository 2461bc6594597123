#pragma once
#include <string>

namespace wl {

/// Puts UTF-8 text on the system clipboard of the window's display. False (logged) on failure.
bool SetWindowClipboardText(const std::string& text);

}  // namespace wl
