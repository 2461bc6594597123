#pragma once

namespace wl {

/// Adds the front end's values to the scene dump: "Loader.fill", "HomeManager.noNt" and
/// "prepareMAnager.isStop" (each null while its screen is not loaded).
void RegisterFrontendGlobals();

}  // namespace wl
