#pragma once
#include <string>

namespace wl {

/// Writes a dump followed by a newline to `target`: "-" is standard output; a character device
/// or a FIFO is written into as it is; a regular file (or a new path) is replaced whole, never left
/// half-written; a symbolic link is followed to the file it names. False with `error` set when the
/// dump cannot be written (standard output included).
bool WriteDump(const std::string& target, const std::string& text, std::string& error);

}  // namespace wl
