#pragma once

namespace wl {

/// Builds "boot": for now it only opens the home scene at once.
void BuildBootScene();

}  // namespace wl
