#include <emscripten.h>

#include <cstdlib>
#include <cstring>

#include "platform/render/LateFonts.h"

// The page carries DejaVu and the small script fonts in its data; the others lie beside the page
// in fonts/ and are fetched the first time a character needs one (BrowserLateFonts). The font
// chain runs on the page's main thread only.
namespace wl::late_fonts {

namespace {

// Fetches fonts/NAME beside the page into the file system at `path` (a copy the script frees).
// A file larger than any font of the page is refused; a failure is logged and the script keeps
// its missing-glyph boxes.
void Fetch(const std::string& path) {
    MAIN_THREAD_ASYNC_EM_ASM(
        {
            var path = UTF8ToString($0);
            _free($0);
            var name = path.substring(path.lastIndexOf('/') + 1);
            var limit = 48 << 20;
            fetch('fonts/' + name)
                .then(function(response) {
                    if (!response.ok) throw new Error('HTTP ' + response.status);
                    return response.arrayBuffer();
                })
                .then(function(bytes) {
                    if (bytes.byteLength > limit) throw new Error('larger than ' + limit + ' bytes');
                    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
                    FS.writeFile(path + '.part', new Uint8Array(bytes));
                    FS.rename(path + '.part', path);
                })
                .catch(function(error) { console.error('the font ' + name + ' could not be fetched: ' + error); });
        },
        strdup(path.c_str()));
}

}  // namespace

LateFontBook* Book() {
    static LateFontBook book(BrowserLateFonts(), Fetch);
    return &book;
}

}  // namespace wl::late_fonts
