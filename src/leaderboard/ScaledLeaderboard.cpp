#include "leaderboard/ScaledLeaderboard.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "leaderboard/ScaledLeaderboardRebuild.h"
#include "platform/services/JsonScan.h"
#include "platform/services/database/DatabaseQuery.h"
#include "platform/services/database/DatabaseTransaction.h"
#include "platform/system/WallClock.h"

namespace wl {

namespace {

// A tie group at the player's score larger than this is not counted by reading it: the whole
// node is read instead.
constexpr int64_t kLargestTieRead = 2000;
constexpr int kTransactionTries = 20;
constexpr int64_t kLargestCount = int64_t{1} << 40;
// Every opening compares a few records of the board with their ranked copies: the board's first
// keys (all of a small board), and a window that sweeps on through the keys opening by opening.
constexpr int kFirstCompared = 24;
constexpr int kSweepCompared = 16;
constexpr const char* kContradicts = "a ranked record contradicts its rank";

// Where this process's sweep goes on from: the key after the last one compared, at first the
// player's own (so clients sweep from different places).
std::string& SweepFrom() {
    static std::string from;
    return from;
}

// A key as a JSON string bound.
std::string KeyBound(std::string_view key) {
    std::string out = "\"";
    for (const char c : key) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
            out += code;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Hex(uint64_t value, int digits) {
    char text[17];
    std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(value));
    return text;
}

// The key's place in the database's key order as text: 32-bit integer keys first, by value.
std::string KeyCode(std::string_view key) {
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
    const bool canonical =
        !key.empty() && ec == std::errc() && end == key.data() + key.size() && std::to_string(value) == key;
    if (canonical) return "0" + Hex(static_cast<uint32_t>(value) ^ 0x80000000u, 8);
    return "1" + std::string(key);
}

// Highest score first: the signed score made unsigned in order, then inverted.
std::string ScoreCode(int64_t score) { return Hex(~(static_cast<uint64_t>(score) ^ (uint64_t{1} << 63)), 16); }
std::string CountryCode(int32_t country) { return Hex(static_cast<uint32_t>(country), 8); }

// A node read whole (a record, a count) is small; a larger one is only ever read for its children.
constexpr size_t kLargestWholeNode = 64 * 1024;

// What a read handed over, copied off the worker: the (narrowed) children, and a small node's text.
struct Fetched {
    std::string error;
    std::vector<std::pair<std::string, std::string>> children;
    std::string scalar;  // the node's JSON, when small
    bool exists = false;
    size_t bytes = 0;
    size_t answered = 0;  // children sent, the ones the reader left out too
};

DatabaseReader Into(std::function<void(Fetched)> done) {
    return [done = std::move(done)](const DatabaseRead& read) -> std::function<void()> {
        Fetched fetched{read.error,
                        {},
                        {},
                        read.snapshot.exists,
                        read.snapshot.text.size(),
                        read.snapshot.children.size() + read.snapshot.skipped};
        for (const DatabaseChild& child : read.snapshot.children)
            fetched.children.emplace_back(std::string(child.key), std::string(child.value));
        if (read.snapshot.text.size() <= kLargestWholeNode) fetched.scalar = read.snapshot.text;
        return [done, fetched = std::move(fetched)]() mutable { done(std::move(fetched)); };
    };
}

// A ranked record as another client wrote it, trusted only when its codes say what its fields do.
struct RankedRow {
    PlayerInfo row;
    std::string rank, countryRank;
};

std::optional<RankedRow> ParseRanked(const std::string& key, const std::string& json, int countryCount) {
    auto entry = ParseLeaderboardEntry(json, countryCount);
    if (!entry || entry->deviceID != key) return std::nullopt;
    RankedRow ranked{PlayerInfo(*entry), {}, {}};
    JsonScan scan(json);
    const auto value = scan.Value(true);
    if (!value || value->kind != JsonKind::Object) return std::nullopt;
    scan.Members(value->raw, [&](std::string_view name, const JsonValueView& member) {
        if (member.kind != JsonKind::String) return true;
        if (name == "rank") ranked.rank = JsonScan::DecodeString(member.raw, 1024);
        if (name == "countryRank") ranked.countryRank = JsonScan::DecodeString(member.raw, 1024);
        return true;
    });
    const auto& r = ranked.row;
    if (ranked.rank != RankCode(r.score, key) || ranked.countryRank != CountryRankCode(r.CountryNumber, r.score, key))
        return std::nullopt;
    return ranked;
}

// Scores are counted in buckets of this many, so a read takes a bucket's counts and the buckets'
// sums, never every score's.
constexpr int64_t kBucketWidth = 100;

int64_t BucketOf(int64_t score) { return ScoreBucket(score); }

// The paths of a histogram (the global one, or a country's) for one score.
std::string BucketsPath(const std::string& histogram) { return histogram + "/buckets"; }
std::string ScoresPath(const std::string& histogram, int64_t score) {
    return histogram + "/scores/" + std::to_string(BucketOf(score));
}

// The counts node: score → players. nullopt when a child is not a whole count.
std::optional<std::map<int64_t, int64_t>> ParseCounts(const Fetched& fetched) {
    std::map<int64_t, int64_t> counts;
    for (const auto& [key, value] : fetched.children) {
        int64_t score = 0;
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), score);
        const auto count = JsonScan::WholeNumber(value);
        // Other clients write these: a count beyond any number of players is no count, and keeps
        // the sums from overflowing.
        if (ec != std::errc() || end != key.data() + key.size() || !count || *count < 0 || *count > kLargestCount)
            return std::nullopt;
        counts[score] = *count;
    }
    return counts;
}

