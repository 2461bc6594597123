/*
 * Plays one ghost match against a local database server and checks it through the scene dumps the
 * game writes. A hand-written tree gives the server one listed player with a ghost, plus a ghost
 * without a player. The matchmaking dump must show that player, and the numbered match dumps are
 * scanned in order to rebuild which lane each opponent sheep took and when. The server has to be
 * up before the run, because its address goes into the game's settings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "app/DevDatabaseServer.h"
#include "app/DumpedTree.h"
#include "app/GhostMatchRun.h"

namespace wl::test {
namespace {

using Json = nlohmann::json;

// With "opponent": "ghost" and the development server holding another client's record and
// ghost, an online-presented match stops on that player in the matchmaking screen and its
// opponent sends where and when the ghost says.
TEST(GhostServer, TheMatchmakingStopsOnThePlayerAndTheOpponentPlaysTheirGhost) {
    if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    ScratchDir dir;
    const auto tree = dir.path() / "tree.json";
    // Ana's sends are 4500 apart, which the checks below expect as 4.5 s in the match. The other
    // ghost names lane 9 and has no leaderboard entry, and the run must report it as skipped.
    WriteText(tree, R"({"leaderboard": {"ana": {"username": "Ana", "score": 12, "deviceID": "ana", "CountryNumber": 3}},
        "ghosts": {"ana": {"sends": [[5000, 1], [9500, 5], [14000, 1], [18500, 2]], "result": "win", "life": 20},
                   "mallory": {"sends": [[5000, 9]], "result": "win", "life": 20}}})");
    // Declared after dir, so the server is stopped before the scratch directory object is
    // destroyed.
    DevDatabaseServer server(dir.path(), tree);
    ASSERT_FALSE(server.url().empty()) << ReadText(dir.path() / "server.log");
    const GameRun run =
        PlayGhostMatch(dir.path(), R"({"database_url": ")" + server.url() + R"(", "opponent": "ghost"})", 50);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE((run.out + run.err).find("ghost \"mallory\" skipped"), std::string::npos) << run.err;

    const Json found = Json::parse(ReadText(dir.path() / "found.json"));
    std::map<std::string, std::string> texts;
    WalkObjects(found, [&](const std::string& path, const Json& o) {
        // A path absent from the dump reads back as an empty string below, so a missing label
        // fails its comparison.
        if (o.contains("text")) texts[path] = o["text"];
    });
    EXPECT_EQ(texts["/UICanvas/prepareCan/BoardHolder/Board/EnemyPanel/Name"], "Ana");
    EXPECT_EQ(texts["/UICanvas/prepareCan/BoardHolder/Board/EnemyPanel/Record/Wins"], "12");
    bool flagShown = false;
    WalkObjects(found, [&](const std::string& path, const Json& o) {
        if (path == "/UICanvas/prepareCan/BoardHolder/Board/EnemyPanel/Flag") flagShown = o.value("active", false);
    });
    EXPECT_TRUE(flagShown) << "her country's flag beside the avatar";

    // Each opponent sheep as it first shows, with the time: lanes 1, 5, 1, 2, 4.5 s apart.
    std::vector<std::pair<double, std::string>> sends;
    std::set<std::string> seen;
    // The bound must match the dump count given to PlayGhostMatch, since each file is parsed
    // unconditionally.
    for (int i = 0; i < 50; ++i) {
        const Json dump = Json::parse(ReadText(dir.path() / ("d" + std::to_string(i) + ".json")));
        WalkObjects(dump, [&](const std::string& path, const Json& o) {
            // Only a path's first sighting is recorded, so a sheep present in many dumps counts
            // once.
            if (o.value("tag", "") == "SheepEnemy" && seen.insert(path).second)
                sends.emplace_back(dump["time"].get<double>(), path.substr(0, path.find("/Container")));
        });
    }
    // Once revealed, the match's header names her, with her flag and record.
    std::map<std::string, Json> header;
    const Json revealed = Json::parse(ReadText(dir.path() / "d20.json"));
    WalkObjects(revealed, [&](const std::string& path, const Json& o) {
        // 27 is the length of the prefix, so "/ScreensCanvas/EnemyHeader/NameRow/Name" is stored
        // as "NameRow/Name".
        if (path.rfind("/ScreensCanvas/EnemyHeader/", 0) == 0) header[path.substr(27)] = o;
    });
    ASSERT_TRUE(header.count("NameRow/Name") && header.count("Record") && header.count("Flag")) << header.size();
    EXPECT_EQ(header["NameRow/Name"].value("text", ""), "Ana");
    EXPECT_EQ(header["Record"].value("text", ""), "12 wins");
    EXPECT_TRUE(header["Flag"].value("active", false));
    ASSERT_GE(sends.size(), 4u);
    const std::vector<std::string> lanes = {"Shine1", "Shine5", "Shine1", "Shine2"};
    for (size_t i = 0; i < lanes.size(); ++i) {
        EXPECT_NE(sends[i].second.find(lanes[i]), std::string::npos) << i << ": " << sends[i].second;
        if (i > 0) {
            // Dumps are 0.5 s apart, so a first sighting can lag by up to that much and a 4.5 s
            // gap can read as 4.0 to 5.0, inside the 0.6 tolerance.
            EXPECT_NEAR(sends[i].first - sends[i - 1].first, 4.5, 0.6) << i;
        }
    }
}

}  // namespace
}  // namespace wl::test
