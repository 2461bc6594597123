/*
 * Plays the ghost exchange over HTTP: the game reads other clients' ghosts from, and writes its
 * own to, a local server that keeps JSON text in memory. Tests plant text with Hold, drive the
 * game by frames until an answer or a PUT has arrived, and look at the result with Held. The
 * request handlers and the test share nodes_, so each access takes mutex_.
 */
#include <csignal>
#include <map>

#include "game/MatchFixture.h"
#include "leaderboard/GhostRecorder.h"
#include "leaderboard/GhostStore.h"
#include "platform/services/ServiceTestSupport.h"

namespace wl::test {
namespace {

using State = GameManager::State;

// A REST database of two nodes, "ghosts" and "leaderboard", as the real one answers: a GET of
// <node>.json gives the node's object, of <node>/<key>.json that child (or null), and a PUT of
// <node>/<key>.json replaces that child.
class GhostRestTest : public MatchFixture {
protected:
    void SetUp() override {
        // Writing to a socket whose other end has closed then returns an error instead of ending
        // the test process.
        std::signal(SIGPIPE, SIG_IGN);
        // \w matches no slash, so a request for a child, such as /ghosts/ana.json, falls through
        // to the next route.
        server_.Routes().Get(R"(/(\w+)\.json)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            std::string body = "{";
            // The values are JSON text already and go in unquoted. The comma comes once the body
            // holds more than its opening brace, so an empty node gives {}.
            for (const auto& [key, value] : nodes_[req.matches[1]])
                body += (body.size() > 1 ? ",\"" : "\"") + key + "\":" + value;
            res.set_content(body + "}", "application/json");
        });
        server_.Routes().Get(R"(/(\w+)/([^/]+)\.json)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            const auto& node = nodes_[req.matches[1]];
            const auto found = node.find(req.matches[2]);
            res.set_content(found == node.end() ? "null" : found->second, "application/json");
        });
        server_.Routes().Put(R"(/(\w+)/([^/]+)\.json)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            nodes_[req.matches[1]][req.matches[2]] = req.body;
            res.set_content(req.body, "application/json");
        });
        server_.Start();
        MatchFixture::SetUp();
        // The base SetUp resets the launch options and builds a game without this address. It is
        // therefore set afterwards, and the game is built again with it in place.
        CurrentLaunchOptions().services.databaseUrl = server_.Url("");
        RestartGame();
        GhostStore::Found().reset();
    }
    void TearDown() override {
        CurrentLaunchOptions().services.databaseUrl.clear();
        GhostStore::Found().reset();
        // The game goes before the server stops, so its last requests still meet a running server.
        MatchFixture::TearDown();
        server_.Stop();
    }
    void Hold(const std::string& node, const std::string& key, const std::string& json) {
        std::lock_guard lock(mutex_);
        nodes_[node][key] = json;
    }
    std::string Held(const std::string& node, const std::string& key) {
        std::lock_guard lock(mutex_);
        const auto found = nodes_[node].find(key);
        // An absent key reads as an empty string, which lets a test poll until the PUT has
        // arrived.
        return found == nodes_[node].end() ? "" : found->second;
    }

private:
    LocalHttpServer server_;
    std::mutex mutex_;
    std::map<std::string, std::map<std::string, std::string>> nodes_;
};

TEST_F(GhostRestTest, ReadsAnotherClientsGhostAndRecordOverRest) {
    Hold("leaderboard", "ana", R"({"username":"Ana","score":12,"deviceID":"ana","CountryNumber":3})");
    Hold("ghosts", "ana", R"({"sends":[[1000,1],[2000,5]],"result":"win","life":9})");
    // The life here is text instead of a number, which leaves ana's as the ghost to be found.
    Hold("ghosts", "bad", R"({"sends":[[1000,1]],"result":"win","life":"lots"})");
    std::optional<GhostOwner> found;
    bool done = false;
    GhostStore::FetchOne([&](std::optional<GhostOwner> owner) {
        found = std::move(owner);
        done = true;
    });
    ASSERT_TRUE(RunUntil([&] { return done; }, 5));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->deviceId, "ana");
    EXPECT_EQ(found->ghost.sends, (std::vector<GhostSend>{{1000, 1}, {2000, 5}}));
    ASSERT_TRUE(found->entry);
    EXPECT_EQ(found->entry->username, "Ana");
}

TEST_F(GhostRestTest, AWonOnlineMatchPutsItsGhostUnderTheDevice) {
    StartMatch(false);
    ASSERT_TRUE(RunUntil([] { return GameManager::mystate == State::Playing; }, 2.1f));
    ASSERT_TRUE(RunUntil([&] { return Player().isReadySheep; }, 5));
    TapLane(3);
    Frames(2);
    // The opponent's life starts at 100, so a single loss of 1000 decides the match.
    Enemy().EnemyPointDecrease(1000);
    ASSERT_TRUE(RunUntil([] { return GameManager::mystate == State::Win; }, 3));
    const std::string device = Application::deviceUniqueIdentifier();
    // The PUT arrives some frames after the win, so the test polls the server for it.
    ASSERT_TRUE(RunUntil([&] { return !Held("ghosts", device).empty(); }, 5));
    const GhostParse ghost = ParseGhost(Held("ghosts", device));
    ASSERT_TRUE(ghost.ghost) << ghost.error;
    ASSERT_EQ(ghost.ghost->sends.size(), 1u);
    EXPECT_EQ(ghost.ghost->sends[0].lane, 3);
    EXPECT_EQ(ghost.ghost->result, "win");
}

}  // namespace
}  // namespace wl::test
