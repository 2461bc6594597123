#pragma once

namespace wl {

/// The match scene's name.
inline constexpr const char* kMainSceneName = "Main";

/// Builds the match scene "Main": the field with its five lanes, both sides, the HUD and the
/// match screens.
void BuildMainScene();

}  // namespace wl
