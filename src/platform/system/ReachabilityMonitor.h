#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/system/RouteTable.h"

namespace wl {

/// Keeps a cached answer to "does this machine have a live default route?", refreshed on its own
/// thread every two seconds, so the main thread reads it without ever waiting.
class ReachabilityMonitor {
public:
    /// `check` answers the question; by default the machine's route table.
    explicit ReachabilityMonitor(std::function<bool()> check = MachineHasLiveDefaultRoute) : check_(std::move(check)) {}
    /// Stops the thread.
    ~ReachabilityMonitor();
    ReachabilityMonitor(const ReachabilityMonitor&) = delete;
    ReachabilityMonitor& operator=(const ReachabilityMonitor&) = delete;

    /// Checks once on the calling thread (so the first frame already sees a real answer; the check
    /// reads two small kernel files), then keeps checking in the background. No-op when running.
    void Start();
    /// Stops checking; Reachable() reads true again.
    void Stop();
    /// The last answer; true while stopped, when only the simulated switch decides.
    bool Reachable() const { return reachable_.load(std::memory_order_relaxed); }

private:
    void Loop();

    const std::function<bool()> check_;
    std::atomic<bool> reachable_{true};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace wl
