// Ranking the leaderboard node: order, positions, the podium and the player's neighbourhood,
// and records from other clients that are not what they should be.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

#include "leaderboard/FetchDatabase.h"
#include "leaderboard/LeaderboardRanking.h"
#include "platform/services/JsonScan.h"
#include "platform/services/database/DatabaseSnapshotText.h"
#include "platform/ui/Graphemes.h"

namespace wl {
namespace {

// A node of records "key": {"deviceID": key, "score": score}, in the order given.
std::string Node(const std::vector<std::pair<std::string, long long>>& records) {
    std::string text = "{";
    for (const auto& [key, score] : records) {
        if (text.size() > 1) text += ',';
        text += "\"" + key + "\":{\"username\":\"n" + key + "\",\"score\":" + std::to_string(score) +
                ",\"deviceID\":\"" + key + "\",\"CountryNumber\":" + std::to_string(key.size() % 3) + "}";
    }
    return text + "}";
}

RankingResult Rank(const std::string& text, RankingRequest request) {
    DatabaseSnapshot snapshot;
    snapshot.text = text;
    EXPECT_EQ(FillSnapshot(snapshot), "");
    if (request.countryCount == 1) request.countryCount = 10;
    return RankLeaderboard(snapshot, request);
}

std::vector<std::string> Ids(const std::vector<PlayerInfo>& rows) {
    std::vector<std::string> ids;
    for (const PlayerInfo& row : rows) ids.push_back(row.deviceID + "@" + std::to_string(row.position));
    return ids;
}

using Ids_ = std::vector<std::string>;

TEST(Ranking, OrdersCutsAndNumbers) {
    const std::string five = Node({{"a", 10}, {"b", 30}, {"c", 20}, {"d", 30}, {"e", 5}});
    struct Case {
        const char* name;
        std::string node;
        std::string me;
        std::string n;
        Ids_ top3, upper, lower;
        int myIndex;
    } cases[] = {
        // Equal scores keep the delivered (key) order and get consecutive positions.
        {"middle", five, "c", "35", {"b@1", "d@2", "c@3"}, {"b@1", "d@2"}, {"a@4", "e@5"}, 2},
        {"first", five, "b", "35", {"b@1", "d@2", "c@3"}, {}, {"d@2", "c@3", "a@4", "e@5"}, 0},
        {"last", five, "e", "35", {"b@1", "d@2", "c@3"}, {"b@1", "d@2", "c@3", "a@4"}, {}, 4},
        // n rows above, n - 1 below.
        {"n = 2", five, "c", "2", {"b@1", "d@2", "c@3"}, {"b@1", "d@2"}, {"a@4"}, 2},
        {"n = 1", five, "c", " +1 ", {"b@1", "d@2", "c@3"}, {"d@2"}, {}, 2},
        {"fewer than three", Node({{"x", 1}, {"y", 2}}), "x", "35", {"y@1", "x@2"}, {"y@1"}, {}, 1},
        // Keys that are integers come first in the database's order, whatever the text's order.
        {"integer keys",
         Node({{"z", 7}, {"10", 7}, {"9", 7}}),
         "z",
         "35",
         {"9@1", "10@2", "z@3"},
         {"9@1", "10@2"},
         {},
         2},
        {"not ranked", five, "nobody", "not a number", {"b@1", "d@2", "c@3"}, {}, {}, -1},
    };
    for (const Case& c : cases) {
        const RankingResult r = Rank(c.node, {false, 0, c.me, c.n});
        EXPECT_EQ(r.error, "") << c.name;
        EXPECT_EQ(Ids(r.top3), c.top3) << c.name;
        EXPECT_EQ(Ids(r.upper), c.upper) << c.name;
        EXPECT_EQ(Ids(r.lower), c.lower) << c.name;
        EXPECT_EQ(r.myIndex, c.myIndex) << c.name;
    }
}

TEST(Ranking, TheNeighbourhoodOfPosition51Of200) {
    std::vector<std::pair<std::string, long long>> records;
    for (int i = 0; i < 200; ++i) records.push_back({"k" + std::to_string(1000 + i), 1000 - i});
    const RankingResult r = Rank(Node(records), {false, 0, "k1050", "35"});
    ASSERT_EQ(r.upper.size(), 35u);
    ASSERT_EQ(r.lower.size(), 34u);
    EXPECT_EQ(r.upper.front().position, 16);
    EXPECT_EQ(r.upper.back().position, 50);
    EXPECT_EQ(r.sorted[static_cast<size_t>(r.myIndex)].position, 51);
    EXPECT_EQ(r.lower.front().position, 52);
    EXPECT_EQ(r.lower.back().position, 85);
}

TEST(Ranking, ABadNeighbourhoodSizeFailsOnlyWhenThePlayerIsRanked) {
    for (const char* n : {"0", "-3", "", "3.5", "ten", "99999999999"}) {
        const RankingResult r = Rank(Node({{"a", 1}, {"me", 2}}), {false, 0, "me", n});
        EXPECT_NE(r.error.find("neighbourhood size"), std::string::npos) << n;
        EXPECT_TRUE(r.sorted.empty()) << n;
    }
}

TEST(Ranking, TheLocalTabKeepsThePlayersCountryOnly) {
    const std::string node = R"({
        "a": {"score": 5, "deviceID": "a", "CountryNumber": 2},
        "b": {"score": 9, "deviceID": "b", "CountryNumber": 1},
        "me": {"score": 1, "deviceID": "me", "CountryNumber": 1},
        "c": {"score": 3, "deviceID": "c", "CountryNumber": 2}})";
    const RankingResult local = Rank(node, {true, 2, "me", "35"});
    EXPECT_EQ(Ids(local.sorted), (Ids_{"a@1", "c@2"}));
    EXPECT_EQ(local.myIndex, -1) << "the player's record carries another country";
    const RankingResult mine = Rank(node, {true, 1, "me", "35"});
    EXPECT_EQ(Ids(mine.sorted), (Ids_{"b@1", "me@2"}));
}