// What leaderboard_meta says: the number of ranked records, and whether they were built from the
// whole board. nullopt when it holds no whole count.
struct Meta {
    int64_t count = 0;
    bool built = false;
};
std::optional<Meta> ParseMeta(const std::string& json) {
    JsonScan scan(json);
    const auto value = scan.Value(true);
    if (!value || value->kind != JsonKind::Object) return std::nullopt;
    std::optional<Meta> meta;
    bool built = false;
    scan.Members(value->raw, [&](std::string_view name, const JsonValueView& member) {
        if (name == "count" && member.kind == JsonKind::Number) {
            if (const auto count = JsonScan::WholeNumber(member.raw)) meta = Meta{*count, false};
        }
        if (name == "built") built = member.kind == JsonKind::True;
        return true;
    });
    if (meta) meta->built = built;
    return meta;
}

// One opening in flight: its reads, then the views worked out from them.
struct Opening : std::enable_shared_from_this<Opening> {
    DatabaseRoot& root;
    RankingRequest request;
    std::function<void(ScaledOpening)> done;
    ScaledOpening out;
    int n = 0;
    int waiting = 0;
    std::optional<RankedRow> mine;
    // The shown tab's bucket sums (the global ones for the trust check too), the player's bucket.
    Fetched buckets, globalBuckets, meta, top, bucket, above, below, ties;
    // The board's records and their ranked copies compared this time (see Compared).
    Fetched firstBoard, firstRanked, sweepBoard, sweepRanked;
    // Every ranked record the views hold, with its score: the counts must count at least these.
    std::map<std::string, int64_t> seen;

    Opening(DatabaseRoot& r, RankingRequest q, std::function<void(ScaledOpening)> d)
        : root(r), request(std::move(q)), done(std::move(d)) {}

    DatabaseReference Ref(const std::string& path) const { return root.RootReference().Child(path); }
    bool Local() const { return request.IsLocalLeaderboard; }
    std::string Prefix() const { return Local() ? CountryCode(request.countryCode) : ""; }
    std::string OrderChild() const { return Local() ? "countryRank" : "rank"; }
    std::string Histogram() const {
        return Local() ? std::string(scaled::kCountryCounts) + "/" + std::to_string(request.countryCode)
                       : std::string(scaled::kCounts);
    }
    // A code bound as a JSON string.
    static std::string Bound(const std::string& code) { return "\"" + code + "\""; }

    // Starts a read; `into` gets its answer; `next` runs when every read started so far is in.
    void Read(Fetched& into, const std::function<void(DatabaseReader)>& start, void (Opening::*next)()) {
        ++waiting;
        ++out.requests;
        start(Into([self = shared_from_this(), &into, next](Fetched fetched) {
            self->out.bytesRead += fetched.bytes;
            into = std::move(fetched);
            if (--self->waiting == 0) ((*self).*next)();
        }));
    }
    void Get(Fetched& into, const std::string& path, void (Opening::*next)()) {
        Read(
            into, [&](DatabaseReader reader) { root.GetValueOnce(Ref(path), std::move(reader)); }, next);
    }
    void Query(Fetched& into, DatabaseQuery query, void (Opening::*next)(), const char* node = scaled::kRanked) {
        Read(
            into,
            [&](DatabaseReader reader) {
                root.QueryOnce(Ref(node), query, std::move(reader), LeaderboardReadBounds());
            },
            next);
    }

