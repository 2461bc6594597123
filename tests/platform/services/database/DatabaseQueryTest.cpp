// Queries on a node's children and conditional writes, as the REST protocol has them: the query's
// answer worked out from a whole node, the same answer from the local store, the test double and
// a REST server (one that answers queries and one that ignores them), and counters kept exact by
// clients that race to change them.
#include <signal.h>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <optional>

#include "platform/services/ServiceTestSupport.h"
#include "platform/services/database/DatabaseQuery.h"
#include "platform/services/database/DatabaseSnapshotText.h"
#include "platform/services/database/DatabaseTransaction.h"
#include "platform/services/database/DatabaseTree.h"
#include "platform/services/database/FakeDatabaseRoot.h"
#include "platform/services/database/LocalDatabase.h"
#include "platform/services/database/RestDatabase.h"

namespace wl {
namespace {

using namespace std::chrono_literals;

// A board with ties at 5, a record without a score and one whose score is text.
constexpr const char* kBoard = R"({
    "d": {"score": 5, "CountryNumber": 2}, "a": {"score": 9, "CountryNumber": 2}, "c": {"score": 5},
    "b": {"score": 5, "CountryNumber": 1}, "e": {"score": 1}, "10": {"score": 5}, "n": {"name": "no score"},
    "t": {"score": "7"}})";

// Copies the keys into strings of their own, in the order of the children, so the list can outlive
// the snapshot.
std::vector<std::string> Keys(const std::vector<DatabaseChild>& children) {
    std::vector<std::string> keys;
    for (const DatabaseChild& child : children) keys.emplace_back(child.key);
    return keys;
}

// One query and the keys it must deliver, in order. The same table is run against ApplyQuery, the
// local store, the test double and the REST client.
struct QueryCase {
    const char* what;
    DatabaseQuery query;
    std::vector<std::string> keys;
};

// The query fields are orderBy, startAt, endAt, equalTo, limitToFirst and limitToLast. Bounds are
// JSON text: "5" is a number and "\"7\"" a string. Ordered by score the board reads n, e, 10, b,
// c, d, a, t, so the last three are d, a, t. The four records tied at 5 go by key, the integer key
// first.
const std::vector<QueryCase>& Cases() {
    // Built once and returned by reference. The order of the entries matters: the REST test
    // expects the second request to come from the second entry.
    static const std::vector<QueryCase> cases = {
        {"ordered by a child: no value first, numbers, then text; ties by key",
         {"score"},
         {"n", "e", "10", "b", "c", "d", "a", "t"}},
        {"the last three by score", {"score", "", "", "", 0, 3}, {"d", "a", "t"}},
        {"from a score up, the first two", {"score", "5", "", "", 2}, {"10", "b"}},
        {"up to a score, the last two", {"score", "", "5", "", 0, 2}, {"c", "d"}},
        {"one score", {"score", "", "", "5"}, {"10", "b", "c", "d"}},
        {"a range of numbers leaves out text and records without", {"score", "2", "9"}, {"10", "b", "c", "d", "a"}},
        {"text compares as text", {"score", "\"7\"", "\"7\""}, {"t"}},
        {"by another child", {"CountryNumber", "", "", "2"}, {"a", "d"}},
        {"by key, from a key", {"$key", "\"c\"", "", "", 2}, {"c", "d"}},
        {"by key: integer keys first", {"$key", "", "", "", 1}, {"10"}},
        {"text orders after every number", {"score", "100"}, {"t"}},
        {"nothing matches", {"score", "100", "200"}, {}},
    };
    return cases;
}

TEST(DatabaseQuery, NarrowsAWholeNodeToWhatTheQueryAsksInItsOrder) {
    DatabaseSnapshot snapshot;
    snapshot.text = kBoard;
    // Fills the children from the text, which ApplyQuery then works on; the result is an error
    // text, empty on success.
    ASSERT_EQ(FillSnapshot(snapshot), "");
    for (const QueryCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.query.Check(), "");
        // All cases share this one snapshot, so applying a query must leave it as it was.
        EXPECT_EQ(Keys(ApplyQuery(snapshot, c.query)), c.keys);
    }
}

