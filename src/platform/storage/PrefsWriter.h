#pragma once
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
/// never starts one.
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
    /// True once after a write failed, so the caller hands its values over again.
    bool TakeFailure();
    /// Why the most recent write failed; empty when it succeeded or none was made.
    std::string LastError() const;

private:
    struct Snapshot {
        std::uint64_t sequence = 0;
        std::string text;
    };
    void Loop();
    void Write(const Snapshot& snapshot);

    const std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::optional<Snapshot> pending_;
    std::uint64_t submitted_ = 0;
    std::uint64_t handled_ = 0;
    bool failed_ = false;
    std::string lastError_;
    bool stopping_ = false;
    // Writer thread only.
    std::uint64_t written_ = 0;
    bool failing_ = false;
    std::thread thread_;
};

}  // namespace wl
