// The database layer: key order, node text, the REST client against a local server, the local
// store on disk.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <optional>

#include "platform/services/ServiceTestSupport.h"
#include "platform/services/database/DatabaseSnapshotText.h"
#include "platform/services/database/FakeDatabaseRoot.h"
#include "platform/services/database/LocalDatabase.h"
#include "platform/services/database/RestDatabase.h"
#include "platform/storage/AtomicFile.h"

namespace wl {
namespace {

using namespace std::chrono_literals;

// Copies each key into a string of its own, so the list can be compared with a plain vector and
// doesn't depend on the snapshot's text staying alive.
std::vector<std::string> Keys(const DatabaseSnapshot& snapshot) {
    std::vector<std::string> keys;
    for (const DatabaseChild& child : snapshot.children) keys.emplace_back(child.key);
    return keys;
}

// What a read delivered, copied out of the worker.
struct ReadResult {
    // Empty when the read succeeded; the Read helpers also put "no answer" here when no callback
    // arrived in time.
    std::string error;
    bool exists = false;
    std::vector<std::pair<std::string, std::string>> children;
};

// Builds a two-stage reader. The outer function copies what the read delivered while the snapshot
// is still there; the function it returns stores that copy in out once the queue is drained. Since
// out is held by reference, it must outlive the delivery, and a test sees it filled only after
// draining the queue.
DatabaseReader Into(std::optional<ReadResult>& out) {
    return [&out](const DatabaseRead& read) -> std::function<void()> {
        ReadResult result{read.error, read.snapshot.exists, {}};
        for (const DatabaseChild& child : read.snapshot.children) result.children.emplace_back(child.key, child.value);
        // Captures the result by value: the snapshot is not available any more by the time this
        // part runs.
        return [&out, result] { out = result; };
    };
}

TEST(DatabaseKeyOrder, IntegerKeysFirstByValueThenTheRestByBytes) {
    DatabaseSnapshot snapshot;
    snapshot.text = R"({"b": 1, "10": 2, "-3": 3, "2": 4, "007": 5, "A": 6, "a\u0062": 7, "2147483648": 8, "-0": 9})";
    ASSERT_EQ(FillSnapshot(snapshot), "");
    // -3, 2, 10 go by value, where byte order would put "10" before "2". The rest follow by first
    // byte: '-', '0', '2', 'A', 'a', 'b'.
    EXPECT_EQ(Keys(snapshot), (std::vector<std::string>{"-3", "2", "10", "-0", "007", "2147483648", "A", "ab", "b"}));
    // Keys that share their first eight bytes, and one that ends where the others go on.
    snapshot.text = R"({"device-b2": 1, "device-a10": 2, "device-a": 3, "device-a1": 4, "device-a1": 5})";
    ASSERT_EQ(FillSnapshot(snapshot), "");
    // "device-a" is exactly eight bytes long, so it and its two longer forms can be told apart
    // only by what comes after those bytes. The same snapshot is filled a second time, so this
    // also needs the earlier children to be gone.
    EXPECT_EQ(Keys(snapshot), (std::vector<std::string>{"device-a", "device-a1", "device-a10", "device-b2"}));
    // Index 1 is "device-a1", given first as 4 and then as 5; the two entries end up as one child.
    EXPECT_EQ(snapshot.children[1].value, "5") << "the later duplicate wins";
}

TEST(DatabaseNodeText, ReadsObjectsArraysAndNothing) {
    struct Case {
        std::string text;
        bool exists;
        // An array's children are named by their index, and a null element leaves a gap: [{"x":1},
        // null, {"x":3}] gives "0" and "2", not "0" and "1".
        std::vector<std::string> keys;
        const char* error;  // "" when the text is a node
    } cases[] = {
        {"null", false, {}, ""},
        {"42", true, {}, ""},
        {R"([{"x":1}, null, {"x":3}])", true, {"0", "2"}, ""},
        {R"({"k": 1, "k": 2, "j": null})", true, {"k"}, ""},     // the later duplicate wins, nulls are no children
        {R"({"k": {"score": 1})", false, {}, "not valid JSON"},  // cut short
        {std::string(40, '['), false, {}, "nested deeper"},
        {R"(  {"a": 1}
)",
         true,
         {"a"},
         ""},
        {R"({"a": 1} {"b": 2})", false, {}, "unexpected text after the value"},
        {R"([1, 2] x)", false, {}, "unexpected text after the value"},
        {"{}", true, {}, ""},
        {"", false, {}, "not valid JSON"},
    };
    for (const Case& c : cases) {
        DatabaseSnapshot snapshot;
        snapshot.text = c.text;
        const std::string error = FillSnapshot(snapshot);
        // Looks for the expected words inside the message, because messages can carry more detail,
        // such as the byte at which parsing stopped.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
        // For rows that expect an error, exists and keys are mere fillers and are not compared.
        if (*c.error) continue;
        EXPECT_EQ(snapshot.exists, c.exists) << c.text;
        EXPECT_EQ(Keys(snapshot), c.keys) << c.text;
    }
    // The table compares keys only, which would look the same whichever "k" had been kept, so the
    // surviving value is checked here.
    DatabaseSnapshot duplicate;
    duplicate.text = R"({"k": 1, "k": 2})";
    FillSnapshot(duplicate);
    EXPECT_EQ(duplicate.children.at(0).value, "2");
}

// What a reader cannot use is checked but never built: non-objects, children over the size
// bound, children past the count and the bytes-per-child bounds.
TEST(DatabaseReadBounds, ChildrenOutsideTheBoundsAreSkippedAndCounted) {
    // With these bounds the first row keeps the objects at 2 and 6 and counts four skipped: two
    // zeros, the array and the string. The null is neither kept nor counted. In the second row "d"
    // is an object but 22 bytes long, over the limit of 16, so it is skipped along with the number
    // "a" and the array "c".
    DatabaseReadBounds records;
    records.objectChildrenOnly = true;
    records.maxChildBytes = 16;
    DatabaseReadBounds few;
    few.maxChildren = 2;
    // This bound grows with the text: the row that uses it is 63 bytes long, and at 20 bytes per
    // child the first four of its seven children are kept and the other three counted.
    DatabaseReadBounds dense;
    dense.bytesPerChild = 20;
    const struct Case {
        std::string text;
        DatabaseReadBounds bounds;
        std::vector<std::string> keys;
        size_t skipped;
    } cases[] = {
        {"[0, 0, {}, [], \"x\", null, {}]", records, {"2", "6"}, 4},
        {R"({"a": 1, "b": {"s": 1}, "c": [{}], "d": {"long": "0123456789"}, "e\u0066": {}})", records, {"b", "ef"}, 3},
        {R"({"a": {}, "b": {}, "c": {}})", few, {"a", "b"}, 1},
        {R"({"a": {}, "b": {}, "c": {}, "d": {}, "e": {}, "f": {}, "g": {}})", dense, {"a", "b", "c", "d"}, 3},
        {R"({"a": 1, "b": [2]})", DatabaseReadBounds{}, {"a", "b"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DatabaseSnapshot snapshot;
        snapshot.text = c.text;
        ASSERT_EQ(FillSnapshot(snapshot, c.bounds), "");
        EXPECT_EQ(Keys(snapshot), c.keys);
        EXPECT_EQ(snapshot.skipped, c.skipped);
    }
    DatabaseSnapshot broken;
    broken.text = "[0, 0, {]";
    EXPECT_NE(FillSnapshot(broken, records), "") << "skipped children are still checked";
}

TEST(DatabaseKeys, RefusesWhatCannotNameANode) {
    for (const char* bad : {"", "a.b", "a$", "#", "[x]", "a/b", "tab\there"})
        EXPECT_FALSE(IsValidDatabaseKey(bad)) << bad;
    // The letter itself is allowed in a key, so only the length can be the reason for refusal.
    EXPECT_FALSE(IsValidDatabaseKey(std::string(769, 'k')));
    // Spaces and letters outside ASCII are allowed, so the client has to percent-encode keys when
    // it builds an address.
    for (const char* good : {"0123456789abcdef0123456789abcdef", "-Nabc_DEF", "Ünïcødé key"})
        EXPECT_TRUE(IsValidDatabaseKey(good)) << good;
}

// --- REST client ---------------------------------------------------------------------------------

class RestDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Writing to a socket whose other end has closed raises SIGPIPE, which by default ends the
        // whole process. A client that gives up early, as in the timeout test, must not take the
        // test run down.
        std::signal(SIGPIPE, SIG_IGN);
        server_.Routes().Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // The lock covers only the recording and is released before the sleep, so
                // LastTarget() need not wait out a slow answer.
                std::lock_guard lock(mutex_);
                lastTarget_ = req.target;
            }
            std::this_thread::sleep_for(delay_);
            res.status = status_;
            res.set_content(body_, "application/json");
        });
        server_.Routes().Put(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            lastTarget_ = req.target;
            lastBody_ = req.body;
            res.status = status_;
            // A successful write answers with the body it was sent; any other status answers with
            // body_, so a test can choose the error text.
            res.set_content(status_ == 200 ? req.body : body_, "application/json");
        });
        // Started only once both routes are in place; Database() asks for the server's address
        // after this.
        server_.Start();
    }

    RestDatabase Database(std::string token = "", size_t maxBytes = 1 << 20, std::chrono::milliseconds timeout = 3s) {
        // The object is built directly in the caller's variable, without a copy or move. An empty
        // token leaves the auth part out of the query altogether.
        return RestDatabase({server_.Url(""), std::move(token), timeout, maxBytes}, queue_);
    }
    ReadResult Read(RestDatabase& db, const std::string& path = "leaderboard") {
        std::optional<ReadResult> result;
        db.GetValueOnce(db.RootReference().Child(path), Into(result));
        // The answer comes through the queue, so this thread has to drain it for the callback to
        // run. That turns the asynchronous read into a plain call which returns its result.
        EXPECT_TRUE(test::DrainUntil(queue_, [&] { return result.has_value(); }));
        // When no answer came in time, the filler error makes the caller's own checks fail with
        // readable text instead of reading an empty optional.
        return result.value_or(ReadResult{"no answer"});
    }
    std::string Write(RestDatabase& db, const std::string& path, const std::string& json) {
        std::optional<std::string> error;
        db.SetRawJsonValue(db.RootReference().Child(path), json, [&](std::string e) { error = e; });
        EXPECT_TRUE(test::DrainUntil(queue_, [&] { return error.has_value(); }));
        return error.value_or("no answer");
    }
    std::string LastTarget() {
        std::lock_guard lock(mutex_);
        return lastTarget_;
    }

    MainThreadQueue queue_;
    std::mutex mutex_;
    std::string lastTarget_, lastBody_;
    int status_ = 200;
    // The keys are out of order on purpose: delivery in key order has to turn b, a, 3 into 3, a,
    // b.
    std::string body_ = R"({"b": {"score": 1}, "a": {"score": 2}, "3": {"score": 3}})";
    std::chrono::milliseconds delay_{0};
    // Last, so it stops (and its handlers finish) before the values they read are gone.
    test::LocalHttpServer server_;
};

