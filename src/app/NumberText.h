#pragma once
#include <string_view>

namespace wl {

/// A whole decimal number, the whole text and nothing else ("12", "-3"). False otherwise.
bool ParseWhole(std::string_view text, long& out);
/// A finite decimal number ("0.5", "-232", "1e3"). False for anything else, "nan" and "inf" included.
bool ParseFinite(std::string_view text, double& out);

}  // namespace wl
