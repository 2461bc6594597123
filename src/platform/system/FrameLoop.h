#pragma once
#include <functional>

namespace wl {

/// Runs `frame` once per frame for as long as it returns true, then `finished` once.
/// On the desktop the frames run back to back (the frame paces itself) and this returns after
/// `finished`. In the browser each frame runs from one of the page's animation frames, so the page
/// stays responsive between them; this call then never returns to its caller, whose stack (and
/// everything the callbacks refer to on it) stays in place for as long as the page lives.
void RunFrameLoop(std::function<bool()> frame, std::function<void()> finished);

}  // namespace wl
