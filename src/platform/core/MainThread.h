#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace wl {

/// Work finished on another thread comes back to the game through this queue; the frame loop
/// drains it at the start of every frame, so continuations run on the main thread only.
class MainThreadQueue {
public:
    /// Thread-safe: may be called from any thread.
    void Post(std::function<void()> work);
    /// Main thread only: runs everything posted so far, in order.
    void Drain();
    bool Empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

/// Runs work on a background thread. The process-wide pool joins its threads at exit.
void RunInBackground(std::function<void()> work);

}  // namespace wl
