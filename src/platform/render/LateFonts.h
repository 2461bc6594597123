#pragma once
#include <cstdint>
#include <string>

namespace wl {

/// Fonts that a build does not carry in its files but fetches while the game runs: the browser
/// page fetches its large fonts (CJK, colour emoji, the bigger scripts) the first time a
/// character needs one, so its first download stays small. On the desktop every font is on disk
/// and none is late.
namespace late_fonts {

/// Whether `path` is a font fetched on first need that has not arrived (yet).
bool Pending(const std::string& path);
/// Starts fetching `path` (once) when it is the font for `codePoint`, the cluster's first visible
/// character (`emoji`: the cluster asks for colour emoji). True when this font was asked for, so
/// the caller asks for no other font for the same cluster.
bool Want(const std::string& path, uint32_t codePoint, bool emoji);
/// Whether a font asked for has arrived since the last call (texts drawn without it are to be
/// laid out again).
bool Arrived();

}  // namespace late_fonts
}  // namespace wl
