/*
 * Runs posted events one at a time on a thread it owns, fed by a queue under a mutex. Post() adds
 * an event with its job ticket, Loop() runs it under that ticket with the mutex released, and
 * Stop() lets the queue drain before joining.
 */
#include "platform/services/ads/AdEventStrand.h"

#include <exception>

#include "platform/core/Debug.h"

namespace wl {

// The thread starts in the initialiser list and uses the other members at once, so `thread_` must
// stay the last one declared.
AdEventStrand::AdEventStrand(MainThreadQueue* tickets) : tickets_(tickets), thread_([this] { Loop(); }) {}

AdEventStrand::~AdEventStrand() { Stop(); }

void AdEventStrand::Post(std::function<void()> event) {
    // The ticket of the job this event belongs to (taken where it was posted): what the event's
    // handler hands to the main thread answers under it.
    const uint64_t ticket = tickets_ ? tickets_->TakeTicket() : 0;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        events_.push_back({std::move(event), ticket});
    }
    wake_.notify_one();
}

int AdEventStrand::Pending() const {
    std::lock_guard lock(mutex_);
    // The event being run has left the queue but still counts, so zero means its handler has
    // returned.
    return static_cast<int>(events_.size()) + delivering_;
}

void AdEventStrand::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void AdEventStrand::Loop() {
    for (;;) {
        Event event;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !events_.empty(); });
            // Woken with nothing queued means stopping. While events remain the loop goes on, even
            // after Stop().
            if (events_.empty()) return;
            event = std::move(events_.front());
            events_.pop_front();
            ++delivering_;
        }
        try {
            const MainThreadQueue::JobScope scope(tickets_, event.ticket);
            event.run();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("ad event failed: ") + e.what());
        } catch (...) {
            Debug::LogError("ad event failed");
        }
        // Taken again only after the handler, which may therefore call Post() or Pending() without
        // deadlock.
        std::lock_guard lock(mutex_);
        --delivering_;
    }
}

}  // namespace wl
