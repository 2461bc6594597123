#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "app/DevDatabaseServer.h"
#include "app/GameProcess.h"
#include "platform/core/MainThread.h"
#include "platform/services/database/DatabaseQuery.h"
#include "platform/services/database/DatabaseTransaction.h"
#include "platform/services/database/RestDatabase.h"

extern char** environ;

namespace wl::test {
namespace {

// Past the name popup, the board opened, closed and opened again (the second opening's fetch
// holds the first one's submission), the scene dumped.
constexpr const char* kOpenTheBoardTwice = R"(wait 11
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
)";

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
    WriteText(dir.path() / "settings.json",
              R"({"leaderboard_by_query": true, "database_url": ")" + server.url() + R"("})");
    WriteText(dir.path() / "script.txt", kOpenTheBoardTwice);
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

    // Older clients filled this board: the first opening read it whole and rebuilt the ranked
    // records and counts from it (leaving "junk" out), the second read it by query (the board
    // above).
    EXPECT_EQ(held["leaderboard_meta"]["built"], true) << held.dump();
    EXPECT_EQ(held["leaderboard_meta"]["count"], 3) << held.dump();
    EXPECT_FALSE(held["leaderboard_ranked"].contains("junk"));
    EXPECT_FALSE(held.contains("leaderboard_rebuild")) << "the claim is given up";
}

// The dev server speaks what the scaled reading relies on: queries narrowed on the server (and
// refused where its rules have no index), and conditional writes that keep counters exact when
// two clients race to change them.
TEST(LeaderboardServer, AnswersQueriesByItsIndexRulesAndKeepsRacingCountersExact) {
    if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    ScratchDir dir;
    const auto tree = dir.path() / "tree.json";
    WriteText(tree, R"({"leaderboard": {"a": {"score": 9}, "b": {"score": 5}, "c": {"score": 5}, "d": {"score": 1}}})");
    DevDatabaseServer server(dir.path(), tree, {"--rules", WL_SOURCE_DIR "/scripts/database-dev-rules.json"});
    ASSERT_FALSE(server.url().empty()) << ReadText(dir.path() / "server.log");
    MainThreadQueue queue;
    RestDatabase first({server.url(), "", std::chrono::seconds(5), 1 << 20}, queue);
    RestDatabase second({server.url(), "", std::chrono::seconds(5), 1 << 20}, queue);
    const auto drainUntil = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            queue.Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    };

    struct Answer {
        std::string error;
        std::vector<std::string> keys;
        size_t bytes = 0;
    };
    const auto query = [&](const DatabaseQuery& q) {
        std::optional<Answer> answer;
        first.QueryOnce(first.RootReference().Child("leaderboard"), q,
                        [&](const DatabaseRead& read) -> std::function<void()> {
                            Answer a{read.error, {}, read.snapshot.text.size()};
                            for (const DatabaseChild& child : read.snapshot.children) a.keys.emplace_back(child.key);
                            return [&answer, a] { answer = a; };
                        });
        EXPECT_TRUE(drainUntil([&] { return answer.has_value(); }));
        return answer.value_or(Answer{"no answer"});
    };
    const Answer podium = query({"score", "", "", "", 0, 2});
    EXPECT_EQ(podium.error, "");
    EXPECT_EQ(podium.keys, (std::vector<std::string>{"c", "a"}));
    EXPECT_LT(podium.bytes, 50u) << "the server sent only the two";
    EXPECT_NE(query({"username", "", "", "", 1}).error.find("Index not defined"), std::string::npos);

    int finished = 0, failures = 0;
    const DatabaseUpdate increment = [](const std::string& current) -> std::optional<std::string> {
        return std::to_string((current == "null" ? 0 : std::stoi(current)) + 1);
    };
    for (int i = 0; i < 6; ++i)
        for (RestDatabase* db : {&first, &second})
            RunDatabaseTransaction(*db, db->RootReference().Child("leaderboard_counts/5"), increment, 30,
                                   [&](std::string error) {
                                       ++finished;
                                       failures += !error.empty();
                                   });
    ASSERT_TRUE(drainUntil([&] { return finished == 12; }));
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(nlohmann::json::parse(ReadText(tree))["leaderboard_counts"]["5"], 12);
}

// Everything the server answers on one connection that sends `bytes` and then closes its side.
std::string Converse(const std::string& url, const std::string& bytes) {
    const int port = std::stoi(url.substr(url.rfind(':') + 1));
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
        shutdown(fd, SHUT_WR);
        char buffer[4096];
        for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return answer;
}

// A refused request's body is taken off the connection, never read as a request of its own: here
// the body of an unauthorised write is a read with the right token, and it must not be answered.
TEST(LeaderboardServer, ARefusedRequestsBodyIsNeverTakenForARequest) {
    if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    ScratchDir dir;
    const auto tree = dir.path() / "tree.json";
    WriteText(tree, R"({"leaderboard": {"ana": {"username": "Ana", "score": 12}}})");
    DevDatabaseServer server(dir.path(), tree, {"--auth", "s3cret"});
    ASSERT_FALSE(server.url().empty()) << ReadText(dir.path() / "server.log");
    const std::string smuggled = "GET /leaderboard.json?auth=s3cret HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::string answer =
        Converse(server.url(),
                 "PUT /leaderboard/x.json HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(smuggled.size()) +
                     "\r\n\r\n" + smuggled + "GET /leaderboard.json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(answer.find("Ana"), std::string::npos) << answer;
    // Both real requests are answered, each with the refusal.
    size_t refusals = 0;
    for (size_t at = answer.find("HTTP/1.1 401"); at != std::string::npos; at = answer.find("HTTP/1.1 401", at + 1))
        ++refusals;
    EXPECT_EQ(refusals, 2u) << answer;
}

// The board read by query shows what the whole read shows: the podium, the list with its ranks
// and the number of players, in the embedded database of a fresh data directory (the tabs and
// the ranks of every kind of board are the scaled reading's own tests).
TEST(LeaderboardServer, TheBoardReadByQueryShowsWhatTheWholeReadShows) {
    ScratchDir dir;
    WriteText(dir.path() / "script.txt", kOpenTheBoardTwice);
    const auto panel = [&](const std::filesystem::path& dump) {
        // Every text below the board's panel, in tree order.
        const auto scene = nlohmann::json::parse(ReadText(dump));
        std::vector<std::string> texts;
        std::function<void(const nlohmann::json&, bool)> walk = [&](const nlohmann::json& objects, bool inside) {
            for (const auto& o : objects) {
                const bool in = inside || o.value("name", "") == "LeaderboardObj";
                if (in && o.contains("text") && o.value("active", true)) texts.push_back(o["text"]);
                if (o.contains("children")) walk(o["children"], in);
            }
        };
        walk(scene["persistent"], false);
        return texts;
    };
    std::vector<std::string> shown[2];
    for (const bool byQuery : {false, true}) {
        const std::string data = byQuery ? "by-query" : "whole";
        WriteText(dir.path() / (data + ".json"),
                  std::string(R"({"leaderboard_by_query": )") + (byQuery ? "true" : "false") + "}");
        const GameRun run = RunGame(
            {"--headless", "--seed", "3", "--data-dir", data, "--config", data + ".json", "--script", "script.txt"},
            dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        shown[byQuery] = panel(dir.path() / "scene.json");
        if (byQuery) {
            const std::string log = run.out + run.err;
            EXPECT_EQ(log.find("reading the whole board"), std::string::npos) << log;
        }
    }
    EXPECT_GT(shown[0].size(), 20u);
    EXPECT_EQ(shown[1], shown[0]);
}

}  // namespace
}  // namespace wl::test
