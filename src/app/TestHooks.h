#pragma once
#include <cstddef>

namespace wl {

class MainThreadQueue;

// Hooks for the tests of replays, switched on by environment variables; without them they do
// nothing. Both act on recorded and replayed runs alike, as the faults they stand for would.

/// WL_TEST_CRASH_AT_MATCH_FRAME=N: frame N of every match throws an exception nothing catches,
/// as a fault in the game would.
void CrashTestHook(size_t matchFrame);

/// WL_TEST_FRAME_JITTER=1: fixed frames get the uneven lengths of a window's (between about 12
/// and 22 ms, the same run after run), so headless tests can record window-like matches.
float FrameJitterTestHook(float seconds, long frame);

/// WL_TEST_NEWEST_ANSWER_FIRST=N: no service answer runs before the driver's frame N; from then
/// on a frame runs only the newest of the answers waiting and leaves the others to the next frames,
/// as a page whose workers answer between its animation frames, in another order, would. Before
/// the replay's own plan: a replay runs what its recording ran.
void AnswerOrderTestHook(MainThreadQueue& queue, long frame);

}  // namespace wl