// Other clients write what they like: nothing they write may stop the ranking for everyone.
TEST(Ranking, ReadsRecordsOfOtherClientsTolerantly) {
    const std::string hugeName(5000, 'W');
    const std::string node = R"({
        "big": {"score": 9000000000, "deviceID": "big", "since": "20240305", "CountryNumber": 3},
        "str": {"score": "12", "username": 42, "deviceID": "str", "CountryNumber": 999, "since": 20240305},
        "neg": {"score": -4, "deviceID": "neg", "CountryNumber": -1, "extra": {"deep": [1, 2]}},
        "huge": {"score": 1e2, "username": ")" +
                             hugeName + R"(", "deviceID": "huge"},
        "frac": {"score": 2.5, "deviceID": "frac", "username": "Zo\u00eb\n\u0000"},
        "arr": [1, 2, 3],
        "num": 17,
        "none": {}})";
    const RankingResult r = Rank(node, {false, 0, "str", "35", 4});
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.unreadable, 2) << "the array and the number are not records";
    EXPECT_EQ(Ids(r.sorted), (Ids_{"big@1", "huge@2", "frac@3", "@4", "str@5", "neg@6"}));
    EXPECT_EQ(r.sorted[0].score, 9000000000LL);
    EXPECT_EQ(r.sorted[0].since, "20240305");
    EXPECT_EQ(r.sorted[0].CountryNumber, 3);
    EXPECT_EQ(r.sorted[1].username.size(), EntryLimits::kNameBytes);
    EXPECT_EQ(r.sorted[2].username, "Zo\xC3\xAB  ");
    EXPECT_EQ(r.sorted[2].score, 0) << "a fraction is no score";
    const PlayerInfo& str = r.sorted[4];
    EXPECT_EQ(str.score, 0);
    EXPECT_EQ(str.username, "");
    EXPECT_EQ(str.since, "") << "a missing or wrong-typed since is absent";
    EXPECT_EQ(str.CountryNumber, 0) << "a country outside the flag list shows as none";
    EXPECT_EQ(r.sorted[5].CountryNumber, 0);
}

