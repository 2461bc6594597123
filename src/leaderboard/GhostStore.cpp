/*
 * Writes the player's ghost to the database and picks another player's ghost to play against.
 * FetchOne reads the ghost node, Scan sorts out the usable records, and a shuffled order then
 * decides which owners are asked for a leaderboard record, one read at a time. The scan and the
 * order are shared by the callbacks, which keeps them alive across those reads.
 */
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

// Null when offline as well as when there is no database, so callers need only one test.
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

// Asks for the leaderboard record of the owners in `order`, from `next` on, and hands on the first
// owner who has one: the matchmaking stops on a real player. Without any, the first ghost is
// played all the same.
void FindOwnerWithRecord(std::shared_ptr<GhostScan> scan, std::shared_ptr<std::vector<size_t>> order, size_t next,
                         std::function<void(std::optional<GhostOwner>)> done) {
    DatabaseRoot* database = Database();
    // The order must not be empty here, which FetchOne ensures. With the order 2, 0, 1 and no
    // records found, owner 2 is handed on without an entry; losing the connection midway ends the
    // search the same way.
    if (!database || next >= order->size() || next >= GhostStore::kOwnersAsked)
        return done(std::move(scan->usable[order->front()]));
    GhostOwner& owner = scan->usable[(*order)[next]];
    const DatabaseReference record = database->RootReference().Child("leaderboard").Child(owner.deviceId);
    database->GetValueOnce(record, [scan, order, next, done](const DatabaseRead& read) {
        // Parsing happens in the read callback; the function it returns carries on with the
        // result, which this shared pointer hands over.
        auto entry = std::make_shared<std::optional<LeaderboardEntry>>();
        if (read.error.empty() && read.snapshot.exists) *entry = ParseLeaderboardEntry(read.snapshot.text, 1 << 16);
        return std::function<void()>([scan, order, next, done, entry] {
            // A failed read, a missing record and an unreadable one all move on to the next owner.
            if (!*entry) return FindOwnerWithRecord(scan, order, next + 1, done);
            GhostOwner& found = scan->usable[(*order)[next]];
            found.entry = std::move(*entry);
            done(std::move(found));
        });
    });
}

}  // namespace

// One value for the whole program, created on the first call and open to change through the
// reference. FetchOne does not fill it: its result goes only to `done`.
std::optional<GhostOwner>& GhostStore::Found() {
    static std::optional<GhostOwner> found;
    return found;
}

GhostScan GhostStore::Scan(const DatabaseSnapshot& ghosts, const std::string& own) {
    GhostScan scan;
    size_t read = 0;
    for (const DatabaseChild& child : ghosts.children) {
        // Counts each child, including the player's own and unreadable ones, so the limit bounds
        // the work and not the number of usable ghosts.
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
    // The device identifier becomes a path segment, so one that is not a valid key is never
    // written.
    if (!database || !IsValidDatabaseKey(device)) return;
    database->SetRawJsonValue(database->RootReference().Child(kNode).Child(device), ghost.ToJson(),
                              [](const std::string& error) {
                                  if (!error.empty()) Debug::LogWarning("The ghost was not saved: " + error);
                              });
}

void GhostStore::FetchOne(std::function<void(std::optional<GhostOwner>)> done) {
    DatabaseRoot* database = Database();
    if (!database) return done(std::nullopt);
    const std::string own = Application::deviceUniqueIdentifier();
    auto scan = std::make_shared<GhostScan>();
    database->GetValueOnce(database->RootReference().Child(kNode), [scan, own, done](const DatabaseRead& read) {
        // On a read error the scan stays empty, and `done` gets no owner, just as when there are
        // no ghosts.
        if (read.error.empty()) *scan = Scan(read.snapshot, own);
        const std::string error = read.error;
        return std::function<void()>([scan, done, error] {
            for (const std::string& line : scan->skipped) Debug::LogWarning(line);
            if (!error.empty()) Debug::LogWarning("The ghosts could not be read: " + error);
            if (scan->usable.empty()) return done(std::nullopt);
            // The owners in an order drawn from the game's random source, each asked in turn.
            auto order = std::make_shared<std::vector<size_t>>();
            for (size_t i = 0; i < scan->usable.size(); ++i) order->push_back(i);
            // Shuffles from the back: with three owners, slot 2 swaps with one of 0 to 2, then
            // slot 1 with 0 or 1. This needs the upper bound of Range to be exclusive.
            for (size_t i = order->size(); i > 1; --i)
                std::swap((*order)[i - 1], (*order)[static_cast<size_t>(Random::Range(0, static_cast<int>(i)))]);
            FindOwnerWithRecord(scan, order, 0, done);
        });
    });
}

}  // namespace wl
