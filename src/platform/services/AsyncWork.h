#pragma once
#include <functional>
#include <memory>

namespace wl {

class MainThreadQueue;

/// Carries a service's background work and brings its answers back through the main-thread queue.
/// Answers still on their way when the owner is destroyed are dropped, so a service may go away
/// while a slow request is running without a worker or a queued answer touching it afterwards.
class AsyncWork {
public:
    explicit AsyncWork(MainThreadQueue& queue);
    ~AsyncWork();
    AsyncWork(const AsyncWork&) = delete;
    AsyncWork& operator=(const AsyncWork&) = delete;

    /// Runs `job` on a worker; the answer it returns (may be empty) later runs on the main thread.
    void Run(std::function<std::function<void()>()> job);

    /// Queues an answer known at once; it still runs on the main thread, never inside this call.
    void Post(std::function<void()> answer);

    /// Jobs whose answer has not reached the queue yet. Zero means every answer is queued.
    int Pending() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace wl
