/*
 * Keeps the latest text, then hands it to the toast bridge.
 */
#include "frontend/ToastMessage.h"

#include "platform/system/Toast.h"

namespace wl {

void ToastMessage::showToastOnUiThread(const std::string& text) {
    toastString = text;
    Toast::Show(toastString);
}

}  // namespace wl
