/*
 * Checks how remote config text is read as a boolean, how JSON values become text, and how
 * activation replaces the active values. The first two are plain functions; the third drives
 * FakeRemoteConfig through a queue. A fetch only stores its answer, and the values change when the
 * queue is drained after Activate.
 */
#include <gtest/gtest.h>

#include "platform/core/MainThread.h"
#include "platform/services/remote_config/FakeRemoteConfig.h"
#include "platform/services/remote_config/RemoteConfigValues.h"

namespace wl {
namespace {

// Case is ignored but nothing is trimmed, so " true" and "true " are false, as is everything
// outside the accepted words, "2" included.
TEST(RemoteConfigValuesTest, BooleanReading) {
    const std::pair<const char*, bool> cases[] = {
        {"true", true},    {"TRUE", true},   {"True", true},   {"1", true},     {"t", true},
        {"yes", true},     {"Y", true},      {"on", true},     {"ON", true},    {"false", false},
        {"0", false},      {"no", false},    {"off", false},   {"", false},     {"2", false},
        {"truthy", false}, {" true", false}, {"true ", false}, {"yess", false}, {"nonsense", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ReadRemoteConfigBool(text), expected) << '"' << text << '"';
}

// Numbers take their shortest form: 100.0 becomes "100" and 0.1 stays "0.1" without rounding
// digits.
TEST(RemoteConfigValuesTest, DocumentValuesBecomeText) {
    const RemoteConfigDocument doc = ParseRemoteConfigDocument(
        R"({"s": "x\r\n😏", "yes": true, "no": false, "int": 5, "neg": -3, "half": 97.5, "whole": 100.0, "tiny": 0.1})");
    ASSERT_EQ(doc.error, "");
    const RemoteConfigValues expected = {{"s", "x\r\n😏"}, {"yes", "true"},  {"no", "false"},  {"int", "5"},
                                         {"neg", "-3"},   {"half", "97.5"}, {"whole", "100"}, {"tiny", "0.1"}};
    EXPECT_EQ(doc.values, expected);
}

// The fake shares the activation half of every implementation, so this holds for all of them.
TEST(RemoteConfigValuesTest, ActivationSwapsInTheLastFetchedValues) {
    MainThreadQueue queue;
    FakeRemoteConfig config(queue);
    // Drains after the fetch but not after Activate, so the caller can look at the values in
    // between.
    const auto fetchAndActivate = [&](RemoteConfigValues values) {
        config.SetFetchAnswer(FetchTaskResult::Completed, {LastFetchStatus::Success}, std::move(values));
        config.Fetch(0, {});
        queue.Drain();
        config.Activate({});
    };
    config.Activate({});  // nothing fetched yet: nothing to activate
    queue.Drain();
    EXPECT_EQ(config.GetString("a"), "");

    fetchAndActivate({{"a", "1"}, {"b", "on"}});
    EXPECT_EQ(config.GetString("a"), "");  // activation completes on the next drain
    queue.Drain();
    EXPECT_EQ(config.GetString("a"), "1");
    EXPECT_TRUE(config.GetBool("b"));

    fetchAndActivate({{"b", "off"}});
    queue.Drain();
    // "a" was "1" and is absent from the second answer, so merging the sets would have kept it.
    EXPECT_EQ(config.GetString("a"), "");  // a fetch replaces the whole set
    EXPECT_FALSE(config.GetBool("b"));
}

}  // namespace
}  // namespace wl