    // The same keys of the board and of the ranked records: from the first, and from the sweep's place.
    void Compare() {
        const DatabaseQuery first{"$key", "", "", "", kFirstCompared};
        Query(firstBoard, first, &Opening::ViewsIn, scaled::kBoard);
        Query(firstRanked, first, &Opening::ViewsIn);
        if (SweepFrom().empty()) SweepFrom() = request.myDeviceID;
        const DatabaseQuery sweep{"$key", KeyBound(SweepFrom()), "", "", kSweepCompared};
        Query(sweepBoard, sweep, &Opening::ViewsIn, scaled::kBoard);
        Query(sweepRanked, sweep, &Opening::ViewsIn);
    }

    // Why the compared records say the ranked records are stale ("" when they agree): a record of
    // the board that has no ranked copy, or one that says something else, or a ranked record of no
    // record, within the keys both answers cover. Records the rebuild would leave out (not records,
    // under a key not their own) are left out here too.
    std::string Stale(const Fetched& board, const Fetched& ranked, size_t asked) const {
        const auto coveredTo = [asked](const Fetched& f) -> const std::string* {
            return f.answered >= asked && !f.children.empty() ? &f.children.back().first : nullptr;
        };
        // Keys as the answers order them (ApplyQuery's "$key" order: by their text).
        const std::string* end = coveredTo(board);
        if (const std::string* r = coveredTo(ranked); r && (!end || *r < *end)) end = r;
        const auto covered = [end](const std::string& key) { return !end || key <= *end; };
        std::map<std::string, PlayerInfo> copies;
        for (const auto& [key, value] : ranked.children) {
            if (!covered(key)) continue;
            auto row = ParseRanked(key, value, request.countryCount);
            if (!row) return kContradicts;
            copies.emplace(key, std::move(row->row));
        }
        for (const auto& [key, value] : board.children) {
            const auto entry = ParseLeaderboardEntry(value, request.countryCount);
            if (!covered(key) || !entry || entry->deviceID != key) continue;
            const auto copy = copies.find(key);
            if (copy == copies.end()) return "a record on the board has no ranked copy";
            const PlayerInfo& c = copy->second;
            if (c.username != entry->username || c.score != entry->score || c.CountryNumber != entry->CountryNumber ||
                c.since != entry->since)
                return "a record on the board differs from its ranked copy";
            copies.erase(copy);
        }
        return copies.empty() ? "" : "a ranked record has no record on the board";
    }

    // Checks the compared windows and moves the sweep on; "" when they agree.
    std::string Compared() {
        std::string stale = Stale(firstBoard, firstRanked, kFirstCompared);
        if (stale.empty()) stale = Stale(sweepBoard, sweepRanked, kSweepCompared);
        const bool full = sweepBoard.answered >= static_cast<size_t>(kSweepCompared) && !sweepBoard.children.empty();
        // On from the last key compared (it is compared again), or round to the first. Keys are
        // other clients' text: one longer than any device identifier starts the sweep afresh.
        // A window of children that are no records would hold it at one key: it steps past it.
        if (full && sweepBoard.children.back().first == SweepFrom())
            SweepFrom() += '\x7f';
        else if (full)
            SweepFrom() = sweepBoard.children.back().first;
        else
            SweepFrom() = firstBoard.children.empty() ? "" : firstBoard.children.front().first;
        if (SweepFrom().size() > EntryLimits::kDeviceIdBytes) SweepFrom().clear();
        return stale;
    }
    // A server that ignores queries sends more than asked for.
    bool Ignored() const {
        const auto more = [](const Fetched& f, int asked) { return f.answered > static_cast<size_t>(asked); };
        return more(firstBoard, kFirstCompared) || more(firstRanked, kFirstCompared) ||
               more(sweepBoard, kSweepCompared) || more(sweepRanked, kSweepCompared);
    }

    void Finish() { done(std::move(out)); }
    void FallBack(const std::string& why) {
        out.fallBack = true;
        out.error = why;
        Finish();
    }
    void Rebuild(const std::string& why) {
        out.rebuild = true;
        FallBack(why);
    }

    void Start() {
        const auto size = ParseFetchCount(request.fetchCount);
        n = size.value_or(0);
        Get(meta, scaled::kMeta, &Opening::CountsIn);
        Get(globalBuckets, BucketsPath(scaled::kCounts), &Opening::CountsIn);
        if (Local()) Get(buckets, BucketsPath(Histogram()), &Opening::CountsIn);
        Get(top, std::string(scaled::kRanked) + "/" + request.myDeviceID, &Opening::CountsIn);
    }

