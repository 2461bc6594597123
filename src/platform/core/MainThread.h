#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace wl {

/// Work finished on another thread comes back to the game through this queue; the frame loop
/// drains it at the start of every frame, so continuations run on the main thread only.
class MainThreadQueue {
public:
    /// Thread-safe: may be called from any thread.
    void Post(std::function<void()> work);
    /// `label` names where the work comes from (a compiler's type name): with the environment's
    /// WL_TRACE_ANSWERS set, every drain lists on stderr what it takes and what waits, by label,
    /// so a replay that parts can be laid beside what its recording took at that frame.
    void Post(std::function<void()> work, const char* label);
    /// Main thread only: runs everything posted so far, in order (at most the limit, when one
    /// is set for this drain).
    void Drain();
    bool Empty() const;
    /// Work posted and not run yet.
    size_t Size() const;

    /// How many posted items every drain so far has run: a replay records which frame took them.
    uint64_t drainedTotal() const { return drained_; }
    /// The next drain runs at most `count` items and leaves the rest for later ones (a replay
    /// hands each frame the answers its recording took); nullopt drains everything again.
    void LimitNextDrain(std::optional<size_t> count) { limit_ = count; }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<const char*> labels_;  // beside pending_, one each
    uint64_t drains_ = 0;
    uint64_t drained_ = 0;
    std::optional<size_t> limit_;
};

/// Runs work on a background thread. The process-wide pool joins its threads at exit.
void RunInBackground(std::function<void()> work);

}  // namespace wl
