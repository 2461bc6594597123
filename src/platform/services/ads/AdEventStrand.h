#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/core/MainThread.h"

namespace wl {

/// The thread on which an ad network delivers its events, one after another in the order they
/// were posted (as the real networks do on a thread of their own). Stop() joins the thread;
/// events posted after it are dropped, so nothing runs once the owner is gone.
class AdEventStrand {
public:
    /// Events posted answer to `tickets`' job tickets (none: untracked).
    explicit AdEventStrand(MainThreadQueue* tickets = nullptr);
    ~AdEventStrand();
    AdEventStrand(const AdEventStrand&) = delete;
    AdEventStrand& operator=(const AdEventStrand&) = delete;

    /// Thread-safe. An exception thrown by `event` is logged, never passed on.
    void Post(std::function<void()> event);
    /// Events posted and not yet delivered (the headless driver waits for zero).
    int Pending() const;
    /// Delivers what is queued, then ends the thread.
    void Stop();

private:
    void Loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    struct Event {
        std::function<void()> run;
        uint64_t ticket;
    };
    MainThreadQueue* const tickets_;
    std::deque<Event> events_;
    int delivering_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace wl
