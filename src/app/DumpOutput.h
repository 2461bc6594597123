#pragma once
#include <string>

namespace wl {

/// Writes a dump followed by a newline to `target`: "-" is standard output, anything else a file
/// (replaced whole, never left half-written). False with `error` set when the file cannot be written.
bool WriteDump(const std::string& target, const std::string& text, std::string& error);

}  // namespace wl
