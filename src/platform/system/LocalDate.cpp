#include "platform/system/LocalDate.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/system/WallClock.h"

namespace wl {

std::string LocalDate::TodayText() {
    // The game's clock, not the machine's: a headless run gets the same date whenever it runs.
    const std::time_t now = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[48];
    std::snprintf(text, sizeof text, "%04d%02d%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
    return text;
}

std::string LocalDate::AbbreviatedMonthName(int month) {
    static constexpr std::array<const char*, 12> kNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return month >= 1 && month <= 12 ? kNames[static_cast<size_t>(month - 1)] : "";
}

}  // namespace wl
