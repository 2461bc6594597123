/*
 * Carries work between threads: callbacks posted from other threads wait in pending_ until Drain
 * runs them on its own thread, while RunInBackground hands jobs to a small pool of workers. A post
 * carries the ticket of the job or call it came from, so PlanNextDrain can fix which answers the
 * next drain takes and in what order. mutex_ guards pending_ and plan_; the atomics queued_ and
 * planned_ mirror them so that an idle Drain needs no lock.
 */
#include "platform/core/MainThread.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <thread>

namespace wl {

namespace {
// The job whose work this thread is doing, for the queue it answers to.
struct CurrentJob {
    const MainThreadQueue* queue = nullptr;
    uint64_t ticket = 0;
};
thread_local CurrentJob currentJob;
}  // namespace

MainThreadQueue::MainThreadQueue() : owner_(std::this_thread::get_id()) {}

// Keeps the thread's previous job and puts it back on destruction, so scopes may nest; a scope
// must end on the thread that opened it.
MainThreadQueue::JobScope::JobScope(const MainThreadQueue* queue, uint64_t ticket)
    : queue_(currentJob.queue), ticket_(currentJob.ticket) {
    currentJob = {queue, ticket};
}

MainThreadQueue::JobScope::~JobScope() { currentJob = {queue_, ticket_}; }

uint64_t MainThreadQueue::TakeTicket() {
    // The job comes first, so posts made inside it share its ticket even on the owner thread.
    // Outside a job the owner gets a fresh number and other threads get 0.
    if (currentJob.queue == this) return currentJob.ticket;
    if (std::this_thread::get_id() == owner_.load()) return ++issued_;
    return 0;
}

void MainThreadQueue::RestartTickets() {
    std::lock_guard lock(mutex_);
    base_ = issued_.load();
    // Items still queued lose their old numbers, which could otherwise match tickets counted from
    // the new base.
    for (Item& item : pending_) item.ticket = 0;
}

void MainThreadQueue::Post(std::function<void()> work) {
    // Read before the move, which may leave `work` without its target. The name is static storage,
    // so the queue can keep the bare pointer.
    const char* label = work.target_type().name();
    Post(std::move(work), label);
}

void MainThreadQueue::Post(std::function<void()> work, const char* label) {
    const uint64_t ticket = TakeTicket();
    {
        std::lock_guard lock(mutex_);
        pending_.push_back({std::move(work), label, Relative(ticket)});
        queued_.store(pending_.size(), std::memory_order_release);
    }
    posted_.notify_all();
}

// For each ticket, the first queued answer under it not already chosen (pending_.size(): none).
std::vector<size_t> MainThreadQueue::Planned(const std::vector<uint64_t>& tickets) const {
    std::vector<size_t> chosen;
    chosen.reserve(tickets.size());
    std::vector<bool> used(pending_.size());
    for (uint64_t ticket : tickets) {
        size_t i = 0;
        while (i < pending_.size() && (used[i] || pending_[i].ticket != ticket)) ++i;
        if (i < pending_.size()) used[i] = true;
        chosen.push_back(i);
    }
    return chosen;
}

std::vector<MainThreadQueue::Item> MainThreadQueue::TakePlanned(const std::vector<uint64_t>& tickets) {
    const std::vector<size_t> chosen = Planned(tickets);
    // Traced before the items are moved out, while the indices still fit pending_.
    Trace(chosen);
    std::vector<Item> batch;
    std::vector<bool> taken(pending_.size());
    for (size_t i : chosen)
        if (i < pending_.size()) {
            batch.push_back(std::move(pending_[i]));
            taken[i] = true;
        }
    // Closes the gaps in place, so the items left behind keep their order of arrival.
    size_t kept = 0;
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (taken[i]) continue;
        // Never onto itself: a std::function moved onto itself is left empty by some libraries.
        if (kept != i) pending_[kept] = std::move(pending_[i]);
        ++kept;
    }
    pending_.resize(kept);
    queued_.store(kept, std::memory_order_release);
    return batch;
}

// What the drain runs, in the order it runs it, then what waits.
void MainThreadQueue::Trace(const std::vector<size_t>& taking) const {
    static const bool trace = std::getenv("WL_TRACE_ANSWERS") != nullptr;
    if (!trace) return;
    const auto line = [this](const char* what, const Item& item) {
        std::fprintf(stderr, "drain %llu %s ticket %llu %s\n", static_cast<unsigned long long>(drains_), what,
                     static_cast<unsigned long long>(item.ticket), item.label);
    };
    for (size_t i : taking)
        if (i < pending_.size()) line("take", pending_[i]);
    for (size_t i = 0; i < pending_.size(); ++i)
        if (std::find(taking.begin(), taking.end(), i) == taking.end()) line("wait", pending_[i]);
}

