#pragma once
#include <string>

namespace wl {

/// A non-negative number as the custom format "0.##" shows it: at most two decimals, no trailing
/// zeros. As that format does, the double is first taken to 15 significant digits and that decimal
/// text is rounded half away from zero, so 1.005 (stored as 1.00499999…) shows "1.01".
std::string FormatTwoDecimals(double value);

}  // namespace wl
