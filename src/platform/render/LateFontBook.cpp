/*
 * Keeps track of fonts fetched while the game runs and decides which of them a character needs.
 * Pending enters a path in the state map on first sight, Want moves it from missing to requested
 * and starts the fetch, and Arrived, which has to be polled, moves it to here once the file
 * exists. Fonts are matched by file name, while states are kept by full path.
 */
#include "platform/render/LateFontBook.h"

#include <sys/stat.h>

#include <algorithm>

namespace wl {

namespace {

using Range = std::pair<uint32_t, uint32_t>;

bool OnDisk(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// An emoji font answers to the emoji flag alone, a font with ranges to the code point alone, and
// one without ranges to whatever is not emoji.
bool FetchedFor(const LateFont& late, uint32_t codePoint, bool emoji) {
    if (late.emoji) return emoji;
    if (late.ranges.empty()) return !emoji;
    return std::ranges::any_of(late.ranges,
                               [&](const Range& r) { return codePoint >= r.first && codePoint <= r.second; });
}

}  // namespace

LateFontBook::LateFontBook(std::vector<LateFont> fonts, Fetch fetch)
    : fonts_(std::move(fonts)), fetch_(std::move(fetch)) {}

const LateFont* LateFontBook::Find(const std::string& path) const {
    const auto slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto it = std::ranges::find_if(fonts_, [&](const LateFont& late) { return name == late.name; });
    // The pointer leads into fonts_, which must not change after construction while callers hold
    // it.
    return it == fonts_.end() ? nullptr : &*it;
}

bool LateFontBook::Pending(const std::string& path) {
    if (!Find(path)) return false;
    // The disk is checked here only when the path is new; later calls go by the stored state.
    auto [it, added] = states_.try_emplace(path, State::Missing);
    if (added && OnDisk(path)) it->second = State::Here;
    return it->second != State::Here;
}

bool LateFontBook::Want(const std::string& path, uint32_t codePoint, bool emoji) {
    const LateFont* late = Find(path);
    if (!late || !Pending(path) || !FetchedFor(*late, codePoint, emoji)) return false;
    State& state = states_[path];
    // A font already requested skips the fetch but still returns true, so the caller goes on
    // waiting for it. The state is set before the call, so a repeated Want cannot start a second
    // fetch.
    if (state == State::Missing) {
        state = State::Requested;
        if (fetch_) fetch_(path);
    }
    return true;
}

bool LateFontBook::Arrived() {
    bool arrived = false;
    for (auto& [path, state] : states_) {
        // Leaving Requested makes each arrival count once.
        if (state == State::Requested && OnDisk(path)) {
            state = State::Here;
            arrived = true;
        }
    }
    return arrived;
}

std::vector<LateFont> BrowserLateFonts() {
    const std::vector<Range> cjk{{0x1100, 0x11FF}, {0x2E80, 0x2FDF}, {0x3000, 0x9FFF},
                                 {0xA960, 0xA97F}, {0xAC00, 0xD7FF}, {0xF900, 0xFAFF},
                                 {0xFE30, 0xFE4F}, {0xFF00, 0xFFEF}, {0x20000, 0x3FFFF}};
    // Each script's regular and bold file, fetched for the same characters.
    const std::pair<const char*, std::vector<Range>> scripts[] = {
        {"Devanagari", {{0x0900, 0x097F}, {0xA8E0, 0xA8FF}, {0x1CD0, 0x1CFF}}},
        {"Bengali", {{0x0980, 0x09FF}}},
        {"Gujarati", {{0x0A80, 0x0AFF}}},
        {"Telugu", {{0x0C00, 0x0C7F}}},
        {"Kannada", {{0x0C80, 0x0CFF}}},
        {"Sinhala", {{0x0D80, 0x0DFF}, {0x111E0, 0x111FF}}},
        {"Myanmar", {{0x1000, 0x109F}, {0xA9E0, 0xA9FF}, {0xAA60, 0xAA7F}}},
        {"Ethiopic", {{0x1200, 0x139F}, {0x2D80, 0x2DDF}, {0xAB00, 0xAB2F}}},
    };
    std::vector<LateFont> fonts;
    // Eight scripts in two weights give sixteen entries, such as NotoSansDevanagari-Regular.ttf.
    for (const auto& [script, ranges] : scripts)
        for (const char* weight : {"-Regular.ttf", "-Bold.ttf"})
            fonts.push_back({std::string("NotoSans") + script + weight, ranges});
    fonts.push_back({"NotoSansCJK-Regular.ttc", cjk});
    fonts.push_back({"NotoSansCJK-Bold.ttc", cjk});
    for (const char* name : {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "NotoSansSymbols-Regular.ttf",
                             "NotoSansSymbols-Bold.ttf", "NotoSansSymbols2-Regular.ttf", "NotoSansMath-Regular.ttf"})
        fonts.push_back({name, {}});
    fonts.push_back({"NotoColorEmoji.ttf", {}, true});
    return fonts;
}

}  // namespace wl
