/*
 * Folds a whole board into JSON text for the ranked, count and country-count nodes and writes it
 * to the database under a claim. A caller takes the claim first, then reads the board, then hands
 * the records to a Rebuild object. That object chains asynchronous steps: read the meta version,
 * write the three nodes side by side, read the claim again, mark the records built if the version
 * still matches. Each way out of the chain ends in Release, which gives the claim up and calls
 * `done`.
 */
#include "leaderboard/ScaledLeaderboardRebuild.h"

#include <nlohmann/json.hpp>

#include "leaderboard/ScaledLeaderboard.h"
#include "platform/services/JsonScan.h"
#include "platform/services/database/DatabaseTransaction.h"

namespace wl {

namespace {

constexpr int kTransactionTries = 20;
// A claim is a token and a time: anything longer is no claim of this game's.
constexpr size_t kLargestClaim = 4096;

struct Claim {
    std::string by;
    int64_t at = 0;
};

// The claim as another client wrote it; nullopt when there is none or it is not one.
std::optional<Claim> ParseClaim(const std::string& json) {
    // Checked before the scan, so oversized text costs no parsing.
    if (json.size() > kLargestClaim) return std::nullopt;
    JsonScan scan(json);
    const auto value = scan.Value(true);
    if (!value || value->kind != JsonKind::Object) return std::nullopt;
    Claim claim;
    // Kept apart from `at` because 0 is itself an accepted time: {"by":"a","at":0} is a claim,
    // {"by":"a"} is not.
    bool timed = false;
    scan.Members(value->raw, [&](std::string_view name, const JsonValueView& member) {
        if (name == "by" && member.kind == JsonKind::String) claim.by = JsonScan::DecodeString(member.raw, 1024);
        if (name == "at" && member.kind == JsonKind::Number) {
            const auto at = JsonScan::WholeNumber(member.raw);
            timed = at.has_value();
            claim.at = at.value_or(0);
        }
        return true;
    });
    if (claim.by.empty() || !timed) return std::nullopt;
    return claim;
}

// For one country or the whole board: bucket 2 holding score 210 once and score 250 three times
// gives {"buckets":{"2":4},"scores":{"2":{"210":1,"250":3}}}. The bucket sums are derived here
// from the score counts, so the two cannot disagree.
std::string HistogramJson(const std::map<int64_t, std::map<int64_t, int64_t>>& byBucket) {
    nlohmann::json sums = nlohmann::json::object(), scores = nlohmann::json::object();
    for (const auto& [bucket, counts] : byBucket) {
        int64_t sum = 0;
        for (const auto& [score, count] : counts) {
            scores[std::to_string(bucket)][std::to_string(score)] = count;
            sum += count;
        }
        sums[std::to_string(bucket)] = sum;
    }
    return nlohmann::json{{"buckets", sums}, {"scores", scores}}.dump();
}

DatabaseReference At(DatabaseRoot& root, const std::string& path) { return root.RootReference().Child(path); }

// One rebuild's writes, each step when the one before has answered.
struct Rebuild : std::enable_shared_from_this<Rebuild> {
    // Held by reference, so the root has to outlive the last callback of the chain.
    DatabaseRoot& root;
    // WriteRecords moves the three strings out; only `count` may be relied on after that.
    std::shared_ptr<ScaledRecords> records;
    std::string token;
    std::function<void(std::string)> done;
    std::string metaVersion;
    // The first error among the three node writes; empty while none has failed.
    std::string failure;
    int writing = 0;

    Rebuild(DatabaseRoot& r, std::shared_ptr<ScaledRecords> s, std::string t, std::function<void(std::string)> d)
        : root(r), records(std::move(s)), token(std::move(t)), done(std::move(d)) {}

    void Start() {
        if (!records) return Release("");
        // Checked before anything is written, so a board that is refused leaves the old nodes as
        // they were; the claim is still given up.
        if (records->ranked.size() > scaled::kLargestRebuildWrite)
            return Release("the board is too large to rebuild in one write");
        // The version after the whole read: any submission that keeps the scaled records from
        // here on changes it, and the mark below is not written over it.
        root.GetVersioned(At(root, scaled::kMeta), [self = shared_from_this()](DatabaseVersioned meta) {
            // Each callback of the chain captures `self`, which keeps this object alive once
            // WriteScaledRebuild has returned.
            if (!meta.error.empty()) return self->Release(meta.error);
            self->metaVersion = meta.etag;
            self->WriteRecords();
        });
    }

