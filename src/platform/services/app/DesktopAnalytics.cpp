/*
 * Turns each event into one JSON line, queues it in memory, and lets a background worker append
 * the queue to analytics.jsonl. `LogEvent` starts a worker only when none is running, and that
 * worker keeps taking batches until it finds the queue empty. The mutex guards the queue and the
 * `writing` flag, and is not held during the file write, so logging goes on meanwhile.
 */
#include "platform/services/app/DesktopAnalytics.h"

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/MainThread.h"
#include "platform/services/UtcTimeText.h"
#include "platform/storage/AtomicFile.h"

namespace wl {

struct DesktopAnalytics::Writer {
    std::filesystem::path file;
    std::mutex mutex;
    std::vector<std::string> lines;  // logged, not yet handed to the disk
    bool writing = false;            // a worker owns the file
    std::atomic<int> pending{0};

    // One worker at a time, looping until nothing is left, keeps the lines in logging order.
    static void WriteAll(const std::shared_ptr<Writer>& self) {
        for (;;) {
            std::vector<std::string> batch;
            {
                std::lock_guard lock(self->mutex);
                // Swapping empties the queue in one step. The emptiness test and clearing
                // `writing` share this lock, so a line logged at that moment is either in this
                // batch or starts a new worker.
                batch.swap(self->lines);
                if (batch.empty()) {
                    self->writing = false;
                    return;
                }
            }
            self->Append(batch);
            // Lowered after the append, even a failed one: with 1 line being written and 3 more
            // logged, the count goes 4, 3, then 0.
            self->pending -= static_cast<int>(batch.size());
        }
    }

    void Append(const std::vector<std::string>& batch) const {
        std::string text;
        for (const auto& line : batch) text += line + '\n';
        std::string error;
        if (!AppendToFile(file, text, error))
            Debug::LogError("Analytics: " + error + ", " + std::to_string(batch.size()) + " events lost");
    }
};

DesktopAnalytics::DesktopAnalytics(const std::filesystem::path& dataDir) : writer_(std::make_shared<Writer>()) {
    writer_->file = dataDir / "analytics.jsonl";
}

void DesktopAnalytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void DesktopAnalytics::LogEvent(const std::string& name, const EventParams& params) {
    nlohmann::ordered_json line;
    line["time"] = IsoUtcText(std::chrono::system_clock::now());
    line["event"] = name;
    // Set first so that an event without parameters still gets an empty object.
    line["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) line["params"][key] = value;
    ++writer_->pending;
    std::lock_guard lock(writer_->mutex);
    // replace: a name or value that is not UTF-8 must not lose the event.
    writer_->lines.push_back(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    if (writer_->writing) return;
    writer_->writing = true;
    RunInBackground([writer = writer_] { Writer::WriteAll(writer); });
}

int DesktopAnalytics::PendingRequests() const { return writer_->pending.load(); }

}  // namespace wl
