#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace wl {

/// A font fetched on first need: its file's name, the characters it is fetched for (none: any
/// character no font before it has, once no other font is on its way for it), and whether it is
/// fetched for colour emoji only.
struct LateFont {
    std::string name;
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    bool emoji = false;
};

/// Which fonts of the chain a build fetches while the game runs, and how far each has come: asked
/// for once, then there once its file is at the path the chain opens. The fetching itself (the
/// browser's fetch) is handed in, so the bookkeeping is the same wherever it runs. Used from the
/// thread that draws only.
class LateFontBook {
public:
    /// Starts fetching the font whose file belongs at `path`; the file is written there when it has
    /// arrived. A failed fetch leaves it missing and is not tried again.
    using Fetch = std::function<void(const std::string& path)>;

    LateFontBook(std::vector<LateFont> fonts, Fetch fetch);

    /// Whether `path` is a late font that has not arrived (yet).
    bool Pending(const std::string& path);
    /// Starts fetching `path` (once) when it is the font for `codePoint`, the cluster's first
    /// visible character (`emoji`: the cluster asks for colour emoji). True when this font was
    /// asked for, so the caller asks for no other font for the same cluster.
    bool Want(const std::string& path, uint32_t codePoint, bool emoji);
    /// Whether a font asked for has arrived since the last call (texts drawn without it are to be
    /// laid out again).
    bool Arrived();

private:
    enum class State { Here, Missing, Requested };
    const LateFont* Find(const std::string& path) const;

    std::vector<LateFont> fonts_;
    Fetch fetch_;
    std::map<std::string, State> states_;
};

/// The fonts the browser page carries beside it in fonts/ rather than in its data: the larger
/// script fonts, the Noto symbol fonts, CJK and colour emoji (cmake/Web.cmake copies the same files).
std::vector<LateFont> BrowserLateFonts();

}  // namespace wl