    void WriteRecords() {
        // Handed over, not copied: the ranked records of a large board take hundreds of megabytes.
        std::pair<const char*, std::string*> nodes[] = {{scaled::kRanked, &records->ranked},
                                                        {scaled::kCounts, &records->counts},
                                                        {scaled::kCountryCounts, &records->countryCounts}};
        // Set to the full number of nodes before the first write starts: counted up one by one, an
        // answer arriving inside the loop could bring it to zero early. It has to match the length
        // of `nodes`.
        writing = 3;
        for (auto& [path, json] : nodes)
            root.SetRawJsonValue(At(root, path), std::move(*json), [self = shared_from_this()](std::string error) {
                // An error does not end the wait: all three answers are awaited, so the claim is
                // not given up while one of these writes is still under way.
                if (!error.empty() && self->failure.empty()) self->failure = error;
                if (--self->writing == 0) self->RecordsWritten();
            });
    }

    // A client that took the claim over (this one having looked vanished) writes its own
    // records: then this one marks nothing.
    void RecordsWritten() {
        if (!failure.empty()) return Release(failure);
        root.GetValueOnce(At(root, scaled::kRebuild),
                          [self = shared_from_this()](const DatabaseRead& read) -> std::function<void()> {
                              // The verdict is worked out while the read is at hand; the action
                              // returned below captures only the verdict and the error, and so
                              // needs nothing of the read later.
                              const auto claim = read.error.empty() ? ParseClaim(read.snapshot.text) : std::nullopt;
                              const bool mine = claim && claim->by == self->token;
                              return [self, mine, error = read.error] {
                                  if (!error.empty()) return self->Release(error);
                                  // Release compares the token again, so the other client's claim
                                  // stays in place.
                                  if (!mine) return self->Release("another client took the rebuild over");
                                  self->Mark();
                              };
                          });
    }

    void Mark() {
        const std::string meta = "{\"built\":true,\"count\":" + std::to_string(records->count) + "}";
        root.SetIfVersion(At(root, scaled::kMeta), meta, metaVersion,
                          [self = shared_from_this()](DatabaseConditionalWrite write) {
                              // A conflict is looked at first to get its own message; otherwise
                              // the write's error goes on, and an empty one means the mark was
                              // written.
                              if (write.conflict)
                                  return self->Release(
                                      "submissions came in while rebuilding; the next opening "
                                      "rebuilds again");
                              self->Release(write.error);
                          });
    }

