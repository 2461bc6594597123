/*
 * Pins how the "ads" and "review" objects of the settings become the behaviour of each ad network,
 * and how that behaviour decides which requests are filled. The parsing tests hand JSON text
 * straight to ParseServiceSettings, whose second argument names the source at the front of an
 * error. The last test builds a behaviour by hand and drives FillDecider with it.
 */
#include <gtest/gtest.h>

#include "platform/services/ServiceSettings.h"
#include "platform/services/ads/AdBehaviour.h"

namespace wl {
namespace {

TEST(AdSettingsTest, CommonKeysWithPerNetworkOverrides) {
    const ServiceSettingsResult result = ParseServiceSettings(
        R"({"ads": {"latency_seconds": 2, "fill": 0.25, "fill_seed": 9, "reward_seconds": 3,
                    "zentra": {"fill": "never", "init_fails": true}, "admob": {"fail_to_open": true}},
            "review": {"latency_seconds": 0, "fails": true}})",
        "test");
    ASSERT_EQ(result.error, "");
    const AdSettings& ads = result.settings.ads;
    EXPECT_EQ(ads.admob.latencySeconds, 2);
    // "fill" takes a word or a number: 0.25 selects Ratio and is kept as the ratio, while "never"
    // in the Zentra object replaces it for that network alone.
    EXPECT_EQ(ads.admob.fill, AdBehaviour::Fill::Ratio);
    EXPECT_EQ(ads.admob.fillRatio, 0.25);
    EXPECT_EQ(ads.admob.fillSeed, 9u);
    EXPECT_TRUE(ads.admob.failToOpen);
    EXPECT_FALSE(ads.admob.initFails);
    EXPECT_EQ(ads.zentra.fill, AdBehaviour::Fill::Never);
    EXPECT_EQ(ads.zentra.rewardSeconds, 3) << "the common keys reach both networks";
    EXPECT_TRUE(ads.zentra.initFails);
    // An override stays with its network: fail_to_open was set under "admob".
    EXPECT_FALSE(ads.zentra.failToOpen);
    EXPECT_EQ(ads.reviewLatencySeconds, 0);
    EXPECT_TRUE(ads.reviewFails);
}

TEST(AdSettingsTest, DefaultsFillEveryRequestAfterAShortLatency) {
    const AdSettings ads = ParseServiceSettings("{}", "test").settings.ads;
    for (const AdBehaviour& b : {ads.admob, ads.zentra}) {
        EXPECT_EQ(b.fill, AdBehaviour::Fill::Always);
        // A range rather than a value, so the default can be tuned between 0 and 2 seconds.
        EXPECT_GT(b.latencySeconds, 0);
        EXPECT_LT(b.latencySeconds, 2);
        EXPECT_FALSE(b.failToOpen);
    }
}

TEST(AdSettingsTest, BadValuesAreClearErrors) {
    // The error quotes the object the bad key sits in, with the network added when nested. Types
    // are strict: 1 is not taken for true, nor "yes".
    const std::pair<const char*, const char*> cases[] = {
        {R"({"ads": []})", "\"ads\" must be an object"},
        {R"({"ads": {"fill": "sometimes"}})", "\"ads\": \"fill\" must be \"always\", \"never\" or a ratio from 0 to 1"},
        {R"({"ads": {"fill": 1.5}})", "\"ads\": \"fill\" must be \"always\", \"never\" or a ratio from 0 to 1"},
        {R"({"ads": {"latency_seconds": -1}})",
         "\"ads\": \"latency_seconds\" must be a number of seconds from 0 to 120"},
        {R"({"ads": {"admob": {"fail_to_open": "yes"}}})", "\"ads\".\"admob\": \"fail_to_open\" must be true or false"},
        {R"({"ads": {"fill_seed": -3}})", "\"ads\": \"fill_seed\" must be a whole number from 0 to 4294967295"},
        {R"({"review": {"fails": 1}})", "\"review\": \"fails\" must be true or false"},
    };
    for (const auto& [text, error] : cases) {
        const ServiceSettingsResult result = ParseServiceSettings(text, "test");
        // The whole message is compared here, prefix included, so a change of wording must be made
        // in this table too.
        EXPECT_EQ(result.error, std::string("test: ") + error) << text;
        EXPECT_EQ(result.settings.ads.admob.fill, AdBehaviour::Fill::Always) << "defaults kept";
    }
}

TEST(AdSettingsTest, SeededRatioRepeatsRunAfterRun) {
    AdBehaviour b;
    b.fill = AdBehaviour::Fill::Ratio;
    b.fillRatio = 0.5;
    b.fillSeed = 42;
    // Equal settings must give equal sequences, though calls to the two deciders alternate;
    // drawing from one shared generator would make them disagree.
    FillDecider first(b), second(b);
    int fills = 0;
    for (int i = 0; i < 400; ++i) {
        const bool f = first.NextFills();
        EXPECT_EQ(f, second.NextFills());
        fills += f;
    }
    // At a ratio of 0.5, 400 draws average 200 fills with a standard deviation of 10, so the
    // bounds lie five deviations out.
    EXPECT_GT(fills, 150);
    EXPECT_LT(fills, 250);
}

}  // namespace
}  // namespace wl
