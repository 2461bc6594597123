#pragma once
#include <cstddef>

namespace wl {

/// For the tests of crash reports: with WL_TEST_CRASH_AT_MATCH_FRAME=N in the environment, frame
/// N of every match (recorded or replayed) throws an exception nothing catches, as a fault in the
/// game would. Without the variable it does nothing.
void CrashTestHook(size_t matchFrame);

}  // namespace wl
