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
    Loader& Boot() { return *Loader::Instance; }
    std::string BarText() { return Boot().Indicator->text; }
    float Fill() { return Boot().fillImg->fillAmount; }
};

TEST_F(LoaderTest, TextRunsFromZeroToOneHundredPercentThenHomeLoadsOnce) {
    EXPECT_EQ(BarText(), "Loading... 0%");
    ASSERT_TRUE(RunUntil([&] { return Fill() == 1.f; }, 30));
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
    const float frozenTarget = Boot().incrFloat;
    Seconds(20);
    EXPECT_EQ(Boot().incrFloat, frozenTarget);
    EXPECT_LE(Fill(), frozenTarget);
    EXPECT_EQ(SceneName(), "boot");
    AdsManager::IsAdsRunning = false;
    EXPECT_TRUE(RunUntil([&] { return SceneName() == "HomeScreen"; }, 30));
}

}  // namespace
}  // namespace wl::test
