#include "leaderboard/LeaderboardEntry.h"

#include <nlohmann/json.hpp>

#include "platform/services/JsonScan.h"

namespace wl {

std::string LeaderboardEntry::ToJson() const {
    nlohmann::ordered_json json;
    json["username"] = username;
    json["score"] = score;
    json["deviceID"] = deviceID;
    json["CountryNumber"] = CountryNumber;
    json["since"] = since;
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<LeaderboardEntry> ParseLeaderboardEntry(std::string_view json, int countryCount) {
    if (json.empty() || json.front() != '{') return std::nullopt;
    LeaderboardEntry entry;
    const auto text = [](const JsonValueView& v, size_t limit) {
        return v.kind == JsonKind::String ? JsonScan::DecodeString(v.raw, limit) : std::string();
    };
    JsonScan scan(json);
    const bool ok = scan.Members(json, [&](std::string_view key, const JsonValueView& value) {
        if (key == "username") {
            entry.username = text(value, EntryLimits::kNameBytes);
        } else if (key == "score") {
            entry.score = value.kind == JsonKind::Number ? JsonScan::WholeNumber(value.raw).value_or(0) : 0;
        } else if (key == "deviceID") {
            entry.deviceID = text(value, EntryLimits::kDeviceIdBytes);
        } else if (key == "CountryNumber") {
            const int64_t n = value.kind == JsonKind::Number ? JsonScan::WholeNumber(value.raw).value_or(0) : 0;
            entry.CountryNumber = n >= 0 && n < countryCount ? static_cast<int32_t>(n) : 0;
        } else if (key == "since") {
            entry.since = text(value, EntryLimits::kSinceBytes);
        }
        return true;
    });
    if (!ok) return std::nullopt;
    return entry;
}

}  // namespace wl
