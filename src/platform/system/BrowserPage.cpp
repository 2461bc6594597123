/*
 * Desktop versions of the browser functions: addresses go to xdg-open, and exposed readers are
 * discarded uncalled.
 */
#include "platform/system/BrowserPage.h"

#include "platform/core/Debug.h"
#include "platform/system/ProcessLauncher.h"

namespace wl {

void OpenInBrowser(const std::string& url) {
    std::string error;
    // A failed launch shows only in the log: Application::OpenURL still returns true.
    if (!LaunchDetached({"xdg-open", url}, error)) Debug::LogError("Application.OpenURL: " + error);
}

void ExposeToPage(const std::string&, std::function<std::string()>) {}

}  // namespace wl