    // Gives the claim up (if it is still this client's) and reports `why`.
    void Release(const std::string& why) {
        RunDatabaseTransaction(
            root, At(root, scaled::kRebuild),
            [token = token](const std::string& current) -> std::optional<std::string> {
                // Compared inside the transaction, against the text it is about to replace, so a
                // claim that changed hands since RecordsWritten looked is not erased.
                const auto claim = ParseClaim(current);
                if (!claim || claim->by != token) return std::nullopt;
                // ParseClaim finds no claim in the text "null", so the next client can take the
                // rebuild at once.
                return std::string("null");
            },
            kTransactionTries,
            [self = shared_from_this(), why](std::string error) {
                // An earlier reason wins over an error in giving the claim up; that error is
                // reported only when `why` is empty.
                if (self->done) self->done(why.empty() ? error : why);
            });
    }
};

}  // namespace

// Adds one player to the ranked text and to both histograms. Each device may be added once only: a
// second Add would repeat its key and count the player twice.
void ScaledRecordsBuilder::Add(const LeaderboardEntry& entry) {
    // The text starts as "{", so a length above 1 means a member is already there and a comma is
    // due.
    if (ranked_.size() > 1) ranked_ += ',';
    // The device ID goes through the JSON library to be quoted and escaped; it becomes the
    // member's key.
    ranked_ += nlohmann::json(entry.deviceID).dump() + ":" + RankedJson(entry);
    const int64_t bucket = ScoreBucket(entry.score);
    ++global_[bucket][entry.score];
    ++countries_[entry.CountryNumber][bucket][entry.score];
    ++count_;
}

// Closes the texts and hands them over. The ranked text is moved out, so a builder is good for one
// Finish.
ScaledRecords ScaledRecordsBuilder::Finish() {
    ScaledRecords records;
    // An empty board yields "null" for all three nodes rather than an empty object.
    records.ranked = count_ > 0 ? std::move(ranked_) + "}" : "null";
    records.counts = count_ > 0 ? HistogramJson(global_) : "null";
    std::string countries = "{";
    // The same length test places the commas: countries 3 and 7 give {"3":…,"7":…}.
    for (const auto& [country, histogram] : countries_)
        countries += (countries.size() > 1 ? ",\"" : "\"") + std::to_string(country) + "\":" + HistogramJson(histogram);
    records.countryCounts = count_ > 0 ? countries + "}" : "null";
    records.count = count_;
    return records;
}

ScaledRecords ScaledRecordsOf(const DatabaseSnapshot& board, int countryCount) {
    ScaledRecordsBuilder builder;
    // Starts from the children the snapshot itself skipped: with 2 skipped and 1 of 5 children
    // refused below, `leftOut` is 3 and `count` is 4.
    size_t leftOut = board.skipped;
    for (const DatabaseChild& child : board.children) {
        const auto entry = ParseLeaderboardEntry(child.value, countryCount);
        // The ranked key is taken from the entry, so a record under a foreign key could otherwise
        // collide with that device's own.
        if (!entry || entry->deviceID != child.key) {
            ++leftOut;
            continue;
        }
        builder.Add(*entry);
    }
    ScaledRecords records = builder.Finish();
    records.leftOut = leftOut;
    return records;
}

// Goes through the same builder as a rebuild, but takes the entries as they come, without the key
// check.
std::vector<std::pair<std::string, std::string>> ScaledSeed(const std::vector<LeaderboardEntry>& board) {
    ScaledRecordsBuilder builder;
    for (const LeaderboardEntry& entry : board) builder.Add(entry);
    ScaledRecords records = builder.Finish();
    return {{scaled::kRanked, std::move(records.ranked)},
            {scaled::kCounts, std::move(records.counts)},
            {scaled::kCountryCounts, std::move(records.countryCounts)},
            {scaled::kMeta, "{\"built\":true,\"count\":" + std::to_string(records.count) + "}"}};
}

// Both limits are exclusive: with a lease of 600 and a time of 10000, another client's claim
// stands from 9401 to 10599. A client's own claim never stands against it, so it can claim again
// and renew the time.
bool ScaledClaimStands(const std::string& claimJson, const std::string& token, int64_t nowSeconds) {
    const auto claim = ParseClaim(claimJson);
    // A claim from the future is a broken clock's: it stands no longer than a fresh one.
    return claim && claim->by != token && claim->at > nowSeconds - scaled::kRebuildLeaseSeconds &&
           claim->at < nowSeconds + scaled::kRebuildLeaseSeconds;
}

void ClaimScaledRebuild(DatabaseRoot& root, const std::string& token, int64_t nowSeconds,
                        std::function<void(bool mine, std::string error)> done) {
    // Shared by the two callbacks below. The transaction may call its function again after a
    // collision; each call overwrites the value, so the last attempt decides.
    auto mine = std::make_shared<bool>(false);
    RunDatabaseTransaction(
        root, At(root, scaled::kRebuild),
        [mine, token, nowSeconds](const std::string& current) -> std::optional<std::string> {
            const bool stands = ScaledClaimStands(current, token, nowSeconds);
            *mine = !stands;
            if (stands) return std::nullopt;
            // The first three arguments are the library's defaults, given only to reach the
            // fourth: a token with malformed UTF-8 gets replacement characters instead of making
            // dump throw.
            return nlohmann::json{{"by", token}, {"at", nowSeconds}}.dump(-1, ' ', false,
                                                                          nlohmann::json::error_handler_t::replace);
        },
        kTransactionTries, [mine, done = std::move(done)](std::string error) { done(error.empty() && *mine, error); });
}

// The Rebuild must be owned by a shared_ptr before Start, which calls shared_from_this; afterwards
// the pending callbacks are its only owners.
void WriteScaledRebuild(DatabaseRoot& root, std::shared_ptr<ScaledRecords> records, const std::string& token,
                        std::function<void(std::string error)> done) {
    std::make_shared<Rebuild>(root, std::move(records), token, std::move(done))->Start();
}

}  // namespace wl
