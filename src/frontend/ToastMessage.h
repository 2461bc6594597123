#pragma once
#include <string>

#include "platform/core/Engine.h"

namespace wl {

/// Shows short toast messages through the platform's toast bridge (Android's toast on a phone,
/// its stand-in drawn by the desktop window, only recorded headless).
class ToastMessage : public Component {
    WL_COMPONENT(ToastMessage)
public:
    /// The text of the last toast asked for.
    std::string toastString;

    /// Shows `text` as a short toast. The bridge gets its own copy of the text, so two toasts
    /// asked for in quick succession each show their own.
    void showToastOnUiThread(const std::string& text);
};

}  // namespace wl
