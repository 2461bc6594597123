#include "platform/core/MainThread.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <thread>

namespace wl {

void MainThreadQueue::Post(std::function<void()> work) {
    const char* label = work.target_type().name();
    Post(std::move(work), label);
}

void MainThreadQueue::Post(std::function<void()> work, const char* label) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
    labels_.push_back(label);
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    static const bool trace = std::getenv("WL_TRACE_ANSWERS") != nullptr;
    ++drains_;
    {
        std::lock_guard lock(mutex_);
        const size_t taking = limit_ && *limit_ < pending_.size() ? *limit_ : pending_.size();
        if (trace)
            for (size_t i = 0; i < pending_.size(); ++i)
                std::fprintf(stderr, "drain %llu %s %s\n", static_cast<unsigned long long>(drains_),
                             i < taking ? "take" : "wait", labels_[i]);
        labels_.erase(labels_.begin(), labels_.begin() + static_cast<std::ptrdiff_t>(taking));
        if (limit_ && *limit_ < pending_.size()) {
            const auto end = pending_.begin() + static_cast<std::ptrdiff_t>(*limit_);
            batch.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(end));
            pending_.erase(pending_.begin(), end);
        } else {
            batch.swap(pending_);
        }
        limit_.reset();
    }
    drained_ += batch.size();
    for (auto& work : batch) work();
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
            if (idle_ < jobs_.size() && threads_.size() < kMost) Spawn();
        }
        wake_.notify_one();
    }

private:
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
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                --idle_;
            }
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
    static WorkerPool pool;
    pool.Add(std::move(work));
}

}  // namespace wl