TEST_F(RestDatabaseTest, ReadsTheNodeAndDeliversItsChildrenInKeyOrder) {
    RestDatabase db = Database();
    const ReadResult read = Read(db);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(LastTarget(), "/leaderboard.json");
    ASSERT_EQ(read.children.size(), 3u);
    EXPECT_EQ(read.children[0].first, "3");
    // The value is the server's text as sent, with the space after the colon. The local store
    // differs here: it returns its values without that space.
    EXPECT_EQ(read.children[1], (std::pair<std::string, std::string>{"a", R"({"score": 2})"}));
}

TEST_F(RestDatabaseTest, WritesWithPutAndTheTokenInTheQuery) {
    // Both special characters matter: a raw '+' in a query is commonly read as a space, so the
    // token must arrive as s3cret%2F%2B.
    RestDatabase db = Database("s3cret/+");
    EXPECT_EQ(Write(db, "leaderboard/dev 1", R"({"score":5})"), "");
    // The space in the key becomes %20, and ".json" follows the last key, before the query begins.
    EXPECT_EQ(LastTarget(), "/leaderboard/dev%201.json?auth=s3cret%2F%2B");
    EXPECT_EQ(lastBody_, R"({"score":5})");
}

TEST_F(RestDatabaseTest, FailuresComeBackWithTheirText) {
    struct Case {
        int status;
        std::string body;
        const char* error;
    } cases[] = {
        {401, R"({"error" : "Permission denied"})", "HTTP 401: Permission denied"},
        {404, R"({"error" : "404 Not Found"})", "HTTP 404: 404 Not Found"},
        {500, "<html>oops</html>", "HTTP 500"},
        {200, R"({"a": {"score": 1})", "not valid JSON"},
        {200, std::string(2000, ' ') + "{}", "larger than 1024 bytes"},
    };
    // The 1024-byte limit leaves room for every row but the last. That one is 2000 spaces and
    // "{}", 2002 bytes of valid JSON, so its size alone can make it fail.
    RestDatabase db = Database("", 1024);
    for (const Case& c : cases) {
        status_ = c.status;
        body_ = c.body;
        const ReadResult read = Read(db);
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.status << ": " << read.error;
        // A failed read must not deliver part of the children, even when the text was cut short
        // after a complete one.
        EXPECT_TRUE(read.children.empty());
    }
    // Writes report a refusal in the same words as reads do.
    status_ = 401;
    body_ = R"({"error" : "Permission denied"})";
    EXPECT_EQ(Write(db, "leaderboard/x", "{}"), "HTTP 401: Permission denied");
}

