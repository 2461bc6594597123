#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace wl::test {

/// Writes a table case's inputs on one line, so every case gets a distinct, readable test name.
inline void WriteCaseName(std::ostream& os, const std::vector<std::string>& args, const std::string& script) {
    for (const std::string& arg : args) os << arg << " ";
    for (const char c : script) os << (c == '\n' ? std::string("; ") : std::string(1, c));
}

}  // namespace wl::test
