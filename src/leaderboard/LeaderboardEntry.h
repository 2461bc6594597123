#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wl {

/// The stored record of one device under "leaderboard"/device identifier.
struct LeaderboardEntry {
    std::string username;
    int64_t score = 0;
    std::string deviceID;
    int32_t CountryNumber = 0;
    std::string since;  // "yyyyMMdd"; empty when the record has none

    /// Compact JSON with the keys in field order.
    std::string ToJson() const;
};

/// One row of a ranking.
struct PlayerInfo {
    std::string username;
    int64_t score = 0;
    std::string deviceID;
    int32_t position = 0;  // 1-based rank, 0 until ranked
    int32_t CountryNumber = 0;
    std::string since;

    explicit PlayerInfo(LeaderboardEntry entry = {})
        : username(std::move(entry.username)),
          score(entry.score),
          deviceID(std::move(entry.deviceID)),
          CountryNumber(entry.CountryNumber),
          since(std::move(entry.since)) {}
};

/// Limits on what a record written by another client may carry.
struct EntryLimits {
    static constexpr size_t kNameBytes = 64;
    static constexpr size_t kDeviceIdBytes = 768;
    static constexpr size_t kSinceBytes = 16;
};

/// Reads a record written by any client, tolerantly: a missing or wrong-typed field reads as
/// empty (text) or 0 (number), texts are cut to their limits, and a country outside
/// [0, countryCount) reads as 0, no country. nullopt when the value is not a JSON object.
std::optional<LeaderboardEntry> ParseLeaderboardEntry(std::string_view json, int countryCount);

/// A record read as ParseLeaderboardEntry reads it, with its texts not yet decoded: each is its
/// raw JSON string (quotes included), empty where the record has none or not a string. For a
/// reader of millions of records that decodes the texts where it keeps them.
struct LeaderboardRecordView {
    std::string_view username;
    int64_t score = 0;
    std::string_view deviceID;
    int32_t CountryNumber = 0;
    std::string_view since;
};
std::optional<LeaderboardRecordView> ViewLeaderboardEntry(std::string_view json, int countryCount);

/// The texts of a record, for AppendLeaderboardText.
enum class EntryText { username, deviceID, since };
/// Appends the decoded text of a record's raw string `raw` (a LeaderboardRecordView's), cut to
/// its field's limit, to `out`: exactly what ParseLeaderboardEntry keeps of it.
void AppendLeaderboardText(EntryText field, std::string_view raw, std::string& out);
/// The same text where it is the raw string's own (printable ASCII, no escapes), as a view of it;
/// nullopt where it must be decoded.
std::optional<std::string_view> PlainLeaderboardText(EntryText field, std::string_view raw);

}  // namespace wl
