#pragma once
#include <string>
#include <vector>

namespace wl::art {

/// `count` distinct display names of made-up online players, the same on every run. Each is
/// 3 to 16 letters, digits or underscores, so it can serve as a stored-preference key.
std::vector<std::string> CandidateNames(int count);

}  // namespace wl::art