TEST(DatabaseQuery, RefusesWhatTheProtocolRefuses) {
    // Each query breaks one rule, such as both limits at once, equalTo together with a bound, or a
    // negative limit. Only a fragment of the refusal is compared.
    const std::pair<DatabaseQuery, const char*> bad[] = {
        {{""}, "needs orderBy"},
        {{"$priority"}, "not known"},
        {{"a/b"}, "not a child's name"},
        {{"score", "", "", "", 1, 1}, "cannot both"},
        {{"score", "1", "", "2"}, "equalTo cannot go"},
        {{"score", "{", ""}, "not a JSON value"},
        {{"score", "", "", "", -1}, "out of range"},
    };
    for (const auto& [query, why] : bad) EXPECT_NE(query.Check().find(why), std::string::npos) << why;
    DatabaseQuery query{"score", "\"a b\"", "", "", 0, 3};
    // Unset bounds and zero limits are left out. Quotes and spaces are percent-encoded, so the
    // JSON string "a b" becomes %22a%20b%22.
    EXPECT_EQ(query.QueryString(), "orderBy=%22score%22&startAt=%22a%20b%22&limitToLast=3");
}

// What a query delivered, copied out of the worker.
DatabaseReader KeysInto(std::optional<std::pair<std::string, std::vector<std::string>>>& out) {
    // Works in two steps: the outer function copies error and keys while the read is at hand, and
    // the function it returns stores them when the queue is drained. The target is held by
    // reference and must still exist then.
    return [&out](const DatabaseRead& read) -> std::function<void()> {
        std::pair<std::string, std::vector<std::string>> result{read.error, Keys(read.snapshot.children)};
        return [&out, result] { out = result; };
    };
}

// Runs one query to its end and returns the error first, the keys second. If no answer comes in
// time the result is "no answer", which matches no expected pair, so an empty optional is never
// read.
std::pair<std::string, std::vector<std::string>> Query(DatabaseRoot& db, MainThreadQueue& queue,
                                                       const DatabaseQuery& query) {
    std::optional<std::pair<std::string, std::vector<std::string>>> result;
    db.QueryOnce(db.RootReference().Child("leaderboard"), query, KeysInto(result));
    EXPECT_TRUE(test::DrainUntil(queue, [&] { return result.has_value(); }));
    return result.value_or(std::pair<std::string, std::vector<std::string>>{"no answer", {}});
}

TEST(DatabaseQuery, TheLocalStoreAndTheTestDoubleAnswerAsTheProtocolSays) {
    MainThreadQueue queue;
    test::TempDir dir;
    LocalDatabase local(dir.Path(), queue);
    std::optional<std::string> written;
    // The board goes in through the store's ordinary write, which answers later; it has to be
    // drained and checked before any query can count on it.
    local.SetRawJsonValue(local.RootReference().Child("leaderboard"), kBoard, [&](std::string e) { written = e; });
    ASSERT_TRUE(test::DrainUntil(queue, [&] { return written.has_value(); }));
    ASSERT_EQ(*written, "");
    FakeDatabaseRoot fake(queue);
    fake.Put("leaderboard", kBoard);
    // The casts give both entries the same pointer type, which the braced list needs.
    for (DatabaseRoot* db : {static_cast<DatabaseRoot*>(&local), static_cast<DatabaseRoot*>(&fake)})
        for (const QueryCase& c : Cases()) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(Query(*db, queue, c.query), (std::pair<std::string, std::vector<std::string>>{"", c.keys}));
        }
    // Both limits at once are refused, and the refusal arrives through the reader like any other
    // answer.
    EXPECT_NE(Query(local, queue, {"score", "", "", "", 1, 1}).first, "") << "a bad query is an error";
}

// A queried read takes the reader's bounds as a whole read does: what is no record is never built.
TEST(DatabaseQuery, AQueriedReadKeepsTheReadersBounds) {
    MainThreadQueue queue;
    FakeDatabaseRoot fake(queue);
    // Two objects, an array and a number. With objectChildrenOnly set, "b" and "c" are counted as
    // skipped and "a" and "d" remain; the limit of 10 is above the four children, so it removes
    // nothing.
    fake.Put("leaderboard", R"({"a": {"score": 1}, "b": [1, 2], "c": 7, "d": {"score": 3}})");
    DatabaseReadBounds records;
    records.objectChildrenOnly = true;
    std::optional<std::pair<size_t, std::vector<std::string>>> result;
    fake.QueryOnce(
        fake.RootReference().Child("leaderboard"), {"$key", "", "", "", 10},
        [&result](const DatabaseRead& read) -> std::function<void()> {
            std::pair<size_t, std::vector<std::string>> got{read.snapshot.skipped, Keys(read.snapshot.children)};
            return [&result, got] { result = got; };
        },
        records);
    ASSERT_TRUE(test::DrainUntil(queue, [&] { return result.has_value(); }));
    EXPECT_EQ(result->first, 2u);
    EXPECT_EQ(result->second, (std::vector<std::string>{"a", "d"}));
}

