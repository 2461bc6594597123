/*
 * Follows ghosts through their whole life: a won match writes one, GhostStore::FetchOne picks
 * another player's from the database, and MakeMatchOpponent turns the found one into the
 * opponent's policy. Database answers arrive while frames run, so Put, Get and the fetches start a
 * request and then tick the game until a flag is set. GhostStore::Found() outlives a single game,
 * so the fixture empties it before and after each test. Log lines are collected as well, since a
 * skipped ghost shows up there.
 */
#include <mutex>

#include "battle/CleverPolicy.h"
#include "battle/GhostPolicy.h"
#include "game/MatchFixture.h"
#include "leaderboard/GhostRecorder.h"
#include "leaderboard/GhostStore.h"
#include "platform/core/Debug.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/services/database/DatabaseSnapshotText.h"
#include "scenes/MatchOpponent.h"

namespace wl::test {
namespace {

using State = GameManager::State;

// Each send is a pair of milliseconds and lane: [2000,5] is a send into lane 5 two seconds in.
constexpr const char* kAnaGhost = R"({"sends":[[1000,1],[2000,5],[3000,1]],"result":"win","life":4})";

// The game's own database (the embedded local one of the default setup), written and read as
// any client would.
class GhostStoreTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        GhostStore::Found().reset();
        // SetSink hands back the sink it replaces, kept here for TearDown. The lock keeps log_
        // whole if a line is logged from another thread.
        previous_ = Debug::SetSink([this](LogLevel, const std::string& line) {
            std::lock_guard lock(mutex_);
            log_.push_back(line);
        });
    }
    void TearDown() override {
        // The collecting sink captures this fixture, so it has to be gone before the fixture is.
        // Lines logged while the game shuts down go to the earlier sink.
        Debug::SetSink(previous_);
        GhostStore::Found().reset();
        MatchFixture::TearDown();
    }
    DatabaseRoot& Database() { return *ServiceLocator::Get()->database; }
    void Put(const std::string& path, const std::string& json) {
        bool done = false;
        Database().SetRawJsonValue(Database().RootReference().Child(path), json,
                                   [&](const std::string&) { done = true; });
        // A failed ASSERT_TRUE leaves Put alone; the calling test runs on.
        ASSERT_TRUE(RunUntil([&] { return done; }, 3)) << path;
    }
    std::string Get(const std::string& path) {
        std::string text;
        bool done = false;
        Database().GetValueOnce(Database().RootReference().Child(path), [&](const DatabaseRead& read) {
            text = read.snapshot.exists ? std::string(read.snapshot.text) : "null";
            // The read callback returns a second function, and done is set there, so Get waits for
            // both steps. The text has been copied out by then.
            return [&] { done = true; };
        });
        EXPECT_TRUE(RunUntil([&] { return done; }, 3)) << path;
        return text;
    }
    bool Logged(const std::string& fragment) {
        std::lock_guard lock(mutex_);
        for (const std::string& line : log_)
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> log_;
    Debug::Sink previous_;
};

TEST_F(GhostStoreTest, AnotherPlayersGhostIsFoundWithTheirRecordAndHostileOnesAreSkipped) {
    const std::string own = Application::deviceUniqueIdentifier();
    Put("leaderboard/ana", R"({"username":"Ana","score":12,"deviceID":"ana","CountryNumber":3,"since":"20240101"})");
    Put("ghosts/ana", kAnaGhost);
    // This ghost is well formed; it must be passed over because it belongs to this device.
    Put("ghosts/" + own, R"({"sends":[[5,2]],"result":"win","life":0})");
    Put("ghosts/evil", R"({"sends":[[5,9]],"result":"win","life":0})");
    // An extra field of 9000 characters on an otherwise small ghost. The test pins that it is
    // skipped, not the reason logged.
    Put("ghosts/huge", R"({"sends":[],"result":"win","life":0,"x":")" + std::string(9000, 'x') + "\"}");
    std::optional<GhostOwner> found;
    bool done = false;
    GhostStore::FetchOne([&](std::optional<GhostOwner> owner) {
        found = std::move(owner);
        done = true;
    });
    ASSERT_TRUE(RunUntil([&] { return done; }, 3));
    ASSERT_TRUE(found) << "ana's is the only usable ghost of another player";
    EXPECT_EQ(found->deviceId, "ana");
    EXPECT_EQ(found->ghost.sends, (std::vector<GhostSend>{{1000, 1}, {2000, 5}, {3000, 1}}));
    ASSERT_TRUE(found->entry);
    EXPECT_EQ(found->entry->username, "Ana");
    EXPECT_EQ(found->entry->CountryNumber, 3);
    EXPECT_TRUE(Logged("ghost \"evil\" skipped: a send's lane is not 1 to 5"));
    EXPECT_TRUE(Logged("ghost \"huge\" skipped"));
}

