/*
 * Changes how a run behaves for tests when environment variables are set. Each hook reads its
 * variable once, on its first call, so setting it later in the process has no effect.
 */
#include "app/TestHooks.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/MainThread.h"

namespace wl {

void CrashTestHook(size_t matchFrame) {
    static const char* const at = std::getenv("WL_TEST_CRASH_AT_MATCH_FRAME");
    if (!at || std::strtoull(at, nullptr, 10) != matchFrame) return;
    throw std::runtime_error("crash test hook at match frame " + std::to_string(matchFrame));
}

float FrameJitterTestHook(float seconds, long frame) {
    static const bool on = std::getenv("WL_TEST_FRAME_JITTER") != nullptr;
    if (!on) return seconds;
    // A hash of the frame number picks the length, in whole tenths of a millisecond as a window's.
    const uint32_t h = static_cast<uint32_t>(frame) * 2654435761u;
    // The remainder is 0 to 99, so lengths run from 0.0120 to 0.0219 seconds. Frame 0 hashes to 0
    // and gets 0.0120.
    return static_cast<float>((120 + (h >> 16) % 100) / 1e4);
}

void AnswerOrderTestHook(MainThreadQueue& queue, long frame) {
    static const char* const from = std::getenv("WL_TEST_NEWEST_ANSWER_FIRST");
    if (!from) return;
    const std::vector<uint64_t> waiting = queue.QueuedTickets();
    if (frame < std::atol(from))
        queue.PlanNextDrain({});
    else if (!waiting.empty())
        queue.PlanNextDrain({waiting.back()});
}

}  // namespace wl
