#include "platform/system/FrameClock.h"

#include <thread>

namespace wl {

namespace {
constexpr int kAssumedDisplayFps = 60;  // the first real frame has no predecessor to measure
}

FrameClock::FrameClock(int fixedFps)
    : fixedFps_(fixedFps), last_(1.0f / static_cast<float>(fixedFps > 0 ? fixedFps : kAssumedDisplayFps)) {}

float FrameClock::NextFrameSeconds() {
    if (fixedFps_ > 0) return last_;
    const Clock::time_point now = Clock::now();
    if (started_) last_ = std::chrono::duration<float>(now - frameStart_).count();
    frameStart_ = now;
    started_ = true;
    return last_;
}

void FrameClock::Pace(int targetFps) {
#if defined(__EMSCRIPTEN__)
    // The page's animation frames pace the loop; a wait here would hold up the browser.
    (void)targetFps;
    return;
#endif
    if (fixedFps_ > 0 || targetFps <= 0) return;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFps));
    std::this_thread::sleep_until(frameStart_ + frame);
}

}  // namespace wl
