#include "platform/storage/PrefsWriter.h"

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
    std::lock_guard lock(mutex_);
    return std::exchange(failed_, false);
}

std::string PrefsWriter::LastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

void PrefsWriter::Loop() {
    for (;;) {
        Snapshot snapshot;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
            // Stopping still writes the last snapshot: the destructor must lose nothing.
            if (!pending_) return;
            snapshot = std::move(*pending_);
            pending_.reset();
        }
        Write(snapshot);
        finished_.notify_all();
    }
}

void PrefsWriter::Write(const Snapshot& snapshot) {
    std::string error;
    bool ok = false;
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
                        " (values kept in memory; retrying on the next flush)");
    }
    if (ok && failing_) Debug::Log("prefs: saved " + file_.string() + " again");
    failing_ = !ok;
    std::lock_guard lock(mutex_);
    handled_ = snapshot.sequence;
    failed_ = failed_ || !ok;
    lastError_ = ok ? "" : error;
}

}  // namespace wl
