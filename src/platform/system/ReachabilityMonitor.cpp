/*
 * A worker thread stores each answer in an atomic, which readers load without a lock. The mutex
 * guards only the stop flag, and the condition variable cuts the two-second wait short when Stop
 * sets it.
 */
#include "platform/system/ReachabilityMonitor.h"

#include <chrono>

namespace wl {

namespace {
constexpr std::chrono::seconds kCheckInterval{2};
}  // namespace

ReachabilityMonitor::~ReachabilityMonitor() { Stop(); }

void ReachabilityMonitor::Start() {
    if (thread_.joinable()) return;
    reachable_ = check_();
    stopping_ = false;
    thread_ = std::thread([this] { Loop(); });
}

void ReachabilityMonitor::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    // Reset only after the join, so a check that was still running cannot overwrite it.
    reachable_ = true;
}

void ReachabilityMonitor::Loop() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, kCheckInterval, [this] { return stopping_; })) {
        // Released during the check, so Stop can set the flag meanwhile; its join still waits for
        // the check to end.
        lock.unlock();
        reachable_ = check_();
        lock.lock();
    }
}

}  // namespace wl
