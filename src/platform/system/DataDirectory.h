#pragma once
#include <filesystem>

namespace wl {

/// Where local state lives by default: $XDG_DATA_HOME/woolly-lanes, or
/// ~/.local/share/woolly-lanes when XDG_DATA_HOME is unset, empty or relative (as XDG asks).
std::filesystem::path DefaultDataDirectory();

}  // namespace wl