TEST_F(RestDatabaseTest, ASlowServerTimesOut) {
    // The server answers after 400 ms and the client waits 100 ms, which leaves a wide margin on a
    // busy machine.
    delay_ = 400ms;
    RestDatabase db = Database("", 1 << 20, 100ms);
    EXPECT_EQ(Read(db).error, "timed out after 100 ms");
}

TEST_F(RestDatabaseTest, AKeyThatCannotNameANodeIsNeverSent) {
    RestDatabase db = Database();
    const std::string error = Write(db, "leaderboard/bad.key", "{}");
    EXPECT_NE(error.find("is not a valid database key"), std::string::npos) << error;
    // lastTarget_ starts out empty and every GET or PUT sets it, so an empty value shows that no
    // request arrived. The error still comes through the callback like any other.
    EXPECT_EQ(LastTarget(), "");
}

// The token rides in the query: an answer that sends the client elsewhere is an error, and the
// other address never hears of the request.
TEST(RestDatabaseRedirect, ARedirectIsAnErrorAndNeverFollowed) {
    std::signal(SIGPIPE, SIG_IGN);
    // Atomic because the handlers count on the server's threads while the test reads it on its
    // own.
    std::atomic<int> seenElsewhere{0};
    // Answers with success and usable data, so a client that followed the redirect would appear to
    // work; only then do the error checks below mean something. It is declared before the
    // redirecting server, whose handler refers to it, and so outlives it.
    test::LocalHttpServer elsewhere;
    elsewhere.Routes().Get(R"(/(.*))", [&](const httplib::Request&, httplib::Response& res) {
        ++seenElsewhere;
        res.set_content(R"({"a": {"score": 1}})", "application/json");
    });
    elsewhere.Routes().Put(R"(/(.*))", [&](const httplib::Request& req, httplib::Response& res) {
        ++seenElsewhere;
        res.set_content(req.body, "application/json");
    });
    elsewhere.Start();
    test::LocalHttpServer server;
    const auto moved = [&](const httplib::Request& req, httplib::Response& res) {
        // The target still holds the query with the token, so following the redirect would hand
        // the token over. 307 makes a client repeat the PUT with its body, while after a 302 many
        // clients would switch to GET.
        res.set_redirect(elsewhere.Url(req.target), req.method == "PUT" ? 307 : 302);
    };
    server.Routes().Get(R"(/(.*))", moved);
    server.Routes().Put(R"(/(.*))", moved);
    server.Start();
    MainThreadQueue queue;
    RestDatabase db({server.Url(""), "s3cret", 2s, 1 << 20}, queue);
    std::optional<ReadResult> read;
    db.GetValueOnce(db.RootReference().Child("leaderboard"), Into(read));
    ASSERT_TRUE(test::DrainUntil(queue, [&] { return read.has_value(); }));
    EXPECT_NE(read->error, "");
    EXPECT_TRUE(read->children.empty());
    std::optional<std::string> written;
    db.SetRawJsonValue(db.RootReference().Child("leaderboard/me"), "{}", [&](std::string e) { written = e; });
    ASSERT_TRUE(test::DrainUntil(queue, [&] { return written.has_value(); }));
    EXPECT_NE(*written, "");
    // Checked last, when both the read and the write have been answered.
    EXPECT_EQ(seenElsewhere, 0);
}

