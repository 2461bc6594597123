#include <gtest/gtest.h>

#include "platform/core/AppState.h"
#include "platform/core/Engine.h"
#include "platform/services/ads/AdPresence.h"
#include "platform/services/ads/TestAdStage.h"
#include "platform/services/app/DesktopReview.h"

namespace wl {
namespace {

class TestAdStageTest : public testing::Test {
protected:
    void SetUp() override { AdPresence::ResetForTests(); }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine.Tick(1.f / 60.f);
    }
    Engine engine;
};

TEST_F(TestAdStageTest, RewardedVideoEarnsOnlyWhenItsTimeRunsOut) {
    for (const float closeAfter : {1.f, 3.f}) {
        SCOPED_TRACE(closeAfter);
        int rewards = 0, closes = 0;
        TestAdStage& stage = TestAdStage::Get();
        stage.ShowFullScreen({"AdMob", AdFormat::Rewarded, 2, nullptr, [&] { ++rewards; }, [&] { ++closes; }});
        EXPECT_TRUE(stage.IsFullScreenUp());
        ASSERT_TRUE(AdPresence::CurrentFullScreen());
        EXPECT_EQ(AdPresence::CurrentFullScreen()->format, "rewarded");
        Seconds(closeAfter);
        stage.CallMethod("TestAdClose");
        EXPECT_EQ(rewards, closeAfter > 2 ? 1 : 0);
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(stage.IsFullScreenUp());
        EXPECT_FALSE(AdPresence::CurrentFullScreen());
    }
}

TEST_F(TestAdStageTest, CollapsibleBannerOpensExpandedUntilFolded) {
    TestAdStage& stage = TestAdStage::Get();
    stage.ShowBanner({"AdMob", AdPosition::Top, AdSize::Banner(), true});
    ASSERT_EQ(AdPresence::Banners().size(), 1u);
    EXPECT_TRUE(AdPresence::Banners()[0].expanded);
    EXPECT_EQ(AdPresence::Banners()[0].position, "top");
    stage.CallMethod("TestBannerCollapse");
    EXPECT_FALSE(AdPresence::Banners()[0].expanded);
    stage.SetBannerVisible("AdMob", false);
    EXPECT_FALSE(AdPresence::Banners()[0].visible);
    stage.RemoveBanner("AdMob");
    EXPECT_TRUE(AdPresence::Banners().empty());
}

TEST_F(TestAdStageTest, ReviewCardFinishesTheLaunchWhenThePlayerAnswers) {
    for (const bool fails : {false, true}) {
        DesktopReview review(0.2, fails);
        auto request = review.RequestReviewFlow();
        EXPECT_FALSE(request->isDone);
        Seconds(0.3f);
        ASSERT_TRUE(request->isDone);
        EXPECT_EQ(request->info == nullptr, fails);
        if (fails) continue;
        auto launch = review.LaunchReviewFlow(*request->info);
        Seconds(0.1f);
        EXPECT_FALSE(launch->isDone) << "the card waits for the player";
        TestAdStage::Get().CallMethod("ReviewCardStar", 4);
        TestAdStage::Get().CallMethod("ReviewCardSubmit");
        EXPECT_TRUE(launch->isDone);
    }
}

TEST(AppStateEventsTest, ListenersHearChangesNotRepeats) {
    AppStateEvents::ResetForTests();
    std::vector<AppState> heard;
    const int id = AppStateEvents::Subscribe([&](AppState s) { heard.push_back(s); });
    AppStateEvents::Report(AppState::Foreground);  // already there
    AppStateEvents::Report(AppState::Background);
    AppStateEvents::Report(AppState::Background);
    AppStateEvents::Report(AppState::Foreground);
    AppStateEvents::Unsubscribe(id);
    AppStateEvents::Report(AppState::Background);
    EXPECT_EQ(heard, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
    AppStateEvents::ResetForTests();
}

}  // namespace
}  // namespace wl