void MainThreadQueue::Drain() {
    // The draining thread becomes the owner, the one whose posts outside a job get fresh tickets.
    owner_ = std::this_thread::get_id();
    ++drains_;
    // Nothing queued and no plan: the drain runs nothing and would trace nothing.
    if (queued_.load(std::memory_order_acquire) == 0 && !planned_.load(std::memory_order_acquire)) {
        lastDrained_.clear();
        return;
    }
    std::vector<Item> batch;
    {
        std::lock_guard lock(mutex_);
        if (plan_) {
            // Only planned items leave the queue; the others wait for a later drain, and a planned
            // ticket with no item is skipped.
            batch = TakePlanned(*plan_);
        } else {
            std::vector<size_t> all(pending_.size());
            for (size_t i = 0; i < all.size(); ++i) all[i] = i;
            Trace(all);
            batch.swap(pending_);
            queued_.store(0, std::memory_order_release);
        }
        // A plan serves one drain, even if some of its tickets were not there.
        plan_.reset();
        planned_.store(false, std::memory_order_release);
    }
    lastDrained_.clear();
    for (const Item& item : batch) lastDrained_.push_back(item.ticket);
    // Run without the lock, so work may post again; what it posts waits for a later drain.
    for (Item& item : batch) item.work();
}

std::vector<uint64_t> MainThreadQueue::QueuedTickets() const {
    std::lock_guard lock(mutex_);
    std::vector<uint64_t> tickets;
    for (const Item& item : pending_) tickets.push_back(item.ticket);
    return tickets;
}

void MainThreadQueue::PlanNextDrain(std::vector<uint64_t> tickets) {
    std::lock_guard lock(mutex_);
    // Replaces a plan not yet used. An empty list is still a plan: the next drain then takes
    // nothing.
    plan_ = std::move(tickets);
    planned_.store(true, std::memory_order_release);
}

bool MainThreadQueue::WaitUntilQueued(const std::vector<uint64_t>& tickets, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    // The mutex is released while waiting, so posts can get in. A ticket listed twice needs two
    // queued items; false means the limit passed first.
    return posted_.wait_for(lock, limit, [&] {
        const std::vector<size_t> chosen = Planned(tickets);
        return std::all_of(chosen.begin(), chosen.end(), [this](size_t i) { return i < pending_.size(); });
    });
}

size_t MainThreadQueue::Size() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

namespace {
// Service work is rare (a fetch, a download, a file write), so two threads usually suffice. When
// every thread is busy (slow servers, a large picture) the pool grows, up to a bound: one slow
// service must never hold back the answers of the others.
class WorkerPool {
public:
    static constexpr size_t kFewest = 2;
    static constexpr size_t kMost = 8;

    WorkerPool() {
        std::lock_guard lock(mutex_);
        while (threads_.size() < kFewest) Spawn();
    }
    ~WorkerPool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    void Add(std::function<void()> work) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(work));
            // Compared with the queue length, not with zero, because a thread already woken counts
            // as idle until it takes its job. With both threads busy, one new job gives 0 < 1 and
            // starts a third; at kMost it just queues.
            if (idle_ < jobs_.size() && threads_.size() < kMost) Spawn();
        }
        wake_.notify_one();
    }

private:
    // Called with mutex_ held. The thread counts as idle before it runs, so the next Add does not
    // start another for the same job.
    void Spawn() {
        ++idle_;
        threads_.emplace_back([this] { Loop(); });
    }
    void Loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                // An empty queue here means the pool is stopping; jobs still queued at shutdown
                // are run first.
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                --idle_;
            }
            // Run unlocked, so a slow job holds up neither Add nor the other workers.
            job();
            std::lock_guard lock(mutex_);
            ++idle_;
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    size_t idle_ = 0;  // threads waiting for a job (or about to)
    bool stopping_ = false;
};
}  // namespace

void RunInBackground(std::function<void()> work) {
    // The threads start with the first call; at process exit the pool's destructor waits for the
    // remaining jobs.
    static WorkerPool pool;
    pool.Add(std::move(work));
}

}  // namespace wl
