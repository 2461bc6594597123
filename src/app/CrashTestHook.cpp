/*
 * Throws at the match frame whose number the environment names.
 */
#include "app/CrashTestHook.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace wl {

void CrashTestHook(size_t matchFrame) {
    // Read once per process: later changes to the environment go unnoticed.
    static const char* const at = std::getenv("WL_TEST_CRASH_AT_MATCH_FRAME");
    if (!at || std::strtoull(at, nullptr, 10) != matchFrame) return;
    throw std::runtime_error("crash test hook at match frame " + std::to_string(matchFrame));
}

}  // namespace wl