// An answer whose length header promises more than arrives.
TEST(RestDatabaseCut, ATruncatedAnswerIsAFailure) {
    std::signal(SIGPIPE, SIG_IGN);
    test::LocalHttpServer server;
    server.Routes().Get("/leaderboard.json", [](const httplib::Request&, httplib::Response& res) {
        // Promises 1000 bytes, but the first call sends 20 and the next returns false, which ends
        // the answer there.
        res.set_content_provider(1000, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset > 0) return false;  // the connection drops after the first piece
            sink.write(R"({"a": {"score": 1}, )", 20);
            return true;
        });
    });
    server.Start();
    MainThreadQueue queue;
    RestDatabase db({server.Url(""), "", 2s, 1 << 20}, queue);
    std::optional<ReadResult> result;
    db.GetValueOnce(db.RootReference().Child("leaderboard"), Into(result));
    ASSERT_TRUE(test::DrainUntil(queue, [&] { return result.has_value(); }));
    EXPECT_NE(result->error, "");
}

// --- local store -----------------------------------------------------------------------------------

class LocalDatabaseTest : public ::testing::Test {
protected:
    ReadResult Read(LocalDatabase& db, const std::string& path) {
        std::optional<ReadResult> result;
        db.GetValueOnce(db.RootReference().Child(path), Into(result));
        EXPECT_TRUE(test::DrainUntil(queue_, [&] { return result.has_value(); }));
        return result.value_or(ReadResult{"no answer"});
    }
    std::string Write(LocalDatabase& db, const std::string& path, const std::string& json) {
        std::optional<std::string> error;
        db.SetRawJsonValue(db.RootReference().Child(path), json, [&](std::string e) { error = e; });
        // As with reads, the callback runs only while this thread drains the queue.
        EXPECT_TRUE(test::DrainUntil(queue_, [&] { return error.has_value(); }));
        return error.value_or("no answer");
    }
    void Settle(LocalDatabase& db) {
        // SeedIfMissing takes no callback, so the count of pending requests is the only sign that
        // a seed has been dealt with.
        test::DrainUntil(queue_, [&] { return db.PendingRequests() == 0; });
    }

