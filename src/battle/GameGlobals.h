#pragma once

namespace wl {

/// Registers the process-wide values of the game's components under their names for the scene
/// dump ("GameManager.mystate", "UIManager.winInt", …). Called once at start-up.
void RegisterGameGlobals();

}  // namespace wl