    // The counts, the total and the player's own ranked record are in: the views next.
    void CountsIn() {
        for (const Fetched* f : {&meta, &globalBuckets, &buckets, &top})
            if (!f->error.empty()) return FallBack(f->error);
        if (!Local()) buckets = globalBuckets;
        const auto global = ParseCounts(globalBuckets);
        const auto registered = ParseMeta(meta.scalar);
        int64_t sum = 0;
        for (const auto& [score, count] : global.value_or(std::map<int64_t, int64_t>{})) sum += count;
        if (!registered || !registered->built) return Rebuild("the ranked records were never built from the board");
        if (!global || registered->count <= 0 || sum != registered->count)
            return Rebuild("the ranked records' counts do not add up");
        if (top.exists) {
            mine = ParseRanked(request.myDeviceID, top.scalar, request.countryCount);
            if (!mine) return FallBack("the player's ranked record contradicts its rank");
            if (Local() && mine->row.CountryNumber != request.countryCode) mine.reset();
        }
        if (mine && n < 1) {
            out.error = "the neighbourhood size \"" + request.fetchCount.substr(0, 32) +
                        "\" is not a whole number of at least 1";
            return Finish();
        }
        const std::string first = Bound(Prefix()), last = Bound(Prefix() + "g");
        // Without the player's row the list shows the ranking's first 2n rows: the podium's read
        // takes them too.
        const int leading = mine || n < 1 ? 3 : std::max(3, 2 * n);
        DatabaseQuery podium{OrderChild(), Local() ? first : "", Local() ? last : "", "", leading};
        Query(top, podium, &Opening::ViewsIn);
        Compare();
        if (!mine) return;
        Get(bucket, ScoresPath(Histogram(), mine->row.score), &Opening::ViewsIn);
        const std::string myCode = Bound(Local() ? mine->countryRank : mine->rank);
        Query(above, {OrderChild(), Local() ? first : "", myCode, "", 0, n + 1}, &Opening::ViewsIn);
        Query(below, {OrderChild(), myCode, Local() ? last : "", "", n}, &Opening::ViewsIn);
    }

    std::optional<std::vector<PlayerInfo>> Rows(const Fetched& fetched) {
        std::vector<PlayerInfo> rows;
        for (const auto& [key, value] : fetched.children) {
            auto ranked = ParseRanked(key, value, request.countryCount);
            if (!ranked) return std::nullopt;
            seen[key] = ranked->row.score;
            rows.push_back(std::move(ranked->row));
        }
        return rows;
    }

    void ViewsIn() {
        for (const Fetched* f : {&top, &bucket, &above, &below, &firstBoard, &firstRanked, &sweepBoard, &sweepRanked})
            if (!f->error.empty()) return FallBack(f->error);
        if (Ignored()) return FallBack("the server answered a query with more than it asked for");
        if (const std::string stale = Compared(); stale == kContradicts)
            return FallBack(stale);  // as the views' own records that do (no rebuild for them)
        else if (!stale.empty())
            return Rebuild("the ranked records are not the board's: " + stale);
        const auto podium = Rows(top);
        if (!podium) return FallBack(kContradicts);
        std::vector<PlayerInfo> leading = *podium;
        for (size_t i = 0; i < leading.size(); ++i) leading[i].position = static_cast<int32_t>(i + 1);
        out.result.top3.assign(leading.begin(),
                               leading.begin() + static_cast<long>(std::min<size_t>(3, leading.size())));
        if (!mine) {
            if (n >= 1) {
                leading.resize(std::min(leading.size(), 2 * static_cast<size_t>(n)));
                out.result.leading = std::move(leading);
            }
            return Total();
        }
        const auto up = Rows(above), down = Rows(below);
        if (!up || !down || up->empty() || down->empty() || up->back().deviceID != request.myDeviceID ||
            down->front().deviceID != request.myDeviceID)
            return FallBack("the neighbourhood does not hold the player's ranked record");
        out.result.upper.assign(up->begin(), up->end() - 1);
        out.result.lower.assign(down->begin() + 1, down->end());
        const int64_t tied = std::count_if(out.result.upper.begin(), out.result.upper.end(),
                                           [&](const PlayerInfo& p) { return p.score == mine->row.score; });
        if (tied < n || tied < static_cast<int64_t>(out.result.upper.size())) return Place(tied);
        // Every row above is tied with the player: the tie group may reach further up.
        const auto local = ParseCounts(bucket);
        const auto group = local ? local->find(mine->row.score) : std::map<int64_t, int64_t>::const_iterator{};
        if (!local || group == local->end() || group->second > kLargestTieRead)
            return FallBack("the player's score is shared by too many to count them by reading");
        const std::string scorePrefix = Prefix() + ScoreCode(mine->row.score);
        Query(ties, {OrderChild(), Bound(scorePrefix), Bound(Local() ? mine->countryRank : mine->rank)},
              &Opening::TiesIn);
    }

