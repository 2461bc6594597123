// The leaderboard's writes at quit and its reads during an outage, against the game's own
// database clients: a REST server on this machine, and the local store.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <optional>

#include "frontend/HomeFixture.h"
#include "leaderboard/DataSender.h"
#include "platform/services/ServiceTestSupport.h"
#include "platform/services/database/LocalDatabase.h"
#include "remote/RemoteData.h"

namespace wl::test {
namespace {

/// A Realtime Database REST server in memory: GET <node>.json, PUT <node>.json. Counts requests.
class RecordServer {
public:
    RecordServer() {
        server_.Routes().Get(R"(/leaderboard\.json)", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++reads_;
            std::string body = "{";
            for (const auto& [key, value] : records_) body += (body.size() > 1 ? ",\"" : "\"") + key + "\":" + value;
            res.set_content(body + "}", "application/json");
        });
        server_.Routes().Put(R"(/leaderboard/([^/]+)\.json)",
                             [this](const httplib::Request& req, httplib::Response& res) {
                                 std::lock_guard lock(mutex_);
                                 records_[req.matches[1]] = req.body;
                                 writes_.push_back(req.body);
                                 res.set_content(req.body, "application/json");
                             });
        server_.Start();
        Put("rival", R"({"username":"Rival","score":40,"deviceID":"rival","CountryNumber":1,"since":"20240101"})");
    }
    void Put(const std::string& key, const std::string& json) {
        std::lock_guard lock(mutex_);
        records_[key] = json;
    }
    std::string Url() const { return server_.Url(""); }
    int Reads() {
        std::lock_guard lock(mutex_);
        return reads_;
    }
    std::vector<std::string> Writes() {
        std::lock_guard lock(mutex_);
        return writes_;
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::string> records_;
    std::vector<std::string> writes_;
    int reads_ = 0;
    LocalHttpServer server_;  // last: it stops before the records its handlers use are gone
};

// The home screen of a player with a name, the leaderboard on, its database at `databaseUrl`
// (empty: the local store in the data directory).
class LeaderboardWrites : public HomeFixture {
protected:
    void TearDown() override {
        CurrentLaunchOptions().services.databaseUrl.clear();
        HomeFixture::TearDown();
    }
    void StartHomeWith(const std::string& databaseUrl, bool submitAtQuit) {
        CurrentLaunchOptions().services.databaseUrl = databaseUrl;
        game_.reset();
        ResetProcessState();
        game_ = std::make_unique<Game>(nullptr, 7u, dir_.path());
        DataSender::set_getset_Username("Mia");
        game_->StartScene("boot");
        ASSERT_TRUE(RunUntil([&] { return SceneName() == "HomeScreen"; }, 20));
        Seconds(0.6f);
        RemoteData::instance->ShowLeaderBoard = true;
        RemoteData::instance->SubmitScoreOn_AppQuit = submitAtQuit;
        DataSender::SetScoreToSend(12);
    }
    // What the local store keeps for this device, read back as the next run would.
    std::string LocalRecord() {
        MainThreadQueue queue;
        LocalDatabase store(dir_.path() / "database", queue);
        std::optional<std::string> record;
        const DatabaseReference me =
            store.RootReference().Child("leaderboard").Child(Application::deviceUniqueIdentifier());
        store.GetValueOnce(me, [&record](const DatabaseRead& read) -> std::function<void()> {
            return
                [&record, text = read.error.empty() ? read.snapshot.text : "error: " + read.error] { record = text; };
        });
        EXPECT_TRUE(DrainUntil(queue, [&] { return record.has_value(); }));
        return record.value_or("no answer");
    }

    RecordServer server_;
};

// The score goes out at quit only when the remote settings ask for it, and then exactly once:
// the quit waits for the dependency check and the write instead of cancelling them unsent.
TEST_F(LeaderboardWrites, QuittingSubmitsTheScoreOnlyWhenTheRemoteSettingsSaySo) {
    for (const bool submitAtQuit : {false, true}) {
        SCOPED_TRACE(submitAtQuit ? "SubmitScoreOn_AppQuit true" : "SubmitScoreOn_AppQuit false");
        StartHomeWith(server_.Url(), submitAtQuit);
        const size_t before = server_.Writes().size();
        game_->Quit();
        const std::vector<std::string> writes = server_.Writes();
        ASSERT_EQ(writes.size(), before + (submitAtQuit ? 1 : 0));
        if (submitAtQuit) {
            EXPECT_NE(writes.back().find(R"("username":"Mia","score":12)"), std::string::npos);
        }
        EXPECT_TRUE(Logged("Data submitted successfully.") == submitAtQuit);
        log_.clear();
    }
}

// The local store's write of the quit's submission reaches its file before the run ends.
TEST_F(LeaderboardWrites, QuittingLetsTheLocalStoresWriteFinish) {
    StartHomeWith("", true);
    game_->Quit();
    game_.reset();
    const std::string record = LocalRecord();
    EXPECT_NE(record.find(R"("username":"Mia")"), std::string::npos) << record;
    EXPECT_NE(record.find(R"("score":12)"), std::string::npos) << record;
}

// Offline, as on a phone: the board's read fails without reaching the server, nothing is
// written, the load-fail popup follows; quitting offline writes nothing either.
TEST_F(LeaderboardWrites, OfflineTheBoardNeitherReadsNorWrites) {
    StartHomeWith(server_.Url(), true);
    const int reads = server_.Reads();
    const size_t writes = server_.Writes().size();
    SetNetwork(false);
    Click("OpenLeaderboardEvent");
    Seconds(10.5f);
    EXPECT_EQ(server_.Reads(), reads);
    EXPECT_EQ(server_.Writes().size(), writes);
    EXPECT_TRUE(Logged("Error fetching data: the network is unreachable"));
    EXPECT_TRUE(Active(DataSender::Instance->ErrorPopUp));
    EXPECT_FALSE(DataSender::Instance->LeaderboardObj->gameObject()->activeSelf());
    game_->Quit();
    EXPECT_EQ(server_.Writes().size(), writes);
    SetNetwork(true);
}

}  // namespace
}  // namespace wl::test
