#pragma once
#include <atomic>
#include <memory>

namespace wl {

/// A flag that another thread sets and the main thread reads and clears. Copies share one flag,
/// so a worker may keep its copy after the owner is gone without touching freed memory.
class CrossThreadFlag {
public:
    void Set() const { value_->store(true); }
    void Clear() const { value_->store(false); }
    bool IsSet() const { return value_->load(); }
    explicit operator bool() const { return IsSet(); }

private:
    std::shared_ptr<std::atomic<bool>> value_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace wl