    void TiesIn() {
        if (!ties.error.empty()) return FallBack(ties.error);
        for (const auto& [key, value] : ties.children) seen[key] = mine->row.score;
        Place(static_cast<int64_t>(ties.children.size()) - 1);
    }

    // A ranked record the counts do not count (one written without its counts, or counts that
    // lost it): more records seen in a bucket, or at a score of the player's bucket, than counted.
    bool Undercounted(const std::map<int64_t, int64_t>& sums) const {
        std::map<int64_t, int64_t> inBucket, atScore;
        for (const auto& [key, score] : seen) {
            ++inBucket[BucketOf(score)];
            if (mine && BucketOf(score) == BucketOf(mine->row.score)) ++atScore[score];
        }
        const auto under = [](const std::map<int64_t, int64_t>& counted, const std::map<int64_t, int64_t>& found) {
            for (const auto& [at, count] : found)
                if (const auto it = counted.find(at); it == counted.end() || it->second < count) return true;
            return false;
        };
        if (under(sums, inBucket)) return true;
        if (!mine) return false;
        const auto scores = ParseCounts(bucket);
        return !scores || under(*scores, atScore);
    }

    // The player's place: everyone with a higher score (the buckets above, then the higher scores
    // of the player's bucket), then the tied ones before in key order.
    void Place(int64_t tiedBefore) {
        const auto sums = ParseCounts(buckets), scores = ParseCounts(bucket);
        if (!sums || !scores) return FallBack("the counts are not counts");
        int64_t higher = 0;
        for (auto it = sums->upper_bound(BucketOf(mine->row.score)); it != sums->end(); ++it) higher += it->second;
        for (auto it = scores->upper_bound(mine->row.score); it != scores->end(); ++it) higher += it->second;
        const int64_t position = higher + tiedBefore + 1;
        auto& r = out.result;
        for (size_t i = 0; i < r.upper.size(); ++i)
            r.upper[i].position = static_cast<int32_t>(position - static_cast<int64_t>(r.upper.size() - i));
        for (size_t i = 0; i < r.lower.size(); ++i) r.lower[i].position = static_cast<int32_t>(position + 1 + i);
        mine->row.position = static_cast<int32_t>(position);
        r.sorted = {mine->row};
        r.myIndex = 0;
        Total();
    }

    void Total() {
        const auto local = ParseCounts(buckets);
        if (!local) return FallBack("the counts are not counts");
        if (Undercounted(*local)) return Rebuild("the counts miss ranked records the views hold");
        for (const auto& [score, count] : *local) out.total += count;
        Finish();
    }
};

// Adds `delta` to the count at `path`, removing it at zero.
void AddToCount(DatabaseRoot& root, const std::string& path, int64_t delta, std::function<void(std::string)> done) {
    RunDatabaseTransaction(
        root, root.RootReference().Child(path),
        [delta](const std::string& current) -> std::optional<std::string> {
            const int64_t now = current == "null" ? 0 : JsonScan::WholeNumber(current).value_or(0);
            const int64_t next = std::max<int64_t>(0, now + delta);
            return next == 0 ? std::string("null") : std::to_string(next);
        },
        kTransactionTries, std::move(done));
}

// One submission's upkeep of the scaled records, step by step.
struct Submission : std::enable_shared_from_this<Submission> {
    DatabaseRoot& root;
    LeaderboardEntry entry;
    std::function<void(std::string)> done;
    size_t left = 0;
    std::string failure;

    Submission(DatabaseRoot& r, LeaderboardEntry e, std::function<void(std::string)> d)
        : root(r), entry(std::move(e)), done(std::move(d)) {}

    std::string RankedPath() const { return std::string(scaled::kRanked) + "/" + entry.deviceID; }

