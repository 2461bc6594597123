#include "platform/services/ads/AdEventStrand.h"

#include <exception>

#include "platform/core/Debug.h"

namespace wl {

AdEventStrand::AdEventStrand() : thread_([this] { Loop(); }) {}

AdEventStrand::~AdEventStrand() { Stop(); }

void AdEventStrand::Post(std::function<void()> event) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        events_.push_back(std::move(event));
    }
    wake_.notify_one();
}

int AdEventStrand::Pending() const {
    std::lock_guard lock(mutex_);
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
        std::function<void()> event;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !events_.empty(); });
            if (events_.empty()) return;
            event = std::move(events_.front());
            events_.pop_front();
            ++delivering_;
        }
        try {
            event();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("ad event failed: ") + e.what());
        } catch (...) {
            Debug::LogError("ad event failed");
        }
        std::lock_guard lock(mutex_);
        --delivering_;
    }
}

}  // namespace wl