    // The databases are locals of the test bodies, so they are gone before the queue and the
    // folder they use.
    MainThreadQueue queue_;
    test::TempDir dir_;
};

TEST_F(LocalDatabaseTest, KeepsWritesAcrossRunsAndSeedsOnlyAnEmptyNode) {
    {
        // The inner scope closes this database before the next one opens the same folder, so what
        // the second one finds must have come from the disk.
        LocalDatabase db(dir_.Path(), queue_);
        db.SeedIfMissing(db.RootReference().Child("leaderboard"), R"({"league-0": {"score": 9}})");
        Settle(db);
        EXPECT_EQ(Write(db, "leaderboard/me", R"({"score": 3})"), "");
    }
    LocalDatabase again(dir_.Path(), queue_);
    // The node already has children, so this seed must change nothing: "other" does not show up
    // and the count below stays at two.
    again.SeedIfMissing(again.RootReference().Child("leaderboard"), R"({"other": {"score": 1}})");
    Settle(again);
    const ReadResult read = Read(again, "leaderboard");
    ASSERT_EQ(read.children.size(), 2u);
    EXPECT_EQ(read.children[0].first, "league-0");
    // The value was written as {"score": 3} and comes back without the space: the store writes its
    // own compact text instead of keeping the caller's.
    EXPECT_EQ(read.children[1], (std::pair<std::string, std::string>{"me", R"({"score":3})"}));
    // Byte positions count from zero: byte 0 is the brace, and byte 1 is the 'b' where a quoted
    // key was expected.
    EXPECT_EQ(Write(again, "leaderboard/me", "{broken"), "not valid JSON: expected a key at byte 1");
}

// A whole read hands its reader the tree's own text, not a copy: writes that come while the reader
// is still at work make a new text and leave the one it reads as it was read.
TEST_F(LocalDatabaseTest, AReaderStillAtWorkSeesTheTreeAsItWasRead) {
    LocalDatabase db(dir_.Path(), queue_);
    ASSERT_EQ(Write(db, "leaderboard/a", R"({"score": 1})"), "");
    // Set by the test thread and polled by the reader on a worker.
    std::atomic<bool> release = false;
    std::optional<std::vector<std::string>> seen;
    db.GetValueOnce(db.RootReference().Child("leaderboard"), [&](const DatabaseRead& read) -> std::function<void()> {
        // Holds the reader here until both writes are done. The writes can only finish if they do
        // not wait for a running reader, so this also shows that a slow reader does not block
        // writers.
        test::WaitFor([&] { return release.load(); });
        // The text is first looked at after the writes, so a snapshot changed or freed by them
        // would show up here.
        std::vector<std::string> texts{std::string(read.snapshot.text)};
        for (const DatabaseChild& child : read.snapshot.children)
            texts.push_back(std::string(child.key) + "=" + std::string(child.value));
        return [&seen, texts] { seen = texts; };
    });
    // Both while the reader waits: one changes the record it reads, the next removes the node.
    EXPECT_EQ(Write(db, "leaderboard/a", R"({"score": 2})"), "");
    // Writing null removes the node, which the last check of this test confirms.
    EXPECT_EQ(Write(db, "leaderboard", "null"), "");
    release = true;
    ASSERT_TRUE(test::DrainUntil(queue_, [&] { return seen.has_value(); }));
    // The first entry is the whole node's text, the second its only child; both still show score
    // 1, although 2 and then the removal have been stored since.
    EXPECT_EQ(*seen, (std::vector<std::string>{R"({"a":{"score":1}})", R"(a={"score":1})"}));
    EXPECT_FALSE(Read(db, "leaderboard").exists);
}