    // A rebuild under way overwrites the ranked records and the counts from its own whole read:
    // changes made meanwhile would be lost or counted twice. This submission is counted instead, so
    // the rebuild's mark (conditional on the count it saw) fails and the next opening rebuilds
    // with this record in its read. A claim that no longer stands (broken, expired) is no rebuild.
    void Start() {
        root.GetValueOnce(
            root.RootReference().Child(scaled::kRebuild), Into([self = shared_from_this()](Fetched claim) {
                if (!claim.error.empty()) return self->done(claim.error);
                const auto now =
                    std::chrono::duration_cast<std::chrono::seconds>(WallClock::Now().time_since_epoch()).count();
                if (claim.exists && ScaledClaimStands(claim.scalar, "", now))
                    return AddToCount(self->root, scaled::kMetaSubmissions, 1, [self](const std::string& error) {
                        self->done(error.empty() ? "a rebuild of the ranked records is under way" : error);
                    });
                self->ReadBefore();
            }));
    }

    void ReadBefore() {
        root.GetValueOnce(root.RootReference().Child(RankedPath()), Into([self = shared_from_this()](Fetched before) {
                              if (!before.error.empty()) return self->done(before.error);
                              // What the counts held for this device until now (nothing for a new one).
                              const auto old =
                                  before.exists ? ParseLeaderboardEntry(before.scalar, INT32_MAX) : std::nullopt;
                              self->root.SetRawJsonValue(self->root.RootReference().Child(self->RankedPath()),
                                                         RankedJson(self->entry), [self, old](std::string error) {
                                                             if (!error.empty()) return self->done(error);
                                                             self->MoveCounts(old);
                                                         });
                          }));
    }

    // One player moves from (old score, old country) to (score, country): the score's count and
    // its bucket's sum, globally and in the country.
    void MoveCounts(const std::optional<LeaderboardEntry>& old) {
        std::vector<std::pair<std::string, int64_t>> changes;
        const auto move = [&changes](const std::string& histogram, int64_t score, int64_t delta) {
            changes.emplace_back(ScoresPath(histogram, score) + "/" + std::to_string(score), delta);
            changes.emplace_back(BucketsPath(histogram) + "/" + std::to_string(BucketOf(score)), delta);
        };
        const auto country = [](int32_t c) { return std::string(scaled::kCountryCounts) + "/" + std::to_string(c); };
        if (!old) changes.emplace_back(scaled::kMetaCount, 1);
        if (!old || old->score != entry.score) {
            if (old) move(scaled::kCounts, old->score, -1);
            move(scaled::kCounts, entry.score, 1);
        }
        if (!old || old->score != entry.score || old->CountryNumber != entry.CountryNumber) {
            if (old) move(country(old->CountryNumber), old->score, -1);
            move(country(entry.CountryNumber), entry.score, 1);
        }
        if (changes.empty()) return Counted();
        left = changes.size();
        for (const auto& [path, delta] : changes)
            AddToCount(root, path, delta, [self = shared_from_this()](std::string e) {
                if (!e.empty() && self->failure.empty()) self->failure = e;
                if (--self->left == 0) self->Counted();
            });
    }

    // Last of all: a rebuild that began meanwhile sees the submission by this change.
    void Counted() {
        if (!failure.empty()) return done(failure);
        AddToCount(root, scaled::kMetaSubmissions, 1, done);
    }
};

}  // namespace

std::string RankCode(int64_t score, std::string_view key) { return ScoreCode(score) + KeyCode(key); }

int64_t ScoreBucket(int64_t score) { return score >= 0 ? score / kBucketWidth : -((-score - 1) / kBucketWidth) - 1; }

std::string CountryRankCode(int32_t country, int64_t score, std::string_view key) {
    return CountryCode(country) + RankCode(score, key);
}

std::string RankedJson(const LeaderboardEntry& entry) {
    std::string json = entry.ToJson();
    json.pop_back();
    return json + ",\"rank\":\"" + RankCode(entry.score, entry.deviceID) + "\",\"countryRank\":\"" +
           CountryRankCode(entry.CountryNumber, entry.score, entry.deviceID) + "\"}";
}

void OpenScaledLeaderboard(DatabaseRoot& root, const RankingRequest& request, std::function<void(ScaledOpening)> done) {
    std::make_shared<Opening>(root, request, std::move(done))->Start();
}

void SubmitScaledRecord(DatabaseRoot& root, const LeaderboardEntry& entry, std::function<void(std::string)> done) {
    std::make_shared<Submission>(root, entry, std::move(done))->Start();
}

}  // namespace wl
