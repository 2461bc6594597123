#pragma once

namespace wl {

/// The home scene's name.
inline constexpr const char* kHomeSceneName = "HomeScreen";

/// Builds "HomeScreen": for now the title and one button "Guest match".
void BuildHomeScene();

}  // namespace wl
