#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/DevDatabaseServer.h"

namespace wl::test {
namespace {

// Records that other clients wrote, the player's own submission, and a board ranked from what
// the server holds.
TEST(LeaderboardServer, MatchesSubmitThereAndTheBoardRanksWhatOtherClientsWrote) {
    if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    ScratchDir dir;
    const auto tree = dir.path() / "tree.json";
    WriteText(tree, R"({"leaderboard": {
        "ana": {"username": "Ana", "score": 12, "deviceID": "ana", "CountryNumber": 3, "since": "20240101"},
        "bo": {"username": "Bo", "score": 7, "deviceID": "bo", "CountryNumber": 9999, "since": "20240202"},
        "junk": 42}})");
    DevDatabaseServer server(dir.path(), tree);
    ASSERT_FALSE(server.url().empty()) << ReadText(dir.path() / "server.log");
    WriteText(dir.path() / "settings.json", R"({"database_url": ")" + server.url() + R"("})");
    WriteText(dir.path() / "script.txt", R"(wait 11
click NoThanks
wait 1
click OpenLeaderboardEvent
wait 3
click CloseLeaderboard
wait 1
click OpenLeaderboardEvent
wait 3
dump-scene scene.json
quit
)");
    const GameRun run = RunGame(
        {"--headless", "--data-dir", "data", "--config", "settings.json", "--script", "script.txt"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;

    // The server now holds the player's record under the device identifier, with the generated name.
    const std::string device = ReadText(dir.path() / "data" / "device_id");
    const auto held = nlohmann::ordered_json::parse(ReadText(tree));
    ASSERT_TRUE(held["leaderboard"].contains(device)) << held.dump();
    const auto& mine = held["leaderboard"][device];
    EXPECT_EQ(mine["deviceID"], device);
    EXPECT_EQ(mine["username"].get<std::string>().rfind("User", 0), 0u);
    EXPECT_EQ(mine.dump().find(R"({"username")"), 0u) << "the record's fields keep their order";

    // The board ranks the server's records (the second opening's fetch: the first one ran beside
    // the submission and may or may not hold it): Ana, Bo (her country unknown: none), then the player.
    const auto scene = nlohmann::json::parse(ReadText(dir.path() / "scene.json"));
    const auto text = [&](const std::string& path) {
        std::string rest = "AdObj/Leaderboard/LeaderboardObj/Panel/" + path;
        const nlohmann::json* level = &scene["persistent"];
        const nlohmann::json* found = nullptr;
        while (!rest.empty()) {
            const std::string name = rest.substr(0, rest.find('/'));
            rest = rest.find('/') == std::string::npos ? "" : rest.substr(rest.find('/') + 1);
            found = nullptr;
            for (const auto& o : *level)
                if (o["name"] == name) found = &o;
            if (!found) return std::string("<missing>");
            level = &(*found)["children"];
        }
        return found->value("text", std::string("<no text>"));
    };
    EXPECT_EQ(text("Podium/firstRanker/Name"), "Ana");
    EXPECT_EQ(text("Podium/SecondRanker/Name"), "Bo");
    EXPECT_EQ(text("Podium/thirdRanker/Name"), mine["username"].get<std::string>());
    EXPECT_EQ(text("LiveUsers"), "3 Users") << "the number is no record";
}

}  // namespace
}  // namespace wl::test
