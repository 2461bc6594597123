#include "leaderboard/LeaderboardRanking.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <numeric>

#include "platform/services/RadixOrder.h"

namespace wl {

namespace {

// Puts rows[order[i]] at i by following the permutation's cycles: no second copy of the rows.
void ApplyOrder(std::vector<PlayerInfo>& rows, std::vector<uint32_t>& order) {
    for (uint32_t i = 0; i < order.size(); ++i) {
        if (order[i] == i) continue;
        uint32_t hole = i;
        PlayerInfo kept = std::move(rows[i]);
        for (;;) {
            const uint32_t from = order[hole];
            order[hole] = hole;
            if (from == i) {
                rows[hole] = std::move(kept);
                break;
            }
            rows[hole] = std::move(rows[from]);
            hole = from;
        }
    }
}

// A descending score as an ascending unsigned key: the sign bit flipped orders the signed
// values as unsigned ones, and the complement turns the order round.
uint64_t DescendingKey(int64_t score) { return ~(static_cast<uint64_t>(score) ^ (uint64_t{1} << 63)); }

// The records (with their delivered places) in the order they lie in the text. Children come in
// key order, which for device keys is scattered all over a large answer; read in that order,
// nearly every record would wait for memory.
std::vector<std::pair<std::string_view, uint32_t>> InTextOrder(const std::vector<DatabaseChild>& children) {
    std::vector<uint32_t> order(children.size());
    std::iota(order.begin(), order.end(), 0u);
    std::vector<uint64_t> places(children.size());
    for (size_t i = 0; i < children.size(); ++i) places[i] = reinterpret_cast<uintptr_t>(children[i].value.data());
    if (!std::is_sorted(places.begin(), places.end())) RadixOrder(order, places);
    places = {};
    std::vector<std::pair<std::string_view, uint32_t>> records;
    records.reserve(children.size());
    for (const uint32_t child : order) records.emplace_back(children[child].value, child);
    return records;
}

// Highest score first; the delivered order breaks ties (`delivered` lists the rows in it).
void SortByScore(std::vector<PlayerInfo>& rows, std::vector<uint32_t> delivered) {
    std::vector<uint64_t> keys(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) keys[i] = DescendingKey(rows[i].score);
    RadixOrder(delivered, keys);
    keys = {};
    ApplyOrder(rows, delivered);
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
    auto& rows = result.sorted;
    const auto& children = snapshot.children;
    rows.reserve(children.size());
    constexpr uint32_t kNoRow = UINT32_MAX;
    std::vector<uint32_t> rowOf(children.size(), kNoRow);  // by delivered place
    long mine = -1;                                        // the player's last record, delivered place
    for (const auto& [value, child] : InTextOrder(children)) {
        auto entry = ParseLeaderboardEntry(value, request.countryCount);
        if (!entry) {
            ++result.unreadable;
            continue;
        }
        if (request.IsLocalLeaderboard && entry->CountryNumber != request.countryCode) continue;
        if (entry->deviceID == request.myDeviceID) mine = std::max(mine, static_cast<long>(child));
        rowOf[child] = static_cast<uint32_t>(rows.size());
        rows.emplace_back(std::move(*entry));
    }
    std::vector<uint32_t> delivered;
    delivered.reserve(rows.size());
    for (const uint32_t row : rowOf)
        if (row != kNoRow) delivered.push_back(row);
    // Remember the player's row through the sort by its score and delivered place.
    if (mine >= 0) rows[rowOf[static_cast<size_t>(mine)]].position = -1;
    rowOf = {};
    SortByScore(rows, std::move(delivered));
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].position == -1) result.myIndex = static_cast<int>(i);
        rows[i].position = static_cast<int32_t>(i + 1);
    }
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
