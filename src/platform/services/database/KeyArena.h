#pragma once
#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace wl {

/// Texts kept for views that must stay valid: appended into blocks that never move. A key costs
/// its bytes only, which matters when an answer has millions of them.
class KeyArena {
public:
    std::string_view Keep(std::string_view text) {
        if (blocks_.empty() || used_ + text.size() > capacity_) {
            capacity_ = std::max(kBlockBytes, text.size());
            blocks_.push_back(std::make_unique<char[]>(capacity_));
            used_ = 0;
        }
        char* at = blocks_.back().get() + used_;
        if (!text.empty()) std::memcpy(at, text.data(), text.size());
        used_ += text.size();
        return {at, text.size()};
    }

private:
    static constexpr size_t kBlockBytes = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t used_ = 0;
    size_t capacity_ = 0;
};

}  // namespace wl
