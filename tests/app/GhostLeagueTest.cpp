#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "app/DumpedTree.h"
#include "app/GameProcess.h"
#include "app/GhostMatchRun.h"

namespace wl::test {
namespace {

using Json = nlohmann::json;

std::string TextAt(const Json& dump, const std::string& wanted) {
    std::string found;
    WalkObjects(dump, [&](const std::string& path, const Json& o) {
        if (path == wanted) found = o.value("text", "");
    });
    return found;
}

// A fresh machine without any server: the embedded database's seeded league has ghosts, so
// "opponent": "ghost" stops on a league player and the opponent plays that player's ghost.
TEST(GhostLeague, AFreshMachineMeetsASeededPlayerAndTheirGhost) {
    ScratchDir dir;
    const GameRun run = PlayGhostMatch(dir.path(), R"({"opponent": "ghost"})", 40);
    ASSERT_EQ(run.status, 0) << run.err;

    // The matchmaking stopped on a league player who has a seeded ghost.
    const Json tree = Json::parse(ReadText(dir.path() / "data" / "database" / "tree.json"));
    ASSERT_TRUE(tree.contains("ghosts")) << "the league was seeded without ghosts";
    const std::string name = TextAt(Json::parse(ReadText(dir.path() / "found.json")),
                                    "/UICanvas/prepareCan/BoardHolder/Board/EnemyPanel/Name");
    std::string owner;
    for (const auto& [id, record] : tree["leaderboard"].items())
        if (record.value("username", "") == name && tree["ghosts"].contains(id)) owner = id;
    ASSERT_FALSE(owner.empty()) << "stopped on \"" << name << "\", who has no seeded ghost";

    // The opponent's sheep come in that ghost's lanes, in its order.
    std::vector<std::string> sent;
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        const Json dump = Json::parse(ReadText(dir.path() / ("d" + std::to_string(i) + ".json")));
        WalkObjects(dump, [&](const std::string& path, const Json& o) {
            if (o.value("tag", "") == "SheepEnemy" && seen.insert(path).second)
                sent.push_back(path.substr(0, path.find("/Container")));
        });
    }
    const Json& sends = tree["ghosts"][owner]["sends"];
    ASSERT_GE(sent.size(), 3u);
    ASSERT_GE(sends.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const std::string lane = "Shine" + std::to_string(sends[i][1].get<int>());
        EXPECT_NE(sent[i].find(lane), std::string::npos) << i << ": " << sent[i] << " instead of " << lane;
    }
}

}  // namespace
}  // namespace wl::test
