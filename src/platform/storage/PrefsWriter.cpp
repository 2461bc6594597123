#include "platform/storage/PrefsWriter.h"

#include <sys/resource.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/storage/AtomicFile.h"

namespace wl {

PrefsWriter::PrefsWriter(std::filesystem::path file) : file_(std::move(file)) {}

PrefsWriter::~PrefsWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void PrefsWriter::Submit(std::string text) {
    {
        std::lock_guard lock(mutex_);
        pending_ = Snapshot{++submitted_, std::move(text)};
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    wake_.notify_one();
}

void PrefsWriter::WaitForWrites() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return handled_ >= submitted_; });
}

bool PrefsWriter::TakeFailure() {
    if (!failed_.load(std::memory_order_acquire)) return false;
    std::lock_guard lock(mutex_);
    return failed_.exchange(false);
}

std::string PrefsWriter::LastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

std::uint64_t PrefsWriter::Attempts() const {
    std::lock_guard lock(mutex_);
    return attempts_;
}

namespace {

constexpr std::chrono::milliseconds kFirstBackOff{250};
constexpr std::chrono::milliseconds kLongestBackOff{8000};
constexpr std::chrono::milliseconds kRoomCheck{100};

// Whether `bytes` (and some slack) would fit in `file`'s directory now: free space for us and
// the file size limit. Asks the file system only; nothing is written.
bool RoomFor(const std::filesystem::path& file, std::size_t bytes) {
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    struct statvfs disk {};
    if (::statvfs(dir.c_str(), &disk) != 0) return false;
    const unsigned long long needed = 2ull * bytes + 64 * 1024;
    if (static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < needed) return false;
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= bytes;
}

}  // namespace

bool PrefsWriter::NextSnapshot(Snapshot& snapshot) {
    std::unique_lock lock(mutex_);
    const auto due = std::chrono::steady_clock::now() + backOff_;
    for (;;) {
        if (pending_) {
            // While failing, a newer snapshot only replaces the one waiting for the next try.
            if (!retry_) {
                snapshot = std::move(*pending_);
                pending_.reset();
                return true;
            }
            retry_ = std::move(*pending_);
            pending_.reset();
            handled_ = retry_->sequence;  // tried at the next attempt; a wait for it ends now
            failed_ = true;
            finished_.notify_all();
        }
        // Stopping still writes the last snapshot: the destructor must lose nothing.
        if (stopping_ || (retry_ && std::chrono::steady_clock::now() >= due)) break;
        if (retry_) {
            lock.unlock();
            // Only a failure for want of room ends early when room returns; any other would
            // otherwise be retried in a tight loop.
            const bool room = !roomAtFailure_ && RoomFor(file_, retry_->text.size());
            lock.lock();
            if (room) break;
            wake_.wait_for(lock, kRoomCheck);
        } else {
            wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
        }
    }
    if (!retry_) return false;
    snapshot = std::move(*retry_);
    retry_.reset();
    return true;
}

void PrefsWriter::Loop() {
    Snapshot snapshot;
    while (NextSnapshot(snapshot)) {
        const bool ok = Write(snapshot);
        backOff_ = ok ? std::chrono::milliseconds(0) : std::clamp(backOff_ * 2, kFirstBackOff, kLongestBackOff);
        if (!ok) roomAtFailure_ = RoomFor(file_, snapshot.text.size());
        if (!ok && snapshot.sequence > written_) retry_ = std::move(snapshot);
        finished_.notify_all();
        std::lock_guard lock(mutex_);
        if (stopping_ && !pending_ && !ok) return;  // the last try at the end failed: it is logged
    }
}

bool PrefsWriter::Write(const Snapshot& snapshot) {
    std::string error;
    bool ok = false;
    {
        std::lock_guard lock(mutex_);
        ++attempts_;
    }
    // Sequence numbers keep an older snapshot from ever replacing a newer file. Nothing may leave
    // this thread as an exception (it would end the process): out of memory is a failed write.
    try {
        ok = snapshot.sequence <= written_ || WriteFileAtomically(file_, snapshot.text, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (ok && snapshot.sequence > written_) written_ = snapshot.sequence;
    if (!ok && !failing_) {
        Debug::LogError("prefs: cannot save " + file_.string() + ": " + error +
                        " (values kept in memory; trying again shortly)");
    }
    if (ok && failing_) Debug::Log("prefs: saved " + file_.string() + " again");
    failing_ = !ok;
    std::lock_guard lock(mutex_);
    handled_ = std::max(handled_, snapshot.sequence);
    if (!ok) failed_ = true;
    lastError_ = ok ? "" : error;
    hasError_.store(!lastError_.empty(), std::memory_order_release);
    return ok;
}

}  // namespace wl