// A REST server keeping one node per path with versions: GET with X-Firebase-ETag answers the
// ETag, PUT with if-match writes only over that version (412 with the current value otherwise).
// With `answersQueries` off it ignores query parameters and sends the whole node.
class VersionedServer {
public:
    explicit VersionedServer(bool answersQueries = true) : answersQueries_(answersQueries) {
        // Writing to a connection the other side has closed would otherwise end the whole test
        // process. The setting applies to the process and outlasts this server.
        std::signal(SIGPIPE, SIG_IGN);
        // The captured part is the node's path without the leading slash and the ".json":
        // "/leaderboard.json" gives "leaderboard", the form Put and Get use.
        server_.Routes().Get(R"(/(.*)\.json)", [this](const httplib::Request& req, httplib::Response& res) {
            // The handlers run on the server's threads while the test calls Put, Get and Targets
            // from its own.
            std::lock_guard lock(mutex_);
            targets_.push_back(req.target);
            std::string body = Node(req.matches[1]);
            if (answersQueries_ && req.has_param("orderBy")) body = Narrowed(body, req);
            // The version is taken from the whole node even if the body was narrowed, since a
            // later PUT compares against the whole node.
            if (req.get_header_value("X-Firebase-ETag") == "true")
                res.set_header("ETag", DatabaseTree::VersionOf(Node(req.matches[1])));
            res.set_content(body, "application/json");
        });
        server_.Routes().Put(R"(/(.*)\.json)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            const std::string now = Node(req.matches[1]);
            // Comparison and write happen under one lock, so of two writes based on the same
            // version just one gets through. A missing node counts as "null" and has a version
            // too, so creating it can be conditional. Without if-match the write is unconditional.
            if (req.has_header("if-match") && req.get_header_value("if-match") != DatabaseTree::VersionOf(now)) {
                res.status = 412;
                res.set_header("ETag", DatabaseTree::VersionOf(now));
                res.set_content(now, "application/json");
                return;
            }
            nodes_[req.matches[1]] = req.body;
            res.set_content(req.body, "application/json");
        });
        // The routes are in place before the serving thread starts.
        server_.Start();
    }
    std::string Url() const { return server_.Url(""); }
    void Put(const std::string& path, const std::string& json) {
        std::lock_guard lock(mutex_);
        nodes_[path] = json;
    }
    std::string Get(const std::string& path) {
        std::lock_guard lock(mutex_);
        return Node(path);
    }
    std::vector<std::string> Targets() {
        std::lock_guard lock(mutex_);
        return targets_;
    }

private:
    // Takes no lock itself: the callers already hold the mutex, and locking a std::mutex twice on
    // one thread is undefined behaviour.
    std::string Node(const std::string& path) const {
        const auto found = nodes_.find(path);
        return found == nodes_.end() ? "null" : found->second;
    }
    // The matching children as an object.
    static std::string Narrowed(const std::string& node, const httplib::Request& req) {
        const auto param = [&](const char* name) { return req.has_param(name) ? req.get_param_value(name) : ""; };
        // A missing limit becomes 0, which the query treats as no limit.
        const auto number = [&](const char* name) { return req.has_param(name) ? std::stoi(param(name)) : 0; };
        std::string orderBy = param("orderBy");
        // orderBy arrives as a JSON string, so its quotes are cut off: "\"score\"" becomes score.
        // The bounds stay JSON text, as the query expects them.
        orderBy = orderBy.size() >= 2 ? orderBy.substr(1, orderBy.size() - 2) : orderBy;
        return AnswerQuery(node, {orderBy, param("startAt"), param("endAt"), param("equalTo"), number("limitToFirst"),
                                  number("limitToLast")});
    }

    bool answersQueries_;
    // Guards the nodes and the recorded targets.
    std::mutex mutex_;
    std::map<std::string, std::string> nodes_;
    std::vector<std::string> targets_;
    test::LocalHttpServer server_;  // last: it stops before what its handlers use is gone
};

