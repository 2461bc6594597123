#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace wl {

/// Work finished on another thread comes back to the game through this queue; the frame loop
/// drains it at the start of every frame, so continuations run on the main thread only.
///
/// Every answer carries a ticket: the number of the job it answers, taken on the main thread when
/// the job was started (its order among the jobs started there, which a replay repeats exactly,
/// however the workers' answers race each other). A replay records which tickets each frame ran
/// and hands each frame exactly those. Ticket 0: an answer whose job no ticket was taken for (a
/// thread of a service's own, or a job started before the tickets were restarted).
class MainThreadQueue {
public:
    MainThreadQueue();

    /// Thread-safe: may be called from any thread. The answer takes the ticket of the job being
    /// done on this thread, or (on the main thread) a new one.
    void Post(std::function<void()> work);
    /// `label` names where the work comes from (a compiler's type name): with the environment's
    /// WL_TRACE_ANSWERS set, every drain lists on stderr what it takes and what waits, by label
    /// and ticket, so a replay that parts can be laid beside what its recording took at that frame.
    void Post(std::function<void()> work, const char* label);

    /// Thread-safe. The ticket for a job started now: on the main thread a new one; on a thread
    /// doing a job's work (inside a JobScope), that job's; elsewhere 0.
    uint64_t TakeTicket();
    /// Main thread only: tickets taken from now on count from 1 again; answers to the jobs started
    /// before count as ticket 0 (a recording and its replay restart them at the same point).
    void RestartTickets();

    /// While one lives, the thread does the work of the job with this ticket: what it posts (or
    /// starts) for `queue` answers under that ticket.
    class JobScope {
    public:
        JobScope(const MainThreadQueue* queue, uint64_t ticket);
        ~JobScope();
        JobScope(const JobScope&) = delete;
        JobScope& operator=(const JobScope&) = delete;

    private:
        const MainThreadQueue* queue_;
        uint64_t ticket_;
    };

    /// Main thread only: runs everything posted so far, in order, or exactly the answers planned
    /// for this drain.
    void Drain();
    bool Empty() const;
    /// Work posted and not run yet.
    size_t Size() const;

    /// Drains so far, and the tickets of the answers the last one ran, in the order they ran.
    uint64_t drains() const { return drains_; }
    const std::vector<uint64_t>& lastDrained() const { return lastDrained_; }
    /// The tickets of the answers waiting, in the order they were posted.
    std::vector<uint64_t> QueuedTickets() const;
    /// The next drain runs exactly these answers, in this order (for each ticket the first one
    /// queued under it), and leaves every other one queued; those not queued are passed over.
    void PlanNextDrain(std::vector<uint64_t> tickets);
    /// Waits up to `limit` until an answer under each of `tickets` is queued; whether they are.
    bool WaitUntilQueued(const std::vector<uint64_t>& tickets, std::chrono::milliseconds limit) const;

private:
    struct Item {
        std::function<void()> work;
        const char* label;
        uint64_t ticket;
    };
    uint64_t Relative(uint64_t ticket) const { return ticket > base_ ? ticket - base_ : 0; }
    std::vector<size_t> Planned(const std::vector<uint64_t>& tickets) const;
    std::vector<Item> TakePlanned(const std::vector<uint64_t>& tickets);
    void Trace(const std::vector<size_t>& taking) const;

    mutable std::mutex mutex_;
    mutable std::condition_variable posted_;
    std::vector<Item> pending_;
    // Mirror pending_.size() and whether a plan waits, written under mutex_: a drain with nothing
    // to do (most frames) reads them without taking the lock. What a worker posts meanwhile waits
    // for the next drain, as it would had it come a moment later.
    std::atomic<size_t> queued_{0};
    std::atomic<bool> planned_{false};
    std::atomic<std::thread::id> owner_;  // the main thread
    std::atomic<uint64_t> issued_{0};     // tickets taken on the main thread so far
    uint64_t base_ = 0;                   // tickets up to this one were taken before the restart
    uint64_t drains_ = 0;
    std::vector<uint64_t> lastDrained_;
    std::optional<std::vector<uint64_t>> plan_;
};

/// Runs work on a background thread. The process-wide pool joins its threads at exit.
void RunInBackground(std::function<void()> work);

}  // namespace wl
