#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Debug.h"

namespace wl::test {

/// Collects the platform log while alive (background writers log too), so tests read warnings.
class LogCapture {
public:
    LogCapture() {
        previous_ = Debug::SetSink([this](LogLevel level, const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, line});
        });
    }
    ~LogCapture() { Debug::SetSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines logged at `level`, oldest first.
    std::vector<std::string> Lines(LogLevel level) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> found;
        for (const auto& [lineLevel, line] : lines_) {
            if (lineLevel == level) found.push_back(line);
        }
        return found;
    }

private:
    struct Line {
        LogLevel level;
        std::string text;
    };
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    Debug::Sink previous_;
};

}  // namespace wl::test