// A name is cut to 64 bytes where a character ends: a flag, a family, an accented letter or a
// Hangul syllable across the limit is dropped whole, in the plain and the escaped encoding.
TEST(LeaderboardEntry, ANameIsCutAtItsLimitBetweenCharacters) {
    struct Case {
        const char* name;
        std::string tail;  // what follows 60 bytes of "a": a sequence across the 64-byte limit
    };
    const Case cases[] = {{"flag", "🇫🇷"},
                          {"family", "👨‍👩‍👧"},
                          {"accent", "e\u0301\u0301"},
                          {"Hangul", "\u1100\u1161\u11A8"},
                          {"escaped flag", "\\ud83c\\uddeb\\ud83c\\uddf7"}};
    for (const Case& c : cases) {
        const std::string json = R"({"username": ")" + std::string(60, 'a') + "b" + c.tail + R"(", "score": 1})";
        const auto entry = ParseLeaderboardEntry(json, 10);
        ASSERT_TRUE(entry) << c.name;
        EXPECT_EQ(entry->username, std::string(60, 'a') + "b") << c.name;
    }
    const auto fits = ParseLeaderboardEntry(R"({"username": ")" + std::string(56, 'a') + "🇫🇷\"}", 10);
    EXPECT_EQ(fits->username, std::string(56, 'a') + "🇫🇷") << "a flag that ends on the limit stays";
}

TEST(LeaderboardEntry, WritesItsFieldsInOrder) {
    LeaderboardEntry entry{"Zoë \"Z\"", 9000000000LL, "dev", 7, "20240305"};
    EXPECT_EQ(entry.ToJson(),
              R"({"username":"Zoë \"Z\"","score":9000000000,"deviceID":"dev","CountryNumber":7,"since":"20240305"})");
}

// The league a local store starts with: well-formed, one record per name under its own key, the
// same for the same seed, and read back by the ranking like any other records.
TEST(Ranking, TheSeededLeagueIsOneRecordPerName) {
    const std::vector<std::string> names{"Ana", "Bo \"the\" Sheep", "Cy"};
    const std::string league = FetchDatabase::LeagueJson(names, 10, RandomEngine(7), "20260101");
    EXPECT_EQ(league, FetchDatabase::LeagueJson(names, 10, RandomEngine(7), "20260101"));
    const auto parsed = nlohmann::json::parse(league);
    ASSERT_EQ(parsed.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const std::string key = "league-00" + std::to_string(i);
        ASSERT_TRUE(parsed.contains(key)) << league;
        EXPECT_EQ(parsed[key]["deviceID"], key);
        EXPECT_EQ(parsed[key]["username"], names[static_cast<size_t>(i)]);
        EXPECT_GE(parsed[key]["CountryNumber"].get<int>(), 1);
        EXPECT_LT(parsed[key]["CountryNumber"].get<int>(), 10);
        EXPECT_LE(parsed[key]["since"].get<std::string>(), "20260101");
    }
    EXPECT_EQ(Rank(league, {}).sorted.size(), 3u);
    EXPECT_EQ(FetchDatabase::LeagueJson({}, 10, RandomEngine(7), "20260101"), "{}");
}

