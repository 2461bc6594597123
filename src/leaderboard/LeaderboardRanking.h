#pragma once
#include <string>
#include <vector>

#include "leaderboard/LeaderboardEntry.h"
#include "platform/services/database/DatabaseRoot.h"

namespace wl {

/// What a ranking needs besides the records.
struct RankingRequest {
    bool IsLocalLeaderboard = false;
    int countryCode = 0;     // the player's "getset_CountryCode"
    std::string myDeviceID;  // the player's record is the one with this deviceID
    std::string fetchCount;  // S_Leadernoard_Fetch_Count, the neighbourhood size as text
    int countryCount = 1;    // entries of the flag list
};

/// A whole ranking, cut for the screen.
struct RankingResult {
    std::string error;                     // why the ranking failed; then nothing else is set
    std::vector<PlayerInfo> sorted;        // best first, positions 1 … N
    int myIndex = -1;                      // the player's row in `sorted`, -1 when not there
    std::vector<PlayerInfo> top3;          // the first (up to) three rows
    std::vector<PlayerInfo> upper, lower;  // the neighbourhood; set only when myIndex >= 0
    std::vector<PlayerInfo> leading;       // without the player's row: the first 2n rows instead
    int unreadable = 0;                    // records that were not objects and were left out
    size_t skipped = 0;                    // children the read's bounds left out
};

/// What a leaderboard read takes of the node: records are objects of a few hundred bytes at
/// most, and a real leaderboard has far fewer than two million. Each ranked record costs about
/// 170 bytes beside its text (its child, its row and its sort key); one record per 96 bytes of
/// the answer keeps the whole read within three times the answer's size however small its
/// records are. The records this game writes take 100 bytes and more.
DatabaseReadBounds LeaderboardReadBounds();

/// Parses every child of the "leaderboard" node in the order delivered, keeps the player's
/// country only for the local tab, sorts by score (highest first; equal scores keep the
/// delivered order), numbers the rows and cuts the top three and the player's neighbourhood:
/// up to n rows above and n − 1 below; without the player's record (never sent, or sent with
/// another country) the first 2n rows, as many as a neighbourhood shows. Fails when n is not an
/// integer of at least 1 while the player's record is ranked. Runs on a worker; touches nothing
/// but its arguments.
RankingResult RankLeaderboard(const DatabaseSnapshot& snapshot, const RankingRequest& request);

/// S_Leadernoard_Fetch_Count as a number: optional spaces and sign, decimal digits, 32-bit.
std::optional<int> ParseFetchCount(const std::string& text);

}  // namespace wl
