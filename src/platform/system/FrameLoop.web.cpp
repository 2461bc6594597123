#include <emscripten.h>

#include <exception>

#include "platform/core/Debug.h"
#include "platform/system/FrameLoop.h"

namespace wl {

namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<void()> finished;
};

// One animation frame. An exception must not leave a half-run frame repeating for ever: it ends
// the loop like a quit, with the reason in the console.
void RunOneFrame(void* data) {
    auto* loop = static_cast<Loop*>(data);
    bool more = false;
    try {
        more = loop->frame();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("the frame loop stopped: ") + e.what());
    }
    if (more) return;
    emscripten_cancel_main_loop();
    loop->finished();
    delete loop;
}

}  // namespace

void RunFrameLoop(std::function<bool()> frame, std::function<void()> finished) {
    // Frame rate 0: the browser's animation frames drive the loop (and pause it in a hidden tab).
    emscripten_set_main_loop_arg(&RunOneFrame, new Loop{std::move(frame), std::move(finished)}, 0, 1);
}

}  // namespace wl
