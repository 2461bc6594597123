#include "leaderboard/LeaderboardRanking.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <numeric>

#include "platform/services/RadixOrder.h"

namespace wl {

namespace {

// A descending score as an ascending unsigned key: the sign bit flipped orders the signed
// values as unsigned ones, and the complement turns the order round.
uint64_t DescendingKey(int64_t score) { return ~(static_cast<uint64_t>(score) ^ (uint64_t{1} << 63)); }

// How many records ahead of the one being handled their memory is asked for.
constexpr size_t kAhead = 16;

// The children's places in the order their records lie in the text. Children come in key order,
// which for device keys is scattered all over a large answer; read in that order, nearly every
// record would wait for memory.
std::vector<uint32_t> TextOrder(const std::vector<DatabaseChild>& children) {
    std::vector<uint32_t> order(children.size());
    std::iota(order.begin(), order.end(), 0u);
    std::vector<uint64_t> places(children.size());
    for (size_t i = 0; i < children.size(); ++i) places[i] = reinterpret_cast<uintptr_t>(children[i].value.data());
    if (!std::is_sorted(places.begin(), places.end())) RadixOrder(order, places);
    return order;
}

// A ranked record before its row is made: its numbers, its delivered place and its texts. A text
// that is its raw string's own is a view of the answer; the others are decoded into the ranking's
// arena.
struct Ranked {
    int64_t score;
    const char* texts[3];  // username, deviceID, since
    uint32_t delivered;
    int32_t CountryNumber;
    uint16_t bytes[3];
};

// The text of one field, where it lies or decoded into the arena.
std::string_view KeptText(EntryText field, std::string_view raw, KeyArena& arena, std::string& scratch) {
    if (const auto plain = PlainLeaderboardText(field, raw)) return *plain;
    scratch.clear();
    AppendLeaderboardText(field, raw, scratch);
    return arena.Keep(scratch);
}

// Every record read once, in text order, into what its row needs.
std::vector<Ranked> ReadRecords(const std::vector<DatabaseChild>& children, const RankingRequest& request,
                                KeyArena& arena, int& unreadable) {
    const std::vector<uint32_t> textOrder = TextOrder(children);
    std::vector<Ranked> ranked;
    ranked.reserve(children.size());
    std::string scratch;
    for (size_t j = 0; j < textOrder.size(); ++j) {
        if (j + kAhead < textOrder.size()) __builtin_prefetch(&children[textOrder[j + kAhead]]);
        const uint32_t child = textOrder[j];
        const auto record = ViewLeaderboardEntry(children[child].value, request.countryCount);
        if (!record) {
            ++unreadable;
            continue;
        }
        if (request.IsLocalLeaderboard && record->CountryNumber != request.countryCode) continue;
        const std::string_view texts[3] = {KeptText(EntryText::username, record->username, arena, scratch),
                                           KeptText(EntryText::deviceID, record->deviceID, arena, scratch),
                                           KeptText(EntryText::since, record->since, arena, scratch)};
        Ranked& kept = ranked.emplace_back();
        kept.score = record->score;
        kept.delivered = child;
        kept.CountryNumber = record->CountryNumber;
        for (int t = 0; t < 3; ++t) {
            kept.texts[t] = texts[t].data();
            kept.bytes[t] = static_cast<uint16_t>(texts[t].size());
        }
    }
    return ranked;
}

// The places in `ranked` of the rows, highest score first; equal scores keep the delivered order.
// Where the scores span less than 2^43 (any real board) score and delivered place make one key
// and one sort does; otherwise a sort by place, then a stable one by score.
std::vector<uint32_t> ByScore(const std::vector<Ranked>& ranked) {
    constexpr int kPlaceBits = 21;  // the read's bounds keep fewer children than 2^21
    std::vector<uint32_t> order(ranked.size());
    std::iota(order.begin(), order.end(), 0u);
    if (ranked.empty()) return order;
    std::vector<uint64_t> keys(ranked.size());
    uint64_t lowest = UINT64_MAX, highest = 0;
    bool fewPlaces = true;
    for (const Ranked& record : ranked) {
        const uint64_t key = DescendingKey(record.score);
        lowest = std::min(lowest, key);
        highest = std::max(highest, key);
        fewPlaces = fewPlaces && record.delivered < (uint32_t{1} << kPlaceBits);
    }
    if (fewPlaces && highest - lowest < uint64_t{1} << (64 - kPlaceBits)) {
        for (size_t i = 0; i < ranked.size(); ++i)
            keys[i] = (DescendingKey(ranked[i].score) - lowest) << kPlaceBits | ranked[i].delivered;
        RadixOrder(order, keys);
        return order;
    }
    for (size_t i = 0; i < ranked.size(); ++i) keys[i] = ranked[i].delivered;
    RadixOrder(order, keys);
    for (size_t i = 0; i < ranked.size(); ++i) keys[i] = DescendingKey(ranked[i].score);
    RadixOrder(order, keys);  // stable: the delivered order stays among equal scores
    return order;
}

// The rows in `order`, numbered from 1, each built once in its place; `myIndex` becomes the row of
// the player's last delivered record.
std::vector<PlayerInfo> RowsInOrder(const std::vector<Ranked>& ranked, const std::vector<uint32_t>& order,
                                    const std::string& myDeviceID, int& myIndex) {
    std::vector<PlayerInfo> rows;
    rows.reserve(order.size());
    long mine = -1;  // the delivered place of the player's row
    for (size_t i = 0; i < order.size(); ++i) {
        if (i + 2 * kAhead < order.size()) __builtin_prefetch(&ranked[order[i + 2 * kAhead]]);
        if (i + kAhead < order.size()) __builtin_prefetch(ranked[order[i + kAhead]].texts[1]);
        const Ranked& record = ranked[order[i]];
        PlayerInfo& row = rows.emplace_back();
        row.username.assign(record.texts[0], record.bytes[0]);
        row.score = record.score;
        row.deviceID.assign(record.texts[1], record.bytes[1]);
        row.CountryNumber = record.CountryNumber;
        row.since.assign(record.texts[2], record.bytes[2]);
        row.position = static_cast<int32_t>(i + 1);
        if (row.deviceID == myDeviceID && static_cast<long>(record.delivered) > mine) {
            mine = record.delivered;
            myIndex = static_cast<int>(i);
        }
    }
    return rows;
}

}  // namespace

std::optional<int> ParseFetchCount(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    const size_t last = text.find_last_not_of(" \t\r\n");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    if (*begin == '+') ++begin;
    int value = 0;
    const auto [stop, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

DatabaseReadBounds LeaderboardReadBounds() {
    DatabaseReadBounds bounds;
    bounds.maxChildren = 2'000'000;
    bounds.maxChildBytes = 4096;
    bounds.objectChildrenOnly = true;
    bounds.bytesPerChild = 96;
    return bounds;
}

RankingResult RankLeaderboard(const DatabaseSnapshot& snapshot, const RankingRequest& request) {
    RankingResult result;
    result.skipped = snapshot.skipped;
    {
        KeyArena arena;
        const std::vector<Ranked> ranked = ReadRecords(snapshot.children, request, arena, result.unreadable);
        result.sorted = RowsInOrder(ranked, ByScore(ranked), request.myDeviceID, result.myIndex);
    }
    const auto& rows = result.sorted;
    result.top3.assign(rows.begin(), rows.begin() + static_cast<long>(std::min<size_t>(3, rows.size())));
    const auto n = ParseFetchCount(request.fetchCount);
    if (result.myIndex < 0) {
        if (n && *n >= 1) {
            const size_t shown = std::min(rows.size(), 2 * static_cast<size_t>(*n));
            result.leading.assign(rows.begin(), rows.begin() + static_cast<long>(shown));
        }
        return result;
    }
    if (!n || *n < 1) {
        RankingResult failed;
        failed.error =
            "the neighbourhood size \"" + request.fetchCount.substr(0, 32) + "\" is not a whole number of at least 1";
        return failed;
    }
    const long b = result.myIndex, size = static_cast<long>(rows.size());
    const long upperFrom = std::max(0L, b - *n);
    const long lowerTo = std::min(size, b + *n);
    result.upper.assign(rows.begin() + upperFrom, rows.begin() + b);
    result.lower.assign(rows.begin() + b + 1, rows.begin() + std::max(b + 1, lowerTo));
    return result;
}

}  // namespace wl
