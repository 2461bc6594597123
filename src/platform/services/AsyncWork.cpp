#include "platform/services/AsyncWork.h"

#include <atomic>
#include <exception>
#include <mutex>

#include "platform/core/Debug.h"
#include "platform/core/MainThread.h"

namespace wl {

struct AsyncWork::Shared {
    std::mutex mutex;
    MainThreadQueue* queue;  // null once the owner is gone
    std::atomic<int> pending{0};

    explicit Shared(MainThreadQueue& q) : queue(&q) {}

    bool Attached() {
        std::lock_guard lock(mutex);
        return queue != nullptr;
    }

    void Deliver(const std::shared_ptr<Shared>& self, std::function<void()> answer) {
        if (!answer) return;
        std::lock_guard lock(mutex);
        if (queue == nullptr) return;
        // Checked again when it runs: the owner may be destroyed while the answer waits in the queue.
        const char* label = answer.target_type().name();
        queue->Post(
            [self, answer = std::move(answer)] {
                if (self->Attached()) answer();
            },
            label);
    }
};

AsyncWork::AsyncWork(MainThreadQueue& queue) : shared_(std::make_shared<Shared>(queue)) {}

AsyncWork::~AsyncWork() {
    std::lock_guard lock(shared_->mutex);
    shared_->queue = nullptr;
}

void AsyncWork::Run(std::function<std::function<void()>()> job) {
    ++shared_->pending;
    // Taken here, where jobs start in the same order on every run of the same frames; the worker
    // answers under it whenever it finishes.
    const MainThreadQueue* queue = shared_->queue;
    const uint64_t ticket = shared_->queue->TakeTicket();
    RunInBackground([shared = shared_, job = std::move(job), queue, ticket] {
        const MainThreadQueue::JobScope scope(queue, ticket);
        // An exception must not end the worker (and with it the process); the job's answer is lost.
        try {
            shared->Deliver(shared, job());
        } catch (const std::exception& e) {
            Debug::LogError(std::string("background work failed: ") + e.what());
        } catch (...) {
            Debug::LogError("background work failed");
        }
        // Only after the answer is queued: a caller that sees zero finds every answer in the queue.
        --shared->pending;
    });
}

void AsyncWork::Post(std::function<void()> answer) { shared_->Deliver(shared_, std::move(answer)); }

int AsyncWork::Pending() const { return shared_->pending.load(); }

}  // namespace wl
