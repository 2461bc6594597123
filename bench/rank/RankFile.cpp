// The game's read-and-rank of a leaderboard document as a whole process, the counterpart of jq
// parsing and sorting the same file: read the file, fill the snapshot (children in key order),
// parse and rank every record, cut around the player, print the player's place.
//   woolly-rank FILE DEVICE-ID
#include <cstdio>
#include <fstream>
#include <string>

#include "leaderboard/LeaderboardRanking.h"
#include "platform/services/database/DatabaseSnapshotText.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: woolly-rank FILE DEVICE-ID\n");
        return 2;
    }
    // Read in one sized read and handed to the snapshot whole: a stream copy would hold it twice.
    std::ifstream in(argv[1], std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    std::string text;
    if (size >= 0) {
        text.resize(static_cast<size_t>(size));
        in.seekg(0);
        in.read(text.data(), size);
    }
    if (size < 0 || !in) {
        std::fprintf(stderr, "woolly-rank: cannot read %s\n", argv[1]);
        return 1;
    }
    wl::DatabaseSnapshot snapshot;
    snapshot.text = std::move(text);
    snapshot.exists = true;
    if (const std::string error = wl::FillSnapshot(snapshot, wl::LeaderboardReadBounds()); !error.empty()) {
        std::fprintf(stderr, "woolly-rank: %s\n", error.c_str());
        return 1;
    }
    wl::RankingRequest request;
    request.myDeviceID = argv[2];
    request.fetchCount = "35";
    request.countryCount = 250;
    const wl::RankingResult result = wl::RankLeaderboard(snapshot, request);
    if (!result.error.empty() || result.myIndex < 0) {
        std::fprintf(stderr, "woolly-rank: %s\n",
                     result.error.empty() ? "the player is not ranked" : result.error.c_str());
        return 1;
    }
    std::printf("%d of %zu\n", result.myIndex + 1, result.sorted.size());
    return 0;
}
