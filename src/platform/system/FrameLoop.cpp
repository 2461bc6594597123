/*
 * Runs the frames in a blocking loop on the caller's thread.
 */
#include "platform/system/FrameLoop.h"

namespace wl {

void RunFrameLoop(std::function<bool()> frame, std::function<void()> finished) {
    while (frame()) {
    }
    finished();
}

}  // namespace wl
