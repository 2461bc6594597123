#include "platform/system/BrowserPage.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <map>

namespace wl {

namespace {
std::map<std::string, std::function<std::string()>>& Readers() {
    static std::map<std::string, std::function<std::string()>> readers;
    return readers;
}
}  // namespace

void OpenInBrowser(const std::string& url) {
    // Called in the frame that handles the tap, within its user activation, so no pop-up blocker
    // steps in; noopener gives the opened page no handle on the game's.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
}

void ExposeToPage(const std::string& name, std::function<std::string()> reader) {
    if (reader)
        Readers()[name] = std::move(reader);
    else
        Readers().erase(name);
}

}  // namespace wl

/// The page's read of an exposed value: a malloc'd text the caller frees, or null for an unknown
/// name. Runs between frames on the page's thread, so it sees a whole frame.
extern "C" EMSCRIPTEN_KEEPALIVE char* wl_page_read(const char* name) {
    const auto& readers = wl::Readers();
    const auto it = readers.find(name ? name : "");
    if (it == readers.end()) return nullptr;
    const std::string text = it->second();
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}
