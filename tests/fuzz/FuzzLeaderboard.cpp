// Leaderboard records: the same bytes read as a database answer (its children, then the ranking of
// the records other clients wrote) and as the local store's file. Any text gives a ranking within
// the records' limits or an error, never a crash; a tree that loads writes back as itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "leaderboard/LeaderboardRanking.h"
#include "platform/services/database/DatabaseSnapshotText.h"
#include "platform/services/database/DatabaseTree.h"

namespace {

// The text limits count bytes, not characters. The country is an index, so countryCount itself is
// already out of range.
void CheckRow(const wl::PlayerInfo& row, int countryCount) {
    using wl::EntryLimits;
    wl::fuzz::Require(row.username.size() <= EntryLimits::kNameBytes, "a name is cut to its limit");
    wl::fuzz::Require(row.deviceID.size() <= EntryLimits::kDeviceIdBytes, "a device id is cut to its limit");
    wl::fuzz::Require(row.since.size() <= EntryLimits::kSinceBytes, "a date is cut to its limit");
    wl::fuzz::Require(row.CountryNumber >= 0 && row.CountryNumber < countryCount, "a country is on the list");
}

void ReadAsAnswer(const std::string& text) {
    using namespace wl;
    DatabaseSnapshot snapshot;
    snapshot.text = text;
    const std::string error = FillSnapshot(snapshot);
    if (!error.empty()) {
        // A refusal must leave nothing half read, since a caller could otherwise rank children
        // from a broken answer.
        fuzz::Require(snapshot.children.empty() && !snapshot.exists, "a refused answer has no children");
        fuzz::Require(error.size() < 400, "an error message stays one short line");
        return;
    }
    // A strict comparison of neighbours proves order and uniqueness together, as equal keys would
    // fail it. With no child or one the loop does not run.
    for (size_t i = 1; i < snapshot.children.size(); ++i)
        fuzz::Require(DatabaseKeyLess(snapshot.children[i - 1].key, snapshot.children[i].key),
                      "children come in key order, each key once");

    RankingRequest request;
    request.myDeviceID = "me";
    // The count is passed as text. It is valid here, so any ranking error would have to come from
    // the records, which may only be counted as unreadable.
    request.fetchCount = "3";
    request.countryCount = 250;
    const RankingResult ranking = RankLeaderboard(snapshot, request);
    fuzz::Require(ranking.error.empty(), "a valid neighbourhood size ranks");
    // No record may vanish or count twice: of five children with one unreadable, four have to be
    // ranked.
    fuzz::Require(ranking.sorted.size() + ranking.unreadable == snapshot.children.size(),
                  "every record is ranked or counted as unreadable");
    for (size_t i = 0; i < ranking.sorted.size(); ++i) {
        const PlayerInfo& row = ranking.sorted[i];
        CheckRow(row, request.countryCount);
        fuzz::Require(row.position == static_cast<int32_t>(i + 1), "positions count from 1");
        // Equal scores may stand next to each other, so only a rise in score fails.
        fuzz::Require(i == 0 || ranking.sorted[i - 1].score >= row.score, "the best score comes first");
    }
    fuzz::Require(ranking.top3.size() == std::min<size_t>(3, ranking.sorted.size()), "the top three are cut");
    // Only the upper bound is checked. A negative index passes, since the records need not contain
    // "me".
    fuzz::Require(ranking.myIndex < static_cast<int>(ranking.sorted.size()), "the player's row is a row");
    // For a count of 3 the neighbourhood has at most three rows above and two below, fewer near
    // the ends.
    fuzz::Require(ranking.upper.size() <= 3 && ranking.lower.size() <= 2, "the neighbourhood is cut");
}

void ReadAsStoreFile(const std::string& text) {
    wl::DatabaseTree tree;
    const std::string error = tree.Load(text);
    if (!error.empty()) {
        wl::fuzz::Require(error.size() < 400, "an error message stays one short line");
        return;
    }
    // The input may be spaced or ordered differently from what the tree writes, so the first
    // written text, not the input, is compared with the second.
    const std::string written = tree.Text();
    wl::DatabaseTree again;
    wl::fuzz::Require(again.Load(written).empty(), "a written tree loads");
    wl::fuzz::Require(again.Text() == written, "a written tree loads as itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The length is given explicitly, so zero bytes within the input are kept and both readers see
    // all of it.
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadAsAnswer(text);
    ReadAsStoreFile(text);
    return 0;
}
