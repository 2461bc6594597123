#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace wl {

/// Reads an interface's operational state ("up", "down", "unknown", ...).
using OperstateReader = std::function<std::string(const std::string& interfaceName)>;

/// True when the IPv4 route table (the text of /proc/net/route) holds a default route that is up
/// on an interface reported "up" (or "unknown", which tunnels and point-to-point links report
/// while they carry traffic).
bool HasLiveDefaultRoute(std::string_view routeTable, const OperstateReader& operstate);

/// The machine's own answer from /proc/net/route and /sys/class/net; never contacts any host.
bool MachineHasLiveDefaultRoute();

}  // namespace wl
