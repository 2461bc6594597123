/*
 * Logs events through DesktopAnalytics and reads analytics.jsonl back to check its format, order
 * and appending. LogAndWait plays one run of the program: it builds the service, logs and waits
 * for the writes to finish. ReadLines then parses each line by itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "platform/services/ServiceTestSupport.h"
#include "platform/services/app/DesktopAnalytics.h"

namespace wl {
namespace {

// ordered_json keeps the keys as written, which the check of their order needs. Parsing throws on
// a malformed line, and that fails the test.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

void LogAndWait(const std::filesystem::path& dataDir, const std::function<void(AnalyticsService&)>& log) {
    DesktopAnalytics analytics(dataDir);
    log(analytics);
    ASSERT_TRUE(test::WaitFor([&] { return analytics.PendingRequests() == 0; }));
}

TEST(AnalyticsTest, EventsAreAppendedOneJsonObjectALineInOrder) {
    test::TempDir dir;
    // Neither folder exists yet, so the service has to create both.
    const auto dataDir = dir.Path() / "fresh" / "data";
    LogAndWait(dataDir, [](AnalyticsService& a) { a.LogEvent("Leaderboard_Opened"); });
    // A later run appends; a burst keeps its order although a worker writes it.
    LogAndWait(dataDir, [](AnalyticsService& a) {
        // The quote and the line break must be escaped, or this event would spread over two lines.
        a.LogEvent("Match_Ended", {{"result", "won"}, {"quote", "say \"baa\"\n"}});
        for (int i = 0; i < 100; ++i) a.LogEvent("burst", {{"i", std::to_string(i)}});
    });

    const auto lines = ReadLines(dataDir / "analytics.jsonl");
    // One event from the first run, then one and a burst of 100 from the second.
    ASSERT_EQ(lines.size(), 102u);
    const std::regex isoTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (const auto& line : lines) {
        std::vector<std::string> keys;
        for (const auto& item : line.items()) keys.push_back(item.key());
        ASSERT_EQ(keys, (std::vector<std::string>{"time", "event", "params"})) << line.dump();
        EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), isoTime)) << line.dump();
    }
    EXPECT_EQ(lines[0]["event"], "Leaderboard_Opened");
    EXPECT_EQ(lines[0]["params"], nlohmann::ordered_json::object());
    EXPECT_EQ(lines[1]["event"], "Match_Ended");
    EXPECT_EQ(lines[1]["params"]["result"], "won");
    EXPECT_EQ(lines[1]["params"]["quote"], "say \"baa\"\n");
    for (int i = 0; i < 100; ++i) EXPECT_EQ(lines[2 + i]["params"]["i"], std::to_string(i));
}

}  // namespace
}  // namespace wl
