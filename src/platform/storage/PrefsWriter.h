#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace wl {

/// The one background thread that puts a store's snapshots on disk, so the main thread never
/// waits for the disk. Only the newest snapshot handed over is written; older ones that were still
/// waiting are dropped. The thread starts with the first snapshot, so a store that is only read
/// never starts one. After a failed write the thread keeps the newest snapshot and tries again by
/// itself, backing off (a quarter second, doubling up to eight); snapshots handed over meanwhile
/// wait for that try. When the disk has room again (checked without writing) it tries at once.
class PrefsWriter {
public:
    /// Writes to `file` (atomically, creating parent directories).
    explicit PrefsWriter(std::filesystem::path file);
    /// Writes what was handed over, then stops the thread.
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    /// Hands over the serialized file text; returns at once.
    void Submit(std::string text);
    /// Blocks until every snapshot handed over so far has been written or has failed.
    void WaitForWrites();
    /// True once after a write failed.
    bool TakeFailure();
    /// How many times a file was written or tried, for checking the back-off.
    std::uint64_t Attempts() const;
    /// Why the most recent write failed; empty when it succeeded or none was made.
    std::string LastError() const;
    /// Whether LastError() is not empty, without a lock or a copy (asked every frame).
    bool HasLastError() const { return hasError_.load(std::memory_order_acquire); }

private:
    struct Snapshot {
        std::uint64_t sequence = 0;
        std::string text;
    };
    void Loop();
    // Waits for a snapshot to write (or the end); false when there is nothing left to do.
    bool NextSnapshot(Snapshot& snapshot);
    bool Write(const Snapshot& snapshot);

    const std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::optional<Snapshot> pending_;
    std::uint64_t submitted_ = 0;
    std::uint64_t handled_ = 0;
    // Written under mutex_; atomic so the frame's checks need no lock while all is well.
    std::atomic<bool> failed_{false};
    std::string lastError_;
    std::atomic<bool> hasError_{false};
    bool stopping_ = false;
    std::uint64_t attempts_ = 0;
    // Writer thread only.
    std::uint64_t written_ = 0;
    bool failing_ = false;
    std::optional<Snapshot> retry_;  // the newest snapshot not yet written after a failure
    std::chrono::milliseconds backOff_{0};
    bool roomAtFailure_ = true;  // the last failure was not for want of disk space
    std::thread thread_;
};

}  // namespace wl
