#pragma once
#include <filesystem>

namespace wl {

/// Where local state lives by default: $XDG_DATA_HOME/woolly-lanes, or
/// ~/.local/share/woolly-lanes when XDG_DATA_HOME is unset, empty or relative (as XDG asks).
std::filesystem::path DefaultDataDirectory();

/// Makes the game's own folder the user's alone: the folder and every folder in it 0700, every
/// file 0600. Folders made by earlier versions took the umask (0755, readable by every local
/// user, with the device id and the sign-in state in them). Links are neither followed nor
/// changed; at most `maxEntries` entries are looked at. A folder already 0700 is left as it is
/// without a walk (the folder is changed last). Returns how many modes were changed.
int MakeDataDirectoryPrivate(const std::filesystem::path& dir, int maxEntries = 10000);

}  // namespace wl
