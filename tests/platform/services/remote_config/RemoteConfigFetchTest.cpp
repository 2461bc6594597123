/*
 * Runs DesktopRemoteConfig against a local HTTP server, and in places against files on disk, and
 * checks the fetch result, the recorded info, the logged warnings and the values read back. The
 * fixture's /config handler runs on a server thread and answers from fields guarded by a mutex,
 * which a test sets through Serve and can block through Hold and Release. Results come back
 * through queue_, so nothing is reported until the test thread drains it; FetchNow and ActivateNow
 * wrap a call together with that draining. Fetched values become readable only after an
 * activation, hence the usual order of Serve, FetchNow, ActivateNow, GetString.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include <sys/stat.h>

#include "platform/services/ServiceTestSupport.h"
#include "platform/services/Services.h"
#include "platform/services/http/HttpGet.h"
#include "platform/services/remote_config/DesktopRemoteConfig.h"

namespace wl {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

class RemoteConfigFetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::signal(SIGPIPE, SIG_IGN);  // a handler released after the client gave up writes to a closed socket
        // The route is in place before the server starts, so no request can arrive and find it
        // missing.
        server_.Routes().Get("/config", [this](const httplib::Request&, httplib::Response& res) { Answer(res); });
        server_.Start();
    }
    // Frees a handler still parked by Hold before the fixture's members are destroyed; without
    // this it would wait on released_ for ever.
    void TearDown() override { Release(); }

    /// What /config answers from now on.
    void Serve(int status, std::string body, std::optional<std::string> retryAfter = {}) {
        // Status, body and header change under one lock, so Answer sends a matching set and never
        // a mix of two Serve calls.
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
        retryAfter_ = std::move(retryAfter);
    }
    /// Makes /config wait until Release(), so a request can be caught in flight.
    void Hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void Release() {
        {
            // The inner scope drops the mutex before the notify, so a woken handler can take it at
            // once.
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        released_.notify_all();
    }

    // Each call builds a new object on the shared queue, so values, fetch info and a throttle from
    // one case do not carry over into the next.
    DesktopRemoteConfig Config() { return DesktopRemoteConfig({server_.Url("/config")}, queue_); }

    // Starts a fetch and drains queue_ until the callback has stored its result. The default
    // expiry of 0 accepts no cached values. If the callback never comes, the expectation fails and
    // Cancelled is returned, a result no test here expects, so the caller's own comparison fails
    // too.
    FetchTaskResult FetchNow(RemoteConfigService& config, int cacheExpirationSeconds = 0) {
        std::optional<FetchTaskResult> result;
        config.Fetch(cacheExpirationSeconds, [&](FetchTaskResult r) { result = r; });
        EXPECT_TRUE(test::DrainUntil(queue_, [&] { return result.has_value(); }));
        return result.value_or(FetchTaskResult::Cancelled);
    }

    // Activation also completes through the queue, so the new values are readable only once this
    // drain has run the callback.
    void ActivateNow(RemoteConfigService& config) {
        bool done = false;
        config.Activate([&] { done = true; });
        EXPECT_TRUE(test::DrainUntil(queue_, [&] { return done; }));
    }

    MainThreadQueue queue_;
    test::LogCapture log_;
    test::LocalHttpServer server_;
    // Counts requests that reached /config, including held ones. It is not reset within a test, so
    // tests that make several requests compare it with an earlier reading.
    std::atomic<int> requests_{0};
    // Goes true with the first request and stays true, so it can announce only the first arrival
    // in a test.
    std::atomic<bool> entered_{false};

private:
    // Runs on a server thread. Count and entered_ are set before the wait, so a test can see a
    // held request arrive. Status, body and header are read after it, so a Serve call made during
    // the hold decides what the held request gets.
    void Answer(httplib::Response& res) {
        ++requests_;
        std::unique_lock lock(mutex_);
        entered_ = true;
        // The wait gives up the mutex while parked, which lets Serve and Release take it. When
        // nothing is held the predicate is already true and the answer goes out at once.
        released_.wait(lock, [this] { return !held_; });
        res.status = status_;
        res.set_content(body_, "application/json");
        if (retryAfter_) res.set_header("Retry-After", *retryAfter_);
    }

    std::mutex mutex_;
    std::condition_variable released_;
    bool held_ = false;
    int status_ = 200;
    std::string body_ = "{}";
    std::optional<std::string> retryAfter_;
};

// Covers both halves of a fetch: the result and info are there after the drain, while the values
// stay unread until Activate.
TEST_F(RemoteConfigFetchTest, FetchedValuesAreReadOnlyAfterActivate) {
    Serve(200, R"({"text": "hello", "flag": true, "count": 5, "ratio": 2.5})");
    DesktopRemoteConfig config = Config();
    // Recorded inside the callback to prove that it runs on the thread that drains the queue, not
    // on the one that did the transfer.
    std::thread::id answeredOn;
    std::optional<FetchTaskResult> result;
    config.Fetch(0, [&](FetchTaskResult r) {
        answeredOn = std::this_thread::get_id();
        result = r;
    });
    ASSERT_TRUE(test::DrainUntil(queue_, [&] { return result.has_value(); }));

    EXPECT_EQ(*result, FetchTaskResult::Completed);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    const ConfigInfo info = config.GetInfo();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
    EXPECT_NE(info.fetchTime, Clock::time_point{}) << "what the fetch time is worth, the cache test shows";
    // The fetch has completed, yet its values are still waiting: before the activation the key
    // reads like a missing one.
    EXPECT_EQ(config.GetString("text"), "");

    ActivateNow(config);
    EXPECT_EQ(config.GetString("text"), "hello");
    // Values are kept as text whatever their JSON type: true becomes "true", 5 becomes "5" and 2.5
    // becomes "2.5". GetBool then reads that text.
    EXPECT_EQ(config.GetString("flag"), "true");
    EXPECT_TRUE(config.GetBool("flag"));
    EXPECT_EQ(config.GetString("count"), "5");
    EXPECT_EQ(config.GetString("ratio"), "2.5");
    EXPECT_EQ(config.GetString("missing"), "");
    EXPECT_FALSE(config.GetBool("missing"));
}

// The first fetch sends request 1. The second accepts values up to 3600 seconds old and completes
// without asking the server. The third accepts none and sends request 2.
TEST_F(RemoteConfigFetchTest, CacheExpirationSparesTheRequestWhileValuesAreFresh) {
    DesktopRemoteConfig config = Config();
    EXPECT_EQ(FetchNow(config), FetchTaskResult::Completed);
    EXPECT_EQ(FetchNow(config, 3600), FetchTaskResult::Completed);
    EXPECT_EQ(requests_, 1);
    EXPECT_EQ(FetchNow(config, 0), FetchTaskResult::Completed);
    EXPECT_EQ(requests_, 2);
}

TEST_F(RemoteConfigFetchTest, TooManyRequestsThrottlesForRetryAfter) {
    struct Case {
        std::optional<std::string> retryAfter;
        std::chrono::seconds expectedWait;
    };
    // Only a plain, non-negative number of seconds is taken from the header: "120" gives 120 s. A
    // missing header, a date, "-5" and a number too large to hold fall back to 60 s. 31536000 s is
    // 365 days and is cut to 24 h.
    const Case cases[] = {{"120", 120s},
                          {std::nullopt, 60s},
                          {"Wed, 21 Oct 2015 07:28:00 GMT", 60s},
                          {"-5", 60s},
                          {"", 60s},
                          {"31536000", 24h},               // a server asking for a year gets a day
                          {"99999999999999999999", 60s}};  // beyond any number: not plain seconds
    for (const Case& c : cases) {
        SCOPED_TRACE(c.retryAfter.value_or("(absent)"));
        Serve(429, "{}", c.retryAfter);
        // Calls the transfer directly because its result carries the exact wait, whereas GetInfo
        // gives only the moment at which the throttle ends.
        const RemoteConfigFetchResult fetched = FetchRemoteConfigDocument({server_.Url("/config")});
        EXPECT_EQ(fetched.reason, FetchFailureReason::Throttled);
        EXPECT_EQ(fetched.retryAfter, c.expectedWait);

        DesktopRemoteConfig config = Config();
        // Read after the direct call above, which has already added a request of its own.
        const int requestsBefore = requests_;
        EXPECT_EQ(FetchNow(config), FetchTaskResult::Faulted);
        const ConfigInfo info = config.GetInfo();
        EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(info.lastFailureReason, FetchFailureReason::Throttled);
        EXPECT_NE(info.throttledEndTime, Clock::time_point{});
        // A throttled answer brings no values, so the fetch time stays at its default and cannot
        // make a later fetch look fresh.
        EXPECT_EQ(info.fetchTime, Clock::time_point{});

        // Until the end of the throttle the server is left alone.
        EXPECT_EQ(FetchNow(config), FetchTaskResult::Faulted);
        EXPECT_EQ(config.GetInfo().lastFailureReason, FetchFailureReason::Throttled);
        // Two fetches, one request: the second Faulted comes from the running throttle without
        // asking the server.
        EXPECT_EQ(requests_, requestsBefore + 1);
    }
    EXPECT_TRUE(log_.Has(LogLevel::Warning, "HTTP 429"));
}

TEST_F(RemoteConfigFetchTest, FailedFetchIsAnErrorAndKeepsTheValues) {
    struct Case {
        int status;
        std::string body;
        const char* logged;
    };
    // The 500 and 404 answers carry a valid document on purpose: the status alone must reject it,
    // or "kept" would turn into "no". The last body is 40 arrays deep, well past the 16 levels
    // allowed.
    const Case cases[] = {
        {500, R"({"kept": "no"})", "HTTP 500"},
        {404, R"({"kept": "no"})", "HTTP 404"},
        {200, "kept: no", "not valid JSON"},
        {200, "", "not valid JSON"},
        {200, R"(["kept", "no"])", "not a JSON object"},
        {200, std::string(40, '[') + std::string(40, ']'), "nested deeper than 16 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        DesktopRemoteConfig config = Config();
        // Every case first fetches and activates a good document, so there is a value the failed
        // fetch could damage.
        Serve(200, R"({"kept": "yes"})");
        FetchNow(config);
        ActivateNow(config);

        Serve(c.status, c.body);
        EXPECT_EQ(FetchNow(config), FetchTaskResult::Faulted);
        EXPECT_EQ(config.GetInfo().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(config.GetInfo().lastFailureReason, FetchFailureReason::Error);
        EXPECT_EQ(config.GetInfo().throttledEndTime, Clock::time_point{});
        EXPECT_TRUE(log_.Has(LogLevel::Warning, c.logged));
        // Activating after the failure must find nothing new to swap in; the values of the earlier
        // fetch stay.
        ActivateNow(config);
        EXPECT_EQ(config.GetString("kept"), "yes");
        EXPECT_EQ(config.GetString("other"), "");
    }
}

TEST_F(RemoteConfigFetchTest, UnusableValuesAreLeftOutOneByOne) {
    // One byte over the limit: the message checked at the end gives 16384, so this value has
    // 16385.
    const std::string huge(kRemoteConfigValueLimit + 1, 'x');
    // Beyond the bounds of the reader too: a number past the double range, a value 17 levels deep.
    const std::string deepest = std::string(17, '[') + std::string(17, ']');
    // The good keys stand first and last with the unusable ones between them, so the reader has to
    // get past each bad value to reach "also". 1e999 and -1e400 lie outside the double range,
    // which ends near 1.8e308.
    Serve(200, R"({"kept": "yes", "list": ["no"], "gone": null, "deep": {"a": 1}, "huge": ")" + huge +
                   R"(", "far": 1e999, "deepest": )" + deepest + R"(, "near": -1e400, "also": "kept"})");
    DesktopRemoteConfig config = Config();
    EXPECT_EQ(FetchNow(config), FetchTaskResult::Completed);
    ActivateNow(config);
    EXPECT_EQ(config.GetString("kept"), "yes");
    EXPECT_EQ(config.GetString("also"), "kept");
    // A dropped value reads like a missing key, and the warning names that key in quotes, so each
    // omission can be traced.
    for (const char* key : {"list", "gone", "deep", "huge", "far", "deepest", "near"}) {
        EXPECT_EQ(config.GetString(key), "") << key;
        EXPECT_TRUE(log_.Has(LogLevel::Warning, std::string("\"") + key + "\"")) << key;
    }
    EXPECT_TRUE(log_.Has(LogLevel::Warning, "longer than 16384 bytes"));
}

TEST_F(RemoteConfigFetchTest, AnswerBeyondTheSizeLimitIsAFailedFetch) {
    // An answer that never ends must be cut off, not read until memory runs out.
    server_.Routes().Get("/endless", [](const httplib::Request&, httplib::Response& res) {
        // A chunked answer announces no length, so the client has to count what arrives. Sixteen
        // chunks of 64 KiB make exactly 1 MiB and the next one passes the limit. Returning the
        // result of write ends the provider once the client has hung up.
        res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
            const std::string chunk(64 * 1024, ' ');
            return sink.write(chunk.data(), chunk.size());
        });
    });
    // The text alone fills the limit of 1048576 bytes, and the 12 characters of JSON around it
    // push the document over.
    Serve(200, R"({"kept": ")" + std::string(kRemoteConfigDocumentLimit, 'x') + R"("})");
    for (const std::string path : {"/config", "/endless"}) {
        SCOPED_TRACE(path);
        DesktopRemoteConfig config({server_.Url(path)}, queue_);
        EXPECT_EQ(FetchNow(config), FetchTaskResult::Faulted);
        EXPECT_EQ(config.GetInfo().lastFailureReason, FetchFailureReason::Error);
    }
    EXPECT_TRUE(log_.Has(LogLevel::Warning, "answer larger than 1048576 bytes"));
}

TEST_F(RemoteConfigFetchTest, RedirectsAreFollowedOnlyToHttpAndOnlyAFewTimes) {
    server_.Routes().Get("/to-config", [this](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(server_.Url("/config"));
    });
    server_.Routes().Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("ftp://127.0.0.1/config.json");
    });
    server_.Routes().Get(
        "/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    // Points back to itself with a relative location, so without a limit on redirects following it
    // would never end.
    server_.Routes().Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    Serve(200, R"({"kept": "yes"})");
    const std::pair<const char*, const char*> cases[] = {
        {"/to-config", ""},
        {"/to-ftp", "only http and https addresses are followed"},
        {"/to-file", "only http and https addresses are followed"},
        {"/loop", "more than 5 redirects"},
    };
    for (const auto& [path, problem] : cases) {
        SCOPED_TRACE(path);
        DesktopRemoteConfig config({server_.Url(path)}, queue_);
        // An entry without a problem text is the redirect that has to be followed; for the others
        // the text must appear in the log.
        const bool followed = *problem == '\0';
        EXPECT_EQ(FetchNow(config), followed ? FetchTaskResult::Completed : FetchTaskResult::Faulted);
        if (!followed) {
            EXPECT_TRUE(log_.Has(LogLevel::Warning, problem));
        }
    }
}

TEST_F(RemoteConfigFetchTest, CancellingEndsAFetchInFlightAtOnceAndRefusesNewOnes) {
    Hold();  // the server keeps the request until the end of the test
    DesktopRemoteConfig config({server_.Url("/config"), std::chrono::minutes(2)}, queue_);
    std::optional<FetchTaskResult> result;
    config.Fetch(0, [&](FetchTaskResult r) { result = r; });
    // Cancelling only after the handler was entered makes sure that a transfer is really in
    // flight, not still waiting to start.
    ASSERT_TRUE(test::WaitFor([&] { return entered_.load(); }));

    // The cancel takes no service object and stays in force for later transfers until
    // AllowHttpTransfers. Only EXPECT checks stand between the two calls, so a failed check cannot
    // leave the test early with transfers still refused for the tests that follow.
    CancelHttpTransfers();
    EXPECT_TRUE(test::DrainUntil(queue_, [&] { return result.has_value(); })) << "the fetch waits for the server";
    EXPECT_EQ(result, FetchTaskResult::Faulted);
    // The held request is already counted, since Answer adds to the counter before it waits.
    const int requestsBefore = requests_;
    EXPECT_EQ(FetchNow(config), FetchTaskResult::Faulted);
    EXPECT_EQ(requests_, requestsBefore) << "no request is sent once cancelled";
    EXPECT_TRUE(log_.Has(LogLevel::Warning, "cancelled"));

    AllowHttpTransfers();
    // Without this the last fetch would park in the handler like the first one.
    Release();
    EXPECT_EQ(FetchNow(config), FetchTaskResult::Completed);
}

// Goes through MakeDesktopServices to check that the setting reaches the transfer: 0.2 seconds
// must show up as 200 ms in the warning, fraction kept.
TEST_F(RemoteConfigFetchTest, SlowServerTimesOutAfterTheConfiguredTime) {
    Hold();
    ServiceSettings settings;
    settings.remoteConfigUrl = server_.Url("/config");
    settings.fetchTimeoutSeconds = 0.2;
    test::TempDir data;
    Services services = MakeDesktopServices(settings, data.Path(), queue_);
    EXPECT_EQ(FetchNow(*services.remoteConfig), FetchTaskResult::Faulted);
    EXPECT_EQ(services.remoteConfig->GetInfo().lastFailureReason, FetchFailureReason::Error);
    EXPECT_TRUE(log_.Has(LogLevel::Warning, "timed out after 200 ms"));
}

TEST_F(RemoteConfigFetchTest, UnreachableServerIsAnError) {
    server_.Stop();  // nobody listens on the port any more
    DesktopRemoteConfig config = Config();
    EXPECT_EQ(FetchNow(config), FetchTaskResult::Faulted);
    EXPECT_EQ(config.GetInfo().lastFailureReason, FetchFailureReason::Error);
    EXPECT_TRUE(log_.Has(LogLevel::Warning, "connect"));
}

// The answer must be in the queue before the pending count drops. In the other order, code that
// waits for a count of 0 and then drains once could miss the answer.
TEST_F(RemoteConfigFetchTest, AnswerIsQueuedBeforeTheRequestStopsCountingAsPending) {
    Hold();
    DesktopRemoteConfig config = Config();
    std::optional<FetchTaskResult> result;
    config.Fetch(0, [&](FetchTaskResult r) { result = r; });
    ASSERT_TRUE(test::WaitFor([&] { return entered_.load(); }));
    EXPECT_EQ(config.PendingRequests(), 1);
    EXPECT_EQ(config.GetInfo().lastFetchStatus, LastFetchStatus::Pending);

    Release();
    // WaitFor is not given the queue. Draining here would run the callback and hide the order
    // under test.
    ASSERT_TRUE(test::WaitFor([&] { return config.PendingRequests() == 0; }));
    EXPECT_FALSE(queue_.Empty());
    EXPECT_FALSE(result.has_value());
    queue_.Drain();
    EXPECT_EQ(result, FetchTaskResult::Completed);
}

TEST_F(RemoteConfigFetchTest, FileSource) {
    test::TempDir dir;
    const auto file = dir.Path() / "config.json";
    // The temporary stream closes at the end of this statement, so the whole document is on disk
    // before the fetch.
    std::ofstream(file) << R"({"from": "file"})";
    struct Case {
        std::string location;
        LastFetchStatus status;
    };
    const Case cases[] = {{file.string(), LastFetchStatus::Success},
                          {"file://" + file.string(), LastFetchStatus::Success},
                          {(dir.Path() / "absent.json").string(), LastFetchStatus::Failure}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        DesktopRemoteConfig config({c.location}, queue_);
        FetchNow(config);
        ActivateNow(config);
        EXPECT_EQ(config.GetInfo().lastFetchStatus, c.status);
        EXPECT_EQ(config.GetString("from"), c.status == LastFetchStatus::Success ? "file" : "");
    }
    EXPECT_TRUE(log_.Has(LogLevel::Warning, "cannot read \"" + (dir.Path() / "absent.json").string() + "\""));
}

TEST_F(RemoteConfigFetchTest, FileSourceThatIsNotASmallRegularFileFailsWithoutReading) {
    test::TempDir dir;
    const auto fifo = dir.Path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // nobody ever writes: reading it would wait for ever
    const auto large = dir.Path() / "large.json";
    std::ofstream(large) << R"({"a": ")" << std::string(kRemoteConfigDocumentLimit, 'x') << R"("})";
    // A pipe without a writer blocks, /dev/zero never ends and a directory holds no document, so
    // the kind of file has to be checked before reading. The last entry is a regular file and
    // fails on its size.
    const std::pair<std::string, const char*> cases[] = {
        {fifo.string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {dir.Path().string(), "not a regular file"},
        {large.string(), "larger than 1048576 bytes"},
    };
    for (const auto& [location, problem] : cases) {
        SCOPED_TRACE(location);
        DesktopRemoteConfig config({location}, queue_);
        EXPECT_EQ(FetchNow(config), FetchTaskResult::Faulted);
        EXPECT_TRUE(log_.Has(LogLevel::Warning, problem));
    }
}

TEST_F(RemoteConfigFetchTest, BundledDocumentIsServedAsIfFetched) {
    const char* sourceDir = std::getenv("WL_TEST_SOURCE_DIR");
    ServiceSettings settings;
    // Without the variable the default configuration directory applies.
    if (sourceDir != nullptr) settings.configDir = std::string(sourceDir) + "/config";
    test::TempDir data;
    Services services = MakeDesktopServices(settings, data.Path(), queue_);
    RemoteConfigService& config = *services.remoteConfig;
    EXPECT_EQ(FetchNow(config), FetchTaskResult::Completed);
    ActivateNow(config);

    // Every entry of the document is text, as a remote console would hold it, and is served as it
    // stands there; the ads' test units and the prompts' texts are among them.
    std::ifstream file(settings.RemoteConfigLocation());
    const nlohmann::json doc = nlohmann::json::parse(file);
    for (const auto& item : doc.items()) {
        // Asserted rather than expected, because get<std::string> throws on a value that is not a
        // string.
        ASSERT_TRUE(item.value().is_string()) << item.key();
        EXPECT_EQ(config.GetString(item.key()), item.value().get<std::string>()) << item.key();
    }
    for (const char* key : {"AdMob_Test_Android_AppID", "AdMob_Test_Android_AppOpenID", "AdMob_Test_Android_BannerID",
                            "AdMob_Test_Android_InterID", "AdMob_Test_Android_NativeId",
                            "AdMob_Test_Android_RewardedVideoID", "AdMob_Test_Android_RVInterID",
                            "AdMob_Test_Android_CollapsibleBannerID", "RatePop_Title", "Update_TitleText"})
        EXPECT_NE(config.GetString(key), "") << key;
}

}  // namespace
}  // namespace wl
