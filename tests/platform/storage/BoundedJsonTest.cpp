/*
 * Checks JSON parsing under a byte limit and a nesting limit, where bad input comes back as an
 * error text beside a null value. The whole-document parser refuses everything on the first
 * problem, while the member-wise one drops the offending top-level members, lists them with
 * reasons and keeps the rest. The last tests cover the helpers that read an int and shorten text
 * for messages.
 */
#include "platform/storage/BoundedJson.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

// Gives arrays inside each other with the innermost empty: Nested(2) is "[[]]", which is two
// levels and four bytes.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(BoundedJson, HostileInputIsAnErrorNeverAThrowOrACrash) {
    const JsonLimits limits{1000, 8};
    // At 907 bytes this stays under the 1000-byte limit, so the number is what fails. It is also
    // long enough to break the 300-byte bound on the error if the message quoted it in full.
    const std::string hugeNumber = "[1" + std::string(900, '0') + "e999]";
    // Nine levels are one too many for arrays and objects alike. The 1001 spaces must be reported
    // as too large and not as invalid JSON, so size is judged before syntax.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"a": 1e999})", "number overflow"},
        {R"({"a": -1e400})", "number overflow"},
        {hugeNumber, "number overflow"},
        {Nested(9), "nested deeper than 8 levels"},
        {R"({"a":{"a":{"a":{"a":{"a":{"a":{"a":{"a":{"a":1}}}}}}}}})", "nested deeper than 8 levels"},
        {std::string(1001, ' '), "larger than 1000 bytes"},
        {"{\"a\": \"\xff\"}", "not valid JSON"},
        {R"({"a": 1,})", "not valid JSON"},
        {"", "not valid JSON"},
        {"\"a\" \"b\"", "not valid JSON"},
    };
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        const BoundedJson parsed = ParseBoundedJson(text, limits);
        EXPECT_NE(parsed.error.find(problem), std::string::npos) << parsed.error;
        EXPECT_TRUE(parsed.value.is_null());
        EXPECT_LT(parsed.error.size(), 300u) << "the input is not echoed whole";
    }
}

TEST(BoundedJson, InputWithinTheLimitsParses) {
    // Sixteen bytes and eight levels meet both limits exactly, so the limits themselves are still
    // allowed.
    const BoundedJson parsed = ParseBoundedJson(Nested(8), {16, 8});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(ParseBoundedJson(R"({"a": [1, "x", 2.5, null]})", {}).value["a"][2], 2.5);
    // Stack-hungry depths are refused long before any recursive walk of the result could start.
    EXPECT_NE(ParseBoundedJson(Nested(100000), {1u << 20, 32}).error, "");
}

TEST(BoundedJson, MembersCostOnlyThemselvesForADepthOrANumberOutOfRange) {
    const JsonLimits limits{1u << 20, 8};
    struct Case {
        std::string text;
        const char* kept;  // the document left, as compact JSON
        std::vector<std::pair<std::string, const char*>> dropped;
    };
    const std::string longKey(500, 'k');
    // A problem deep inside a value costs the whole top-level member: the overflow in "x" removes
    // "a", not just one array element. One member can be listed twice, as with 1e999 inside twenty
    // arrays, where the number comes before the depth. Keys are reported in full, even one of 500
    // characters.
    const Case cases[] = {
        {R"({"a": 1e999, "b": 2})", R"({"b":2})", {{"a", "beyond the double range"}}},
        {R"({"a": {"x": [1, -1e400]}, "b": "t", "c": 2e308})",
         R"({"b":"t"})",
         {{"a", "beyond the double range"}, {"c", "beyond the double range"}}},
        {R"({"a": )" + Nested(9) + R"(, "b": [[1]]})", R"({"b":[[1]]})", {{"a", "nested deeper than 8 levels"}}},
        {R"({"a": )" + Nested(100000) + R"(, "b": 1})", R"({"b":1})", {{"a", "nested deeper than 8 levels"}}},
        {R"({"a": )" + std::string(20, '[') + "1e999" + std::string(20, ']') + "}",
         "{}",
         {{"a", "beyond the double range"}, {"a", "nested deeper"}}},
        {"{\"" + longKey + "\": 1e999}", "{}", {{longKey, "beyond the double range"}}},
        {R"({"a": 1, "b": [2.5, null]})", R"({"a":1,"b":[2.5,null]})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        const BoundedMembers parsed = ParseBoundedJsonMembers(c.text, limits);
        ASSERT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.value.dump(), c.kept);
        // Must hold before the loop, which indexes both lists by the expected size.
        ASSERT_EQ(parsed.dropped.size(), c.dropped.size());
        for (size_t i = 0; i < c.dropped.size(); ++i) {
            EXPECT_EQ(parsed.dropped[i].key, c.dropped[i].first);
            EXPECT_NE(parsed.dropped[i].reason.find(c.dropped[i].second), std::string::npos)
                << parsed.dropped[i].reason;
        }
    }
}

TEST(BoundedJson, WhatNoMemberCanBeBlamedForFailsTheWholeDocument) {
    // Seventeen overflowing members, well under 1000 bytes in total, so it is their number that
    // fails the document; one or two are merely dropped in the test above.
    std::string manyOverflows = "{";
    for (int i = 0; i < 17; ++i) manyOverflows += (i ? ", \"" : "\"") + std::to_string(i) + "\": 1e999";
    manyOverflows += "}";
    // A bare number or an array at the root has no member to drop, and broken syntax or bad UTF-8
    // spoils the document even when it sits inside one member.
    for (const std::string& text : {std::string("1e999"), std::string("[1e999]"), Nested(9), "[" + Nested(8) + "]",
                                    std::string("{\"a\": \"\xff\", \"b\": 1}"), std::string(R"({"a": 1,})"),
                                    std::string(1001, ' '), manyOverflows}) {
        SCOPED_TRACE(text.substr(0, 60));
        const BoundedMembers parsed = ParseBoundedJsonMembers(text, {1000, 8});
        EXPECT_NE(parsed.error, "");
        EXPECT_TRUE(parsed.value.is_null());
        EXPECT_TRUE(parsed.dropped.empty());
    }
}

TEST(BoundedJson, IntegersOutsideTheIntRangeAreNotInts) {
    const nlohmann::json doc = nlohmann::json::parse(
        R"([2147483647, -2147483648, 2147483648, -2147483649, 18446744073709551615, 4.5, 2.0, "7", true])");
    // Only the two ends of the int range pass. One step beyond either end gives nothing, and
    // neither 2.0, "7" nor true is converted.
    const std::optional<int> expected[] = {2147483647, -2147483648, {}, {}, {}, {}, {}, {}, {}};
    for (size_t i = 0; i < doc.size(); ++i) EXPECT_EQ(JsonInt(doc[i]), expected[i]) << doc[i];
}

TEST(BoundedJson, ShortenedTextKeepsWholeCharacters) {
    EXPECT_EQ(ShortenedForMessage("short", 10), "short");
    EXPECT_EQ(ShortenedForMessage("abcdefghijk", 4), "abcd...");
    // The limit counts bytes. The é takes bytes three and four, so a cut after three would halve
    // it and the text backs up to "ab"; the dots come on top of the limit.
    EXPECT_EQ(ShortenedForMessage("ab\xc3\xa9z", 3), "ab...") << "é is not split";
}

}  // namespace
}  // namespace wl