// Broken text, or a file far larger than this game ever writes: moved aside, and the league is
// seeded again as on a first start.
TEST_F(LocalDatabaseTest, ABrokenOrOversizedFileIsMovedAsideAndTheLeagueSeededAgain) {
    // The oversized file is sparse: it takes no room on the disk and is never read.
    for (const size_t size : {size_t{0}, LocalDatabase::kLargestTreeFile + 1}) {
        SCOPED_TRACE(size);
        // A new folder each round, so a ".broken" file from the round before cannot satisfy the
        // checks.
        const test::TempDir dir;
        // Cut off in the middle of an object, so it cannot be parsed.
        const std::string text = R"({"leaderboard": {"a": )";
        std::ofstream(LocalDatabase::TreeFile(dir.Path())) << text;
        // Size 0 stands for "leave the broken text as it is". Otherwise the file is stretched to
        // one byte over the limit, the smallest size that must be refused.
        if (size) std::filesystem::resize_file(LocalDatabase::TreeFile(dir.Path()), size);
        // In place before the database exists, so a warning given while loading is caught.
        test::LogCapture log;
        LocalDatabase db(dir.Path(), queue_);
        const ReadResult read = Read(db, "leaderboard");
        EXPECT_EQ(read.error, "");
        EXPECT_FALSE(read.exists);
        EXPECT_TRUE(log.Has(LogLevel::Warning, "moved to"));
        std::filesystem::path aside = LocalDatabase::TreeFile(dir.Path());
        aside += ".broken";
        // The file set aside keeps its full size, so nothing of the old data is cut off by the
        // move.
        EXPECT_EQ(std::filesystem::file_size(aside), size ? size : text.size());
        db.SeedIfMissing(db.RootReference().Child("leaderboard"), R"({"league-0": {"score": 9}})");
        Settle(db);
        EXPECT_EQ(Read(db, "leaderboard").children.size(), 1u);
    }
}

TEST_F(LocalDatabaseTest, AWriteThatCannotReachTheDiskReportsAnError) {
    const std::filesystem::path folder = dir_.Path() / "db";
    std::filesystem::create_directories(folder);
    LocalDatabase db(folder, queue_);
    // The tree has to be loaded by now. Otherwise the write below could fail because loading
    // failed, and saving would not be tested.
    EXPECT_EQ(Read(db, "leaderboard").error, "");  // loaded while the folder was there
    std::filesystem::remove_all(folder);
    // With a plain file under the folder's name, nothing can be created below that path, not even
    // by making the folder again.
    std::ofstream(folder) << "a plain file";
    EXPECT_NE(Write(db, "leaderboard/me", R"({"score": 3})"), "");
    EXPECT_FALSE(Read(db, "leaderboard").exists) << "a write that failed is not kept in memory either";
}

TEST_F(LocalDatabaseTest, AnUnreadableTreeIsAnErrorAndIsNeverReplaced) {
    const std::filesystem::path tree = LocalDatabase::TreeFile(dir_.Path());
    // The tree can't be read, which is not the same as reading broken text: its content is
    // unknown, so it must not be treated as an empty or damaged tree.
    std::filesystem::create_directories(tree / "inside");  // a directory where the file should be
    LocalDatabase db(dir_.Path(), queue_);
    EXPECT_NE(Read(db, "leaderboard").error, "");
    // If this went through, a tree holding just this record would take the place of one that might
    // only be unreadable for now.
    EXPECT_NE(Write(db, "leaderboard/me", R"({"score": 3})"), "");
    EXPECT_TRUE(std::filesystem::is_directory(tree / "inside"));
    std::filesystem::path aside = tree;
    aside += ".broken";
    // Moving aside is for content that was found unusable, and here none was seen.
    EXPECT_FALSE(std::filesystem::exists(aside));
}

