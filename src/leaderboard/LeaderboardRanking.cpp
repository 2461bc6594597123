#include "leaderboard/LeaderboardRanking.h"

#include <algorithm>
#include <charconv>
#include <numeric>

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

// Highest score first; the delivered order breaks ties, which makes this the stable sort.
void SortByScore(std::vector<PlayerInfo>& rows) {
    std::vector<std::pair<int64_t, uint32_t>> keys(rows.size());
    for (uint32_t i = 0; i < rows.size(); ++i) keys[i] = {rows[i].score, i};
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<uint32_t> order(rows.size());
    for (uint32_t i = 0; i < rows.size(); ++i) order[i] = keys[i].second;
    keys.clear();
    keys.shrink_to_fit();
    ApplyOrder(rows, order);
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
    rows.reserve(snapshot.children.size());
    long mine = -1;  // in delivered order
    for (const DatabaseChild& child : snapshot.children) {
        auto entry = ParseLeaderboardEntry(child.value, request.countryCount);
        if (!entry) {
            ++result.unreadable;
            continue;
        }
        if (request.IsLocalLeaderboard && entry->CountryNumber != request.countryCode) continue;
        if (entry->deviceID == request.myDeviceID) mine = static_cast<long>(rows.size());
        rows.emplace_back(std::move(*entry));
    }
    // Remember the player's row through the sort by its score and delivered place.
    if (mine >= 0) rows[mine].position = -1;
    SortByScore(rows);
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
