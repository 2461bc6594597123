#include "leaderboard/GhostStore.h"

#include <memory>

#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/services/database/DatabaseRoot.h"
#include "platform/system/Application.h"

namespace wl {

namespace {

DatabaseRoot* Database() {
    Services* cloud = ServiceLocator::Get();
    return cloud && cloud->database && Application::IsNetworkReachable() ? cloud->database.get() : nullptr;
}

// A key is quoted in a log line only as far as it is short and printable.
std::string Quoted(std::string_view key) {
    std::string out;
    for (char c : key.substr(0, 40)) out += (c >= 32 && c < 127) ? c : '?';
    return "\"" + out + "\"";
}

// The leaderboard records of the ghosts' owners, read on the same worker.
void AttachEntries(GhostScan& scan, const DatabaseSnapshot& leaderboard) {
    for (const DatabaseChild& child : leaderboard.children)
        for (GhostOwner& owner : scan.usable)
            if (owner.deviceId == child.key) owner.entry = ParseLeaderboardEntry(child.value, 1 << 16);
}

}  // namespace

std::optional<GhostOwner>& GhostStore::Found() {
    static std::optional<GhostOwner> found;
    return found;
}

GhostScan GhostStore::Scan(const DatabaseSnapshot& ghosts, const std::string& own) {
    GhostScan scan;
    size_t read = 0;
    for (const DatabaseChild& child : ghosts.children) {
        if (++read > kMostRead) {
            scan.skipped.push_back("ghosts beyond the first " + std::to_string(kMostRead) + " were not read");
            break;
        }
        if (child.key == own) continue;
        GhostParse parse = ParseGhost(child.value);
        if (!parse.ghost) {
            scan.skipped.push_back("ghost " + Quoted(child.key) + " skipped: " + parse.error);
            continue;
        }
        scan.usable.push_back({std::string(child.key), std::move(*parse.ghost), std::nullopt});
    }
    return scan;
}

void GhostStore::Submit(const GhostRecord& ghost) {
    DatabaseRoot* database = Database();
    const std::string device = Application::deviceUniqueIdentifier();
    if (!database || !IsValidDatabaseKey(device)) return;
    database->SetRawJsonValue(database->RootReference().Child(kNode).Child(device), ghost.ToJson(),
                              [](const std::string& error) {
                                  if (!error.empty()) Debug::LogWarning("The ghost was not saved: " + error);
                              });
}

void GhostStore::FetchOne(std::function<void(std::optional<GhostOwner>)> done) {
    DatabaseRoot* database = Database();
    if (!database) return done(std::nullopt);
    const DatabaseReference root = database->RootReference();
    const std::string own = Application::deviceUniqueIdentifier();
    auto scan = std::make_shared<GhostScan>();
    database->GetValueOnce(root.Child(kNode), [scan, own, root, done](const DatabaseRead& read) {
        if (read.error.empty()) *scan = Scan(read.snapshot, own);
        const std::string error = read.error;
        return std::function<void()>([scan, root, done, error] {
            for (const std::string& line : scan->skipped) Debug::LogWarning(line);
            if (!error.empty()) Debug::LogWarning("The ghosts could not be read: " + error);
            DatabaseRoot* again = Database();
            if (scan->usable.empty() || !again) return done(std::nullopt);
            // The owners' names, flags and records come from the leaderboard beside the ghosts.
            again->GetValueOnce(root.Child("leaderboard"), [scan, done](const DatabaseRead& board) {
                if (board.error.empty()) AttachEntries(*scan, board.snapshot);
                return std::function<void()>([scan, done] {
                    const int pick = Random::Range(0, static_cast<int>(scan->usable.size()));
                    done(std::move(scan->usable[static_cast<size_t>(pick)]));
                });
            });
        });
    });
}

}  // namespace wl
