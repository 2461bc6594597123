#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "platform/render/LateFonts.h"

// The page carries DejaVu and the small script fonts in its data; the fonts below lie beside the
// page in fonts/ and are fetched the first time a character needs one (cmake/Web.cmake lists
// both). The font chain runs on the page's main thread only, so no lock guards the states.
namespace wl::late_fonts {

namespace {

using Range = std::pair<uint32_t, uint32_t>;

// `ranges`: the characters the font is fetched for; none: any character that no font before it
// has, once no other font is on its way for it. `emoji`: only for colour emoji.
struct Late {
    const char* name;
    std::array<Range, 12> ranges{};
    bool emoji = false;
};

constexpr std::array<Range, 12> kCjk{Range{0x1100, 0x11FF}, Range{0x2E80, 0x2FDF}, Range{0x3000, 0x9FFF},
                                     Range{0xA960, 0xA97F}, Range{0xAC00, 0xD7FF}, Range{0xF900, 0xFAFF},
                                     Range{0xFE30, 0xFE4F}, Range{0xFF00, 0xFFEF}, Range{0x20000, 0x3FFFF}};

const std::array kLate{
    Late{"NotoSansDevanagari-Regular.ttf", {Range{0x0900, 0x097F}, Range{0xA8E0, 0xA8FF}, Range{0x1CD0, 0x1CFF}}},
    Late{"NotoSansDevanagari-Bold.ttf", {Range{0x0900, 0x097F}, Range{0xA8E0, 0xA8FF}, Range{0x1CD0, 0x1CFF}}},
    Late{"NotoSansBengali-Regular.ttf", {Range{0x0980, 0x09FF}}},
    Late{"NotoSansBengali-Bold.ttf", {Range{0x0980, 0x09FF}}},
    Late{"NotoSansGujarati-Regular.ttf", {Range{0x0A80, 0x0AFF}}},
    Late{"NotoSansGujarati-Bold.ttf", {Range{0x0A80, 0x0AFF}}},
    Late{"NotoSansTelugu-Regular.ttf", {Range{0x0C00, 0x0C7F}}},
    Late{"NotoSansTelugu-Bold.ttf", {Range{0x0C00, 0x0C7F}}},
    Late{"NotoSansKannada-Regular.ttf", {Range{0x0C80, 0x0CFF}}},
    Late{"NotoSansKannada-Bold.ttf", {Range{0x0C80, 0x0CFF}}},
    Late{"NotoSansSinhala-Regular.ttf", {Range{0x0D80, 0x0DFF}, Range{0x111E0, 0x111FF}}},
    Late{"NotoSansSinhala-Bold.ttf", {Range{0x0D80, 0x0DFF}, Range{0x111E0, 0x111FF}}},
    Late{"NotoSansMyanmar-Regular.ttf", {Range{0x1000, 0x109F}, Range{0xA9E0, 0xA9FF}, Range{0xAA60, 0xAA7F}}},
    Late{"NotoSansMyanmar-Bold.ttf", {Range{0x1000, 0x109F}, Range{0xA9E0, 0xA9FF}, Range{0xAA60, 0xAA7F}}},
    Late{"NotoSansEthiopic-Regular.ttf", {Range{0x1200, 0x139F}, Range{0x2D80, 0x2DDF}, Range{0xAB00, 0xAB2F}}},
    Late{"NotoSansEthiopic-Bold.ttf", {Range{0x1200, 0x139F}, Range{0x2D80, 0x2DDF}, Range{0xAB00, 0xAB2F}}},
    Late{"NotoSansCJK-Regular.ttc", kCjk},
    Late{"NotoSansCJK-Bold.ttc", kCjk},
    Late{"NotoSans-Regular.ttf"},
    Late{"NotoSans-Bold.ttf"},
    Late{"NotoSansSymbols-Regular.ttf"},
    Late{"NotoSansSymbols-Bold.ttf"},
    Late{"NotoSansSymbols2-Regular.ttf"},
    Late{"NotoSansMath-Regular.ttf"},
    Late{"NotoColorEmoji.ttf", {}, true},
};

enum class State { Here, Missing, Requested };
std::map<std::string, State> states;

const Late* Find(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto it = std::ranges::find_if(kLate, [&](const Late& late) { return name == late.name; });
    return it == kLate.end() ? nullptr : &*it;
}

bool OnDisk(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

bool FetchedFor(const Late& late, uint32_t codePoint, bool emoji) {
    if (late.emoji) return emoji;
    if (late.ranges[0].second == 0) return !emoji;
    return std::ranges::any_of(
        late.ranges, [&](const Range& r) { return r.second != 0 && codePoint >= r.first && codePoint <= r.second; });
}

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

bool Pending(const std::string& path) {
    if (!Find(path)) return false;
    auto [it, added] = states.try_emplace(path, State::Missing);
    if (added && OnDisk(path)) it->second = State::Here;
    return it->second != State::Here;
}

bool Want(const std::string& path, uint32_t codePoint, bool emoji) {
    const Late* late = Find(path);
    if (!late || !Pending(path) || !FetchedFor(*late, codePoint, emoji)) return false;
    State& state = states[path];
    if (state == State::Missing) {
        state = State::Requested;
        Fetch(path);
    }
    return true;
}

bool Arrived() {
    bool arrived = false;
    for (auto& [path, state] : states) {
        if (state == State::Requested && OnDisk(path)) {
            state = State::Here;
            arrived = true;
        }
    }
    return arrived;
}

}  // namespace wl::late_fonts
