#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

/// One send of a recorded player: milliseconds of play since the match started, and the lane.
struct GhostSend {
    int64_t ms = 0;
    int lane = 0;
    bool operator==(const GhostSend&) const = default;
};

/// A player's match kept as a ghost: the lanes and times of the player's sends, the result and the
/// opponent's life at the end. Stored as {"sends": [[ms, lane], …], "result": "win", "life": 12}.
struct GhostRecord {
    /// At most this many sends are kept (a long match sends some two hundred).
    static constexpr size_t kMaxSends = 400;
    /// Sends later than this are out of range: no match lasts longer.
    static constexpr int64_t kLongestMs = 15 * 60 * 1000;
    /// A record's text longer than this is not read at all (400 sends take some 5 KB).
    static constexpr size_t kMaxBytes = 8 * 1024;

    std::vector<GhostSend> sends;
    std::string result;  // "win" or "loose"
    float life = 0;      // the opponent's life at the end, 0 … 100

    std::string ToJson() const;
    bool operator==(const GhostRecord&) const = default;
};

/// A ghost read from outside, or why it is not one (wrong shape, too long, out of range).
struct GhostParse {
    std::optional<GhostRecord> ghost;
    std::string error;  // empty on success
};
GhostParse ParseGhost(std::string_view text);

}  // namespace wl