TEST(DatabaseQuery, ARestServerGetsTheQueryAndOneThatIgnoresItGivesTheSameAnswer) {
    // The expected answers are the same in both passes: when the whole node comes back, the client
    // has to narrow it itself.
    for (const bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "the server answers queries" : "the server sends the whole node");
        VersionedServer server(answers);
        server.Put("leaderboard", kBoard);
        MainThreadQueue queue;
        RestDatabase db({server.Url(), "tok", 3s, 1 << 20}, queue);
        for (const QueryCase& c : Cases()) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(Query(db, queue, c.query), (std::pair<std::string, std::vector<std::string>>{"", c.keys}));
        }
        // Each query makes one request, so index 1 belongs to the second case, the last three by
        // score. The query is sent even to the server that ignores it, with the token added at the
        // end.
        EXPECT_EQ(server.Targets().at(1), "/leaderboard.json?orderBy=%22score%22&limitToLast=3&auth=tok");
    }
}

// Adds one to a counter node.
DatabaseUpdate Increment() {
    // A missing counter reads as "null" and counts as 0, so the first increment writes 1. A
    // conflict runs the function again with the newer value, so the result depends on nothing but
    // its argument.
    return [](const std::string& current) -> std::optional<std::string> {
        return std::to_string((current == "null" ? 0 : std::stoi(current)) + 1);
    };
}

// Clients that all read the counter before any of them writes: every write but one conflicts at
// first, and each retries from what is there now, so no increment is lost.
void RaceIncrements(std::vector<DatabaseRoot*> clients, MainThreadQueue& queue, int perClient, int maxTries,
                    int& failures) {
    // Plain integers are enough, because the callbacks run while this thread drains the queue.
    int finished = 0;
    // All transactions are started before the first drain, which is what makes them overlap.
    for (int i = 0; i < perClient; ++i)
        for (DatabaseRoot* db : clients)
            RunDatabaseTransaction(*db, db->RootReference().Child("counts/5"), Increment(), maxTries,
                                   [&](std::string error) {
                                       ++finished;
                                       failures += !error.empty();
                                   });
    const int total = perClient * static_cast<int>(clients.size());
    EXPECT_TRUE(test::DrainUntil(queue, [&] { return finished == total; }));
}

TEST(DatabaseTransaction, RacingClientsKeepACounterExact) {
    // Declared before the databases, so it is destroyed after them.
    MainThreadQueue queue;
    {
        test::TempDir dir;
        LocalDatabase local(dir.Path(), queue);
        int failures = 0;
        // Three clients with 4 increments each make 12. A write conflicts when another one landed
        // since its read, and each of the 11 others lands once, so nobody needs more than 12 tries
        // and 20 leaves room.
        RaceIncrements({&local, &local, &local}, queue, 4, 20, failures);
        EXPECT_EQ(failures, 0);
        std::optional<DatabaseVersioned> read;
        local.GetVersioned(local.RootReference().Child("counts/5"), [&](DatabaseVersioned r) { read = r; });
        ASSERT_TRUE(test::DrainUntil(queue, [&] { return read.has_value(); }));
        EXPECT_EQ(read->json, "12");
    }
    VersionedServer server;
    // Two separate clients share nothing but the server, so its version check is what keeps the
    // count exact.
    RestDatabase first({server.Url(), "", 3s, 1 << 20}, queue), second({server.Url(), "", 3s, 1 << 20}, queue);
    int failures = 0;
    RaceIncrements({&first, &second}, queue, 5, 20, failures);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(server.Get("counts/5"), "10");
}

TEST(DatabaseTransaction, GivesUpAfterItsTriesAndLeavesTheNodeToTheWinner) {
    MainThreadQueue queue;
    FakeDatabaseRoot fake(queue);
    fake.Put("counts/5", "3");
    std::optional<std::string> error;
    bool interfered = false;
    // Another client writes between this one's read and its write, every time.
    RunDatabaseTransaction(
        fake, fake.RootReference().Child("counts/5"),
        [&](const std::string& current) -> std::optional<std::string> {
            // Put changes the node at once, after the transaction has read it and before it
            // writes, so the version it read is out of date each time.
            fake.Put("counts/5", std::to_string(std::stoi(current) + 10));
            interfered = true;
            return std::to_string(std::stoi(current) + 1);
        },
        2, [&](std::string e) { error = e; });
    // Asserted because the error is dereferenced below.
    ASSERT_TRUE(test::DrainUntil(queue, [&] { return error.has_value(); }));
    EXPECT_TRUE(interfered);
    // Running out of tries is reported through the callback as an error text, the same way other
    // failures are.
    EXPECT_NE(error->find("gave up"), std::string::npos);
    EXPECT_EQ(fake.Get("counts/5"), "33") << "the other client's writes stand, nothing of the loser's";
}

}  // namespace
}  // namespace wl
