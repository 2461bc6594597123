#pragma once
#include <string>
#include <string_view>

namespace wl {

/// True for the addresses the game may hand to the system: "http://", "https://" and "market://"
/// (the scheme in any letter case, as schemes are case-insensitive) followed by at least one
/// character, with no spaces or control characters anywhere. Everything else ("file:",
/// "javascript:", bare text) is refused.
bool IsOpenableUrl(std::string_view url);

/// What a desktop opens for an accepted address: a store link ("market://details?id=X"), which
/// only a phone's store app understands, becomes the store's web page for the same app; web
/// addresses stay as they are.
std::string DesktopAddress(std::string_view url);

}  // namespace wl
