/*
 * Feeds routing tables in the text layout of Linux's /proc/net/route to HasLiveDefaultRoute,
 * together with a fake lookup of interface states. A route counts in these cases only if its
 * destination and mask are both zero, its flags mark it as up and its interface is in a usable
 * state; one such route is enough.
 */
#include "platform/system/RouteTable.h"

#include <gtest/gtest.h>

#include <map>

namespace wl {
namespace {

constexpr const char* kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

std::string Table(const std::string& rows) { return kHeader + rows; }

struct RouteCase {
    const char* what;
    std::string table;
    std::map<std::string, std::string> operstates;
    bool live;
};

TEST(RouteTable, FindsADefaultRouteOnALiveInterface) {
    // Flags 0003 combine up (1) and gateway (2). The case with 0002 lacks the up bit, so its route
    // must not count.
    const std::string defaultVia = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    // The destination and mask are not zero, so this route leads to one subnet only and does not
    // count even while eth0 is up.
    const std::string subnetOnly = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
    const std::vector<RouteCase> cases = {
        {"default route up", Table(subnetOnly + defaultVia), {{"eth0", "up"}}, true},
        {"tunnel reports unknown",
         Table("wg0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"),
         {{"wg0", "unknown"}},
         true},
        {"interface down", Table(defaultVia), {{"eth0", "down"}}, false},
        {"interface gone", Table(defaultVia), {}, false},
        {"only a subnet route", Table(subnetOnly), {{"eth0", "up"}}, false},
        {"default route not up",
         Table("eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n"),
         {{"eth0", "up"}},
         false},
        {"default destination, host mask",
         Table("eth0\t00000000\t010200C0\t0003\t0\t0\t0\tFFFFFFFF\t0\t0\t0\n"),
         {{"eth0", "up"}},
         false},
        {"second default on a live link",
         Table(defaultVia + "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"),
         {{"eth0", "down"}, {"wlan0", "up"}},
         true},
        {"header only", Table(""), {}, false},
        {"empty", "", {}, false},
        {"truncated row", Table("eth0\t00000000\t010200C0\n"), {{"eth0", "up"}}, false},
    };
    for (const RouteCase& c : cases) {
        const auto operstate = [&c](const std::string& name) {
            const auto it = c.operstates.find(name);
            // An interface missing from the map reads as an empty state, which is how a case says
            // that it is gone.
            return it == c.operstates.end() ? std::string() : it->second;
        };
        EXPECT_EQ(HasLiveDefaultRoute(c.table, operstate), c.live) << c.what;
    }
}

}  // namespace
}  // namespace wl
