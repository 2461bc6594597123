#include "leaderboard/LeaderboardEntry.h"

#include <algorithm>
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

// Takes one member into `record` by the tolerant rules: a wrong-typed field reads as empty or 0,
// a country outside the flag list reads as none. False when a number is not a plain whole one,
// which the general reader then settles.
bool TakeMember(LeaderboardRecordView& record, std::string_view key, const JsonValueView& value, int countryCount,
                bool strictNumbers) {
    const auto text = [&] { return value.kind == JsonKind::String ? value.raw : std::string_view(); };
    const auto number = [&](bool& ok) -> int64_t {
        if (value.kind != JsonKind::Number) return 0;
        const auto n = JsonScan::WholeNumber(value.raw);
        ok = n.has_value() || !strictNumbers;
        return n.value_or(0);
    };
    bool ok = true;
    if (key == "username") {
        record.username = text();
    } else if (key == "score") {
        record.score = number(ok);
    } else if (key == "deviceID") {
        record.deviceID = text();
    } else if (key == "CountryNumber") {
        const int64_t n = number(ok);
        record.CountryNumber = n >= 0 && n < countryCount ? static_cast<int32_t>(n) : 0;
    } else if (key == "since") {
        record.since = text();
    }
    return ok;
}

// The quick way through a record as the game writes it: one flat object of strings without
// escapes and plain numbers. nullopt for anything else (escapes, nested values, literals, odd
// numbers, broken text), which the general reader takes instead.
std::optional<LeaderboardRecordView> ReadFlatRecord(std::string_view json, int countryCount) {
    size_t at = 0;
    const size_t n = json.size();
    const auto space = [&] {
        while (at < n && IsJsonSpace(json[at])) ++at;
    };
    // A string without escapes or control characters, from its opening quote; its raw text.
    const auto string = [&]() -> std::optional<std::string_view> {
        const size_t start = at;
        at = JsonScan::PlainRunEnd(json, at + 1);
        if (at >= n || json[at] != '"') return std::nullopt;
        ++at;
        return json.substr(start, at - start);
    };
    LeaderboardRecordView record;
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
            if (!TakeMember(record, key->substr(1, key->size() - 2), value, countryCount, true)) return std::nullopt;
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
    return record;
}

}  // namespace

std::optional<LeaderboardRecordView> ViewLeaderboardEntry(std::string_view json, int countryCount) {
    if (json.empty() || json.front() != '{') return std::nullopt;
    if (auto flat = ReadFlatRecord(json, countryCount)) return flat;
    LeaderboardRecordView record;
    JsonScan scan(json);
    const bool ok = scan.Members(json, [&](std::string_view key, const JsonValueView& value) {
        TakeMember(record, key, value, countryCount, false);
        return true;
    });
    if (!ok) return std::nullopt;
    return record;
}

std::optional<std::string_view> PlainLeaderboardText(EntryText field, std::string_view raw) {
    if (raw.empty()) return raw;
    const std::string_view inner = raw.substr(1, raw.size() - 2);
    // Printable ASCII decodes to itself, and every character of it is one on the screen too.
    const auto printable = [](char c) { return c >= 0x20 && c < 0x7F; };
    if (JsonScan::PlainRunEnd(inner, 0) != inner.size() || !std::ranges::all_of(inner, printable)) return std::nullopt;
    const size_t limit = field == EntryText::username   ? EntryLimits::kNameBytes
                         : field == EntryText::deviceID ? EntryLimits::kDeviceIdBytes
                                                        : EntryLimits::kSinceBytes;
    return inner.substr(0, limit);
}

void AppendLeaderboardText(EntryText field, std::string_view raw, std::string& out) {
    if (const auto plain = PlainLeaderboardText(field, raw)) {
        out += *plain;
    } else if (field == EntryText::username) {
        // Decoded with room for one long character more, then cut where a character ends, so a
        // flag or a family at the limit is dropped whole rather than split.
        const std::string name = JsonScan::DecodeString(raw, EntryLimits::kNameBytes + kLongestCharacterBytes);
        out.append(name, 0, Graphemes::PrefixOfBytes(name, EntryLimits::kNameBytes));
    } else {
        out += JsonScan::DecodeString(
            raw, field == EntryText::deviceID ? EntryLimits::kDeviceIdBytes : EntryLimits::kSinceBytes);
    }
}

std::optional<LeaderboardEntry> ParseLeaderboardEntry(std::string_view json, int countryCount) {
    const auto record = ViewLeaderboardEntry(json, countryCount);
    if (!record) return std::nullopt;
    LeaderboardEntry entry;
    AppendLeaderboardText(EntryText::username, record->username, entry.username);
    entry.score = record->score;
    AppendLeaderboardText(EntryText::deviceID, record->deviceID, entry.deviceID);
    entry.CountryNumber = record->CountryNumber;
    AppendLeaderboardText(EntryText::since, record->since, entry.since);
    return entry;
}

}  // namespace wl
