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

// The records that are ranked: their delivered places and their scores as descending keys, read
// once in text order. Only these twelve bytes a record are kept: the row reads the record's
// texts again when it is made, so that a million of them beside the rows keep the read within
// its memory bound.
struct Ranked {
    std::vector<uint32_t> places;
    std::vector<uint64_t> keys;
};

Ranked ReadRecords(const std::vector<DatabaseChild>& children, const RankingRequest& request, int& unreadable) {
    const std::vector<uint32_t> textOrder = TextOrder(children);
    Ranked ranked;
    ranked.places.reserve(children.size());
    ranked.keys.reserve(children.size());
    for (size_t j = 0; j < textOrder.size(); ++j) {
        if (j + kAhead < textOrder.size()) __builtin_prefetch(&children[textOrder[j + kAhead]]);
        const uint32_t child = textOrder[j];
        const auto record = ViewLeaderboardEntry(children[child].value, request.countryCount);
        if (!record) {
            ++unreadable;
            continue;
        }
        if (request.IsLocalLeaderboard && record->CountryNumber != request.countryCode) continue;
        ranked.places.push_back(child);
        ranked.keys.push_back(DescendingKey(record->score));
    }
    return ranked;
}

// The delivered places of the ranked records, highest score first; equal scores keep the
// delivered order. Where the scores span less than 2^43 (any real board) score and place make one
// key and one sort of the keys themselves does; otherwise a sort by place, then a stable one by
// score.
std::vector<uint32_t> ByScore(Ranked ranked) {
    constexpr int kPlaceBits = 21;  // the read's bounds keep fewer children than 2^21
    auto& [places, keys] = ranked;
    const size_t n = places.size();
    if (n == 0) return {};
    const auto [lowestAt, highestAt] = std::minmax_element(keys.begin(), keys.end());
    const uint64_t lowest = *lowestAt, highest = *highestAt;
    const bool fewPlaces = std::ranges::all_of(places, [](uint32_t p) { return p < (uint32_t{1} << kPlaceBits); });
    std::vector<uint32_t> order(n);
    if (fewPlaces && highest - lowest < uint64_t{1} << (64 - kPlaceBits)) {
        for (size_t i = 0; i < n; ++i) keys[i] = (keys[i] - lowest) << kPlaceBits | places[i];
        places = {};
        RadixSort(keys);
        for (size_t i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(keys[i] & ((uint64_t{1} << kPlaceBits) - 1));
        return order;
    }
    std::iota(order.begin(), order.end(), 0u);
    std::vector<uint64_t> byPlace(places.begin(), places.end());
    RadixOrder(order, byPlace);
    byPlace = {};
    RadixOrder(order, keys);  // stable: the delivered order stays among equal scores
    for (uint32_t& at : order) at = places[at];
    return order;
}

// A row's text: the raw string's own where it is, else decoded.
void TakeText(EntryText field, std::string_view raw, std::string& text) {
    if (const auto plain = PlainLeaderboardText(field, raw))
        text.assign(*plain);
    else
        AppendLeaderboardText(field, raw, text);
}

// The rows of the children at `places`, in that order and numbered from 1, each built once in its
// place; `myIndex` becomes the row of the player's last delivered record.
std::vector<PlayerInfo> RowsInOrder(const std::vector<DatabaseChild>& children, const std::vector<uint32_t>& places,
                                    const RankingRequest& request, int& myIndex) {
    std::vector<PlayerInfo> rows;
    rows.reserve(places.size());
    long mine = -1;  // the delivered place of the player's row
    for (size_t i = 0; i < places.size(); ++i) {
        if (i + 2 * kAhead < places.size()) __builtin_prefetch(&children[places[i + 2 * kAhead]]);
        if (i + kAhead < places.size()) {
            const std::string_view ahead = children[places[i + kAhead]].value;
            for (size_t line = 0; line < std::min<size_t>(ahead.size(), 192); line += 64)
                __builtin_prefetch(ahead.data() + line);
        }
        const auto record = ViewLeaderboardEntry(children[places[i]].value, request.countryCount);
        PlayerInfo& row = rows.emplace_back();
        row.position = static_cast<int32_t>(i + 1);
        if (!record) continue;  // it was read a moment ago: never so
        TakeText(EntryText::username, record->username, row.username);
        row.score = record->score;
        TakeText(EntryText::deviceID, record->deviceID, row.deviceID);
        row.CountryNumber = record->CountryNumber;
        TakeText(EntryText::since, record->since, row.since);
        if (row.deviceID == request.myDeviceID && static_cast<long>(places[i]) > mine) {
            mine = places[i];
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
    const std::vector<uint32_t> places = ByScore(ReadRecords(snapshot.children, request, result.unreadable));
    result.sorted = RowsInOrder(snapshot.children, places, request, result.myIndex);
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