TEST_F(GhostStoreTest, WithoutAnyUsableGhostTheGhostMatchPlaysTheCleverOpponent) {
    // The sends are a string where a list is expected, so no ghost in the database can be used.
    Put("ghosts/evil", R"({"sends":"all","result":"win","life":0})");
    bool done = false;
    // Starts out filled, so that the check for an empty result proves the callback delivered one.
    std::optional<GhostOwner> found{GhostOwner{}};
    GhostStore::FetchOne([&](std::optional<GhostOwner> owner) {
        found = std::move(owner);
        done = true;
    });
    ASSERT_TRUE(RunUntil([&] { return done; }, 3));
    EXPECT_FALSE(found);
    CurrentLaunchOptions().services.opponent = "ghost";
    const auto policy = MakeMatchOpponent();
    CurrentLaunchOptions().services.opponent.clear();
    // The cast gives null for any other policy, so this checks the kind of opponent made.
    EXPECT_NE(dynamic_cast<CleverPolicy*>(policy.get()), nullptr);
    EXPECT_TRUE(Logged("No ghost of another player to play: the clever opponent plays"));
}

TEST_F(GhostStoreTest, AFoundGhostIsPlayedOnceByTheNextGhostMatch) {
    // Planted directly, without a fetch; nullopt means the owner has no leaderboard entry.
    GhostStore::Found() = GhostOwner{"ana", *ParseGhost(kAnaGhost).ghost, std::nullopt};
    CurrentLaunchOptions().services.opponent = "ghost";
    const auto first = MakeMatchOpponent();
    // The first call has used up the found ghost, so the same setting now yields the clever
    // opponent.
    const auto second = MakeMatchOpponent();
    CurrentLaunchOptions().services.opponent.clear();
    ASSERT_NE(dynamic_cast<GhostPolicy*>(first.get()), nullptr);
    EXPECT_EQ(dynamic_cast<GhostPolicy*>(first.get())->ghost().sends.size(), 3u);
    EXPECT_NE(dynamic_cast<CleverPolicy*>(second.get()), nullptr);
}

// An online-presented match records the player's sends; its win is written under the device.
TEST_F(GhostStoreTest, AWonOnlineMatchWritesItsGhost) {
    StartMatch(false);
    ASSERT_TRUE(RunUntil([] { return GameManager::mystate == State::Playing; }, 2.1f));
    auto* recorder = engine().FindObjectOfType<GhostRecorder>();
    ASSERT_NE(recorder, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Player().isReadySheep; }, 5));
    TapLane(2);
    // The second tap waits for both flags, so that it sends a sheep of its own and the record
    // holds two sends.
    ASSERT_TRUE(RunUntil([&] { return Player().isReadySheep && Player().isReadyC1; }, 6));
    TapLane(4);
    Frames(2);
    ASSERT_EQ(recorder->ghost().sends.size(), 2u);
    EXPECT_EQ(recorder->ghost().sends[0].lane, 2);
    EXPECT_EQ(recorder->ghost().sends[1].lane, 4);
    EXPECT_LT(recorder->ghost().sends[0].ms, recorder->ghost().sends[1].ms);
    Enemy().EnemyPointDecrease(1000);
    ASSERT_TRUE(RunUntil([] { return GameManager::mystate == State::Win; }, 3));
    Frames(2);
    // The ghost has to be finished before the database is asked for it.
    ASSERT_TRUE(recorder->finished());
    const std::string stored = Get("ghosts/" + Application::deviceUniqueIdentifier());
    const GhostParse back = ParseGhost(stored);
    ASSERT_TRUE(back.ghost) << stored;
    EXPECT_EQ(back.ghost->result, "win");
    EXPECT_EQ(back.ghost->life, 0);
    // What was recorded must survive writing and parsing unchanged, times included.
    EXPECT_EQ(back.ghost->sends, recorder->ghost().sends);
}

TEST_F(GhostStoreTest, AGuestMatchKeepsNoGhost) {
    StartMatch(true);
    EXPECT_EQ(engine().FindObjectOfType<GhostRecorder>(), nullptr);
}

}  // namespace
}  // namespace wl::test
