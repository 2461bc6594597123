#pragma once
#include <cstddef>

namespace wl {

// Hooks for the tests of replays, switched on by environment variables; without them they do
// nothing. Both act on recorded and replayed runs alike, as the faults they stand for would.

/// WL_TEST_CRASH_AT_MATCH_FRAME=N: frame N of every match throws an exception nothing catches,
/// as a fault in the game would.
void CrashTestHook(size_t matchFrame);

/// WL_TEST_FRAME_JITTER=1: fixed frames get the uneven lengths of a window's (between about 12
/// and 22 ms, the same run after run), so headless tests can record window-like matches.
float FrameJitterTestHook(float seconds, long frame);

}  // namespace wl