// Not a test of its own: the writer that the kill test starts as a separate process (a forked
// copy of a process with worker threads would have none).
TEST(LocalDatabaseWriter, WritesUntilKilled) {
    // The variable is set only in the process that the kill test starts, so an ordinary run skips
    // this endless loop.
    const char* dir = std::getenv("WL_DATABASE_WRITER_DIR");
    if (!dir) GTEST_SKIP() << "only run by the kill test";
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    MainThreadQueue queue;
    LocalDatabase db(dir, queue);
    // Makes each write about 200 KB, so that it takes long enough for the kill to have a fair
    // chance of landing inside it.
    const std::string padding(200000, 'p');
    for (int n = 0;; ++n) {
        bool done = false;
        db.SetRawJsonValue(db.RootReference().Child("leaderboard/me"),
                           R"({"score": )" + std::to_string(n) + R"(, "pad": ")" + padding + "\"}",
                           [&](std::string) { done = true; });
        // Waits for each write before the next begins, which also keeps done alive for its
        // callback.
        test::DrainUntil(queue, [&] { return done; });
        // Appears only after the first write was answered, so the parent starts its countdown with
        // a tree already in place.
        if (n == 0) std::ofstream(std::filesystem::path(dir) / "ready") << "r";
    }
}

// A writer killed at any instant leaves the previous tree or the next one, never a broken one.
TEST_F(LocalDatabaseTest, SurvivesAKillDuringAWrite) {
    // The path of the running test program, looked up before the fork so that the child has little
    // left to do before it starts it anew.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    // The wait before the kill grows with each round, from 1 ms in round 0 to 21.7 ms in round 9,
    // so the kills fall at different points of a write. All rounds share one folder, so each
    // writer starts from what the last killed one left.
    for (int round = 0; round < 10; ++round) {
        // A marker left from the round before would end the wait below at once, before the new
        // writer has written anything.
        std::filesystem::remove(dir_.Path() / "ready");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::setenv("WL_DATABASE_WRITER_DIR", dir_.Path().c_str(), 1);
            ::execl(self.c_str(), self.c_str(), "--gtest_filter=LocalDatabaseWriter.WritesUntilKilled", nullptr);
            ::_exit(127);
        }
        ASSERT_TRUE(test::WaitFor([&] { return std::filesystem::exists(dir_.Path() / "ready"); }));
        ::usleep(static_cast<useconds_t>(1000 + round * 2300));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Opened only after waitpid has returned, so the killed writer is gone and no longer
        // touches the folder.
        LocalDatabase db(dir_.Path(), queue_);
        const ReadResult read = Read(db, "leaderboard");
        EXPECT_EQ(read.error, "") << "round " << round;
        // The count is needed besides the error: a broken tree would be moved aside and read as an
        // empty node without any error. Exactly one child, "me", means that a whole tree was
        // found.
        ASSERT_EQ(read.children.size(), 1u) << "round " << round;
    }
}

// --- test double -------------------------------------------------------------------------------------

TEST(FakeDatabase, HoldsAnswersUntilReleasedAndFailsOnRequest) {
    MainThreadQueue queue;
    FakeDatabaseRoot db(queue);
    db.Put("leaderboard/a", R"({"score": 1})");
    std::optional<ReadResult> first, second;
    db.Hold();
    db.GetValueOnce(db.RootReference().Child("leaderboard"), Into(first));
    // Draining while answers are held must deliver nothing; without this call the check below
    // would pass even if the answer were already in the queue.
    queue.Drain();
    EXPECT_FALSE(first.has_value());
    db.Release();
    // Release alone does not run the callback: the answer still goes through the queue. One drain
    // is enough here, with no waiting for a worker.
    queue.Drain();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->children.size(), 1u);
    // Affects reads asked for from here on; the first one has already been delivered.
    db.FailReads("Permission denied");
    db.GetValueOnce(db.RootReference().Child("leaderboard"), Into(second));
    queue.Drain();
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->error, "Permission denied");
}

}  // namespace
}  // namespace wl
