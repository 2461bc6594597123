#include "leaderboard/LeaderboardEntry.h"

#include <nlohmann/json.hpp>

#include "platform/services/JsonScan.h"
#include "platform/ui/Graphemes.h"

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

namespace {

// Enough for any flag, family or accented sequence a name holds in practice.
constexpr size_t kLongestCharacterBytes = 64;

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Takes one member into `entry` by the tolerant rules: a wrong-typed field reads as empty or 0,
// texts are cut to their limits, a country outside the flag list reads as none. False when a
// number is not a plain whole one, which the general reader then settles.
bool TakeMember(LeaderboardEntry& entry, std::string_view key, const JsonValueView& value, int countryCount,
                bool strictNumbers) {
    const auto text = [&](size_t limit) {
        return value.kind == JsonKind::String ? JsonScan::DecodeString(value.raw, limit) : std::string();
    };
    const auto number = [&](bool& ok) -> int64_t {
        if (value.kind != JsonKind::Number) return 0;
        const auto n = JsonScan::WholeNumber(value.raw);
        ok = n.has_value() || !strictNumbers;
        return n.value_or(0);
    };
    bool ok = true;
    if (key == "username") {
        // Decoded with room for one long character more, then cut where a character ends, so a
        // flag or a family at the limit is dropped whole rather than split.
        std::string name = text(EntryLimits::kNameBytes + kLongestCharacterBytes);
        name.resize(Graphemes::PrefixOfBytes(name, EntryLimits::kNameBytes));
        entry.username = std::move(name);
    } else if (key == "score") {
        entry.score = number(ok);
    } else if (key == "deviceID") {
        entry.deviceID = text(EntryLimits::kDeviceIdBytes);
    } else if (key == "CountryNumber") {
        const int64_t n = number(ok);
        entry.CountryNumber = n >= 0 && n < countryCount ? static_cast<int32_t>(n) : 0;
    } else if (key == "since") {
        entry.since = text(EntryLimits::kSinceBytes);
    }
    return ok;
}

// The quick way through a record as the game writes it: one flat object of strings without
// escapes and plain numbers. nullopt for anything else (escapes, nested values, literals, odd
// numbers, broken text), which the general reader takes instead.
std::optional<LeaderboardEntry> ReadFlatRecord(std::string_view json, int countryCount) {
    size_t at = 0;
    const size_t n = json.size();
    const auto space = [&] {
        while (at < n && IsJsonSpace(json[at])) ++at;
    };
    // A string without escapes or control characters, from its opening quote; its raw text.
    const auto string = [&]() -> std::optional<std::string_view> {
        const size_t start = at++;
        while (at < n && json[at] != '"') {
            if (json[at] == '\\' || static_cast<unsigned char>(json[at]) < 0x20) return std::nullopt;
            ++at;
        }
        if (at >= n) return std::nullopt;
        ++at;
        return json.substr(start, at - start);
    };
    LeaderboardEntry entry;
    space();
    if (at >= n || json[at] != '{') return std::nullopt;
    ++at;
    space();
    if (at < n && json[at] == '}') {
        ++at;
    } else {
        for (;;) {
            space();
            if (at >= n || json[at] != '"') return std::nullopt;
            const auto key = string();
            if (!key) return std::nullopt;
            space();
            if (at >= n || json[at] != ':') return std::nullopt;
            ++at;
            space();
            if (at >= n) return std::nullopt;
            JsonValueView value;
            if (json[at] == '"') {
                const auto raw = string();
                if (!raw) return std::nullopt;
                value = {JsonKind::String, *raw};
            } else if (json[at] == '-' || (json[at] >= '0' && json[at] <= '9')) {
                const size_t start = at;
                while (at < n && (json[at] == '-' || json[at] == '+' || json[at] == '.' || json[at] == 'e' ||
                                  json[at] == 'E' || (json[at] >= '0' && json[at] <= '9')))
                    ++at;
                value = {JsonKind::Number, json.substr(start, at - start)};
            } else {
                return std::nullopt;
            }
            if (!TakeMember(entry, key->substr(1, key->size() - 2), value, countryCount, true)) return std::nullopt;
            space();
            if (at >= n) return std::nullopt;
            if (json[at] == '}') {
                ++at;
                break;
            }
            if (json[at] != ',') return std::nullopt;
            ++at;
        }
    }
    space();
    if (at != n) return std::nullopt;
    return entry;
}

}  // namespace

std::optional<LeaderboardEntry> ParseLeaderboardEntry(std::string_view json, int countryCount) {
    if (json.empty() || json.front() != '{') return std::nullopt;
    if (auto flat = ReadFlatRecord(json, countryCount)) return flat;
    LeaderboardEntry entry;
    JsonScan scan(json);
    const bool ok = scan.Members(json, [&](std::string_view key, const JsonValueView& value) {
        TakeMember(entry, key, value, countryCount, false);
        return true;
    });
    if (!ok) return std::nullopt;
    return entry;
}

}  // namespace wl
