#include "frontend/HomeFixture.h"

namespace wl::test {
namespace {

class LoaderTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        game_->StartScene("boot");
        Frames(1);
    }
    // Each reads as "gone" once the boot scene has been left, so that a home screen loaded too
    // early fails the comparison with a message instead of ending the test binary.
    Loader* Boot() { return Loader::Instance.get(); }
    std::string BarText() { return Boot() && Boot()->Indicator ? Boot()->Indicator->text : "(the loader is gone)"; }
    float Fill() { return Boot() && Boot()->fillImg ? Boot()->fillImg->fillAmount : -1.f; }
    float Target() { return Boot() ? Boot()->incrFloat : -1.f; }
};

TEST_F(LoaderTest, TextRunsFromZeroToOneHundredPercentThenHomeLoadsOnce) {
    EXPECT_EQ(BarText(), "Loading... 0%");
    ASSERT_TRUE(RunUntil([&] { return Fill() == 1.f || !Boot(); }, 30));
    ASSERT_NE(Boot(), nullptr) << "the home screen came before the bar was full";
    EXPECT_EQ(BarText(), "Loading... 100%");
    ASSERT_TRUE(RunUntil([&] { return SceneName() == "HomeScreen"; }, 1.6f));
    const HomeManager* first = HomeManager::instance.get();
    Seconds(3);  // the bar stayed full for several frames: still the same home visit
    EXPECT_EQ(HomeManager::instance.get(), first);
    EXPECT_EQ(SceneName(), "HomeScreen");
}

TEST_F(LoaderTest, AFullScreenAdFreezesTheBarAndHoldsTheHomeScreenBack) {
    Seconds(2);
    AdsManager::IsAdsRunning = true;
    ASSERT_NE(Boot(), nullptr) << "the boot scene was left within 2 s";
    const float frozenTarget = Target();
    Seconds(20);
    ASSERT_NE(Boot(), nullptr) << "the home screen loaded while the ad was showing";
    EXPECT_EQ(Target(), frozenTarget);
    EXPECT_LE(Fill(), frozenTarget);
    EXPECT_EQ(SceneName(), "boot");
    AdsManager::IsAdsRunning = false;
    EXPECT_TRUE(RunUntil([&] { return SceneName() == "HomeScreen"; }, 30));
}

}  // namespace
}  // namespace wl::test
