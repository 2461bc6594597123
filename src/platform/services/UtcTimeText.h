#pragma once
#include <chrono>
#include <string>

namespace wl {

/// "2024-05-01T12:30:05.123Z": sortable and unambiguous across time zones.
std::string IsoUtcText(std::chrono::system_clock::time_point time);

/// "20240501T123005Z": the same instant in a form safe for file names.
std::string CompactUtcText(std::chrono::system_clock::time_point time);

}  // namespace wl
