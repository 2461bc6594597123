/*
 * Formats a time point as UTC text through one shared calendar split; only the ISO form adds
 * milliseconds, taken from the time point itself.
 */
#include "platform/services/UtcTimeText.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace wl {

namespace {

std::tm UtcParts(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    // The reentrant call fills our own struct, so threads formatting at once share no buffer.
    gmtime_r(&seconds, &parts);
    return parts;
}

}  // namespace

std::string IsoUtcText(std::chrono::system_clock::time_point time) {
    const std::tm t = UtcParts(time);
    // The calendar parts stop at whole seconds. 1714566605123 ms since the epoch leaves 123,
    // printed as ".123".
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
    std::array<char, 96> text{};  // roomy: the compiler cannot bound the fields
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, static_cast<int>(millis));
    return text.data();
}

std::string CompactUtcText(std::chrono::system_clock::time_point time) {
    const std::tm t = UtcParts(time);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &t);
    return text.data();
}

}  // namespace wl