// A shuffled node of a few thousand records against the rules worked out the plain way: keys of
// every kind (negative and large integers, texts that share their first eight bytes or are cut
// short, later duplicates), scores with many ties, a record that is not one, and the player's
// record twice. Scores of a narrow span are ordered with their delivered place as one key, wide
// ones (many bytes, of either sign) in two sorts. The radix sorts and the reading in text order
// must not show.
TEST(Ranking, AShuffledNodeRanksAsTheKeyOrderAndTheScoresSay) {
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "scores of many bytes" : "scores of a narrow span");
        std::mt19937 random(11);
        std::vector<std::pair<std::string, long long>> records;
        for (int i = 0; i < 3000; ++i) {
            std::string key;
            switch (i % 5) {
                case 0: key = std::to_string(static_cast<int>(random() % 4000) - 2000); break;
                case 1: key = "device-" + std::to_string(random() % 1000); break;
                case 2: key = std::string(1, static_cast<char>('a' + random() % 3)); break;
                case 3: key = std::to_string(random() % 10 + 2147483640LL); break;  // some past int32: text keys
                default: key = "k" + std::to_string(random()); break;
            }
            const long long small = static_cast<long long>(random() % 40) - 5;
            const long long score = wide && i % 7 == 0 ? static_cast<long long>(random()) << 30 : small;
            records.emplace_back(key, wide && i % 11 == 0 ? -score << 20 : score);
        }
        records.emplace_back("me", 17);
        records.emplace_back("me", 3);  // the later duplicate is the record
        std::shuffle(records.begin(), records.end() - 2, random);
        std::string text = Node(records);
        text.insert(text.size() - 1, R"(,"broken":[1])");

        // The plain way: the last of each key, in key order, then stably by score.
        std::vector<std::pair<std::string, long long>> expected;
        for (const auto& record : records) {
            const auto same =
                std::find_if(expected.begin(), expected.end(), [&](const auto& e) { return e.first == record.first; });
            if (same != expected.end()) expected.erase(same);
            expected.push_back(record);
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return DatabaseKeyLess(a.first, b.first); });
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });

        RankingRequest request;
        request.myDeviceID = "me";
        request.fetchCount = "3";
        const RankingResult r = Rank(text, request);
        EXPECT_EQ(r.unreadable, 1);
        ASSERT_EQ(r.sorted.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(r.sorted[i].deviceID, expected[i].first) << i;
            ASSERT_EQ(r.sorted[i].score, expected[i].second) << i;
            ASSERT_EQ(r.sorted[i].position, static_cast<int32_t>(i + 1));
        }
        ASSERT_GE(r.myIndex, 0);
        EXPECT_EQ(r.sorted[static_cast<size_t>(r.myIndex)].score, 3);
    }
}

// Texts that are their raw string's own are kept without decoding; every other text must come
// out as the decoder makes it: escapes, control characters, DEL, non-ASCII, texts past their
// limits, quotes written as escapes, the last of a field written twice.
TEST(LeaderboardEntry, TextsReadAsTheDecoderMakesThem) {
    const std::string longId(800, 'd'), longSince(20, '2'), longName(70, 'n');
    // As written inside the JSON string.
    const std::string texts[] = {
        "plain", R"(tab\there)", R"(del\u007f)", "raw del \x7f", R"(bell\u0007)", R"(Zo\u00eb)",
        "Zoë",   R"(\"q\")",     R"(a\/b)",      longId,         longSince,       longName,
        ""};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string raw = "\"" + text + "\"";
        std::string json = R"({"username":"x","deviceID":"y","since":"z","username":)" + raw;
        json += ",\"deviceID\":" + raw + ",\"since\":" + raw + "}";
        // The quick reader, and the general one (which a literal sends it to).
        for (const std::string& record : {json, R"({"extra":true,)" + json.substr(1)}) {
            const auto entry = ParseLeaderboardEntry(record, 10);
            ASSERT_TRUE(entry);
            const std::string name = JsonScan::DecodeString(raw, 2 * EntryLimits::kNameBytes);
            EXPECT_EQ(entry->username, name.substr(0, Graphemes::PrefixOfBytes(name, EntryLimits::kNameBytes)));
            EXPECT_EQ(entry->deviceID, JsonScan::DecodeString(raw, EntryLimits::kDeviceIdBytes));
            EXPECT_EQ(entry->since, JsonScan::DecodeString(raw, EntryLimits::kSinceBytes));
        }
    }
}

}  // namespace
}  // namespace wl
