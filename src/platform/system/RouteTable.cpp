/*
 * Decides from the text of a route table and a state lookup per interface whether a default route
 * is usable. Each line is parsed and tested first, so the lookup runs only for default routes that
 * are up, and the first live one ends the scan. HasLiveDefaultRoute gets both table and lookup
 * from its caller and opens no file itself. MachineHasLiveDefaultRoute supplies the real ones.
 */
#include "platform/system/RouteTable.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <sstream>

#include "platform/storage/AtomicFile.h"

namespace wl {

namespace {

constexpr unsigned kRouteUp = 0x1;  // RTF_UP

struct Route {
    std::string interfaceName;
    std::string destination;
    unsigned flags = 0;
    std::string mask;
};

// Columns: Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT.
bool ParseRoute(const std::string& line, Route& route) {
    std::istringstream fields(line);
    std::string gateway, refCount, use, metric;
    // The flags column is hexadecimal: "0003" reads as 3, which has the kRouteUp bit. A line with
    // too few columns leaves the stream failed, and the caller skips it.
    fields >> route.interfaceName >> route.destination >> gateway >> std::hex >> route.flags >> std::dec >> refCount >>
        use >> metric >> route.mask;
    return static_cast<bool>(fields);
}

bool IsDefault(const Route& route) {
    return route.destination == "00000000" && route.mask == "00000000" && (route.flags & kRouteUp) != 0;
}

bool IsLive(const std::string& operstate) { return operstate == "up" || operstate == "unknown"; }

std::string ReadOperstate(const std::string& interfaceName) {
    std::string error;
    // A state that cannot be read becomes "", which IsLive rejects. The trailing newline has to go
    // because IsLive compares whole strings.
    std::string state = ReadFileText("/sys/class/net/" + interfaceName + "/operstate", error).value_or("");
    while (!state.empty() && (state.back() == '\n' || state.back() == ' ')) state.pop_back();
    return state;
}

}  // namespace

bool HasLiveDefaultRoute(std::string_view routeTable, const OperstateReader& operstate) {
    std::istringstream lines{std::string(routeTable)};
    std::string line;
    std::getline(lines, line);  // the column header
    while (std::getline(lines, line)) {
        Route route;
        if (ParseRoute(line, route) && IsDefault(route) && IsLive(operstate(route.interfaceName))) return true;
    }
    return false;
}

bool MachineHasLiveDefaultRoute() {
#if defined(__EMSCRIPTEN__)
    // A page sees no route table; the browser's own online flag (readable in workers too) is the
    // nearest answer.
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#endif
    std::string error;
    // An unreadable table counts as an empty one, so the answer is false.
    const std::string table = ReadFileText("/proc/net/route", error).value_or("");
    return HasLiveDefaultRoute(table, ReadOperstate);
}

}  // namespace wl
