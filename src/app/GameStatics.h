#pragma once

namespace wl {

/// True: the game's process-wide values are tracked for each world the process runs (see
/// ProcessWorld). Calling it also links them in.
bool GameStaticsTracked();

}  // namespace wl
