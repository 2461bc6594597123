#pragma once

namespace wl {

/// The sample scene's name; it stays registered under it once the game has its own "boot".
inline constexpr const char* kSampleSceneName = "Sample";

/// A title, a button that counts its clicks and a body that falls onto a trigger area that changes
/// colour: a small scene that shows the window, the input, the physics and the driver all work.
void BuildSampleScene();

}  // namespace wl
