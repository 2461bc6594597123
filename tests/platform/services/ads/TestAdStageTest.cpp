/*
 * Plays test ads, banners and the review card on the shared TestAdStage, moving time by ticking an
 * engine and acting for the player through CallMethod. What is on screen is read back from
 * AdPresence, while callbacks and listeners record what the game is told. The stage and AdPresence
 * are shared by the whole process, so the fixture resets AdPresence before each test. The final
 * test covers app state events and needs no engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/AppState.h"
#include "platform/core/Engine.h"
#include "platform/services/ads/AdPresence.h"
#include "platform/services/ads/DesktopZentra.h"
#include "platform/services/ads/TestAdStage.h"
#include "platform/services/app/DesktopReview.h"

namespace wl {
namespace {

class TestAdStageTest : public testing::Test {
protected:
    void SetUp() override { AdPresence::ResetForTests(); }
    // Advances in frames of a sixtieth of a second. Adding 0.5 rounds to the nearest frame, so 0.1
    // s gives 6 frames even if the product falls just short of 6.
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
        // The 2 is the time to watch in seconds: closing after 1 earns nothing, closing after 3
        // earns one reward. The callbacks refer to locals of this pass, so the ad has to be closed
        // before the pass ends.
        stage.ShowFullScreen({"AdMob", AdFormat::Rewarded, 2, nullptr, [&] { ++rewards; }, [&] { ++closes; }});
        EXPECT_TRUE(stage.IsFullScreenUp());
        ASSERT_TRUE(AdPresence::CurrentFullScreen());
        EXPECT_EQ(AdPresence::CurrentFullScreen()->format, "rewarded");
        Seconds(closeAfter);
        stage.CallMethod("TestAdClose");
        EXPECT_EQ(rewards, closeAfter > 2 ? 1 : 0);
        // A close is reported with or without a reward, and at once: no tick is needed after the
        // call.
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(stage.IsFullScreenUp());
        EXPECT_FALSE(AdPresence::CurrentFullScreen());
    }
}

// What the desktop Zentra tells the game about its shows.
class ShowEnds : public ZentraListener {
public:
    // Collected in a list, so that a show reported twice would be noticed.
    std::vector<ZentraShowCompletionState> completions;
    bool initialized = false;
    std::set<std::string> loaded;
    void OnInitializationComplete() override { initialized = true; }
    void OnInitializationFailed(ZentraInitializationError, const std::string&) override {}
    void OnAdLoaded(const std::string& placementId) override { loaded.insert(placementId); }
    void OnAdFailedToLoad(const std::string&, ZentraLoadError, const std::string&) override {}
    void OnShowFailure(const std::string&, ZentraShowError, const std::string&) override {}
    void OnShowStart(const std::string&) override {}
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string&, ZentraShowCompletionState state) override { completions.push_back(state); }
};

TEST_F(TestAdStageTest, TheDesktopZentraRewardsOnlyAVideoWatchedToItsEnd) {
    AdBehaviour behaviour;
    // Even without latency the answers need frames to arrive, hence the short waits after each
    // request.
    behaviour.latencySeconds = 0;
    behaviour.rewardSeconds = 2;
    // Uses the engine's own main-thread queue, so ticking the engine is what moves its answers
    // along.
    DesktopZentra zentra(behaviour, engine.mainThread());
    auto listener = std::make_shared<ShowEnds>();
    zentra.Initialize("game", true, listener);
    Seconds(0.1f);
    ASSERT_TRUE(listener->initialized);
    for (const float closeAfter : {1.f, 3.f}) {
        SCOPED_TRACE(closeAfter);
        // The listener serves both passes; clearing leaves just the result of this one to compare.
        listener->completions.clear();
        zentra.Load("z-reward", listener);
        Seconds(0.1f);
        ASSERT_TRUE(listener->loaded.contains("z-reward"));
        zentra.Show("z-reward", listener);
        Seconds(closeAfter);
        TestAdStage::Get().CallMethod("TestAdClose");
        // Lets the completion reach the listener before it is checked.
        Seconds(0.1f);
        const auto expected =
            closeAfter > 2 ? ZentraShowCompletionState::COMPLETED : ZentraShowCompletionState::SKIPPED;
        // Comparing the whole list also rules out a missing or a second completion.
        EXPECT_EQ(listener->completions, std::vector<ZentraShowCompletionState>{expected});
    }
}

TEST_F(TestAdStageTest, CollapsibleBannerOpensExpandedUntilFolded) {
    TestAdStage& stage = TestAdStage::Get();
    stage.ShowBanner({"AdMob", AdPosition::Top, AdSize::Banner(), true});
    // Asserted because the lines below index the first banner.
    ASSERT_EQ(AdPresence::Banners().size(), 1u);
    EXPECT_TRUE(AdPresence::Banners()[0].expanded);
    EXPECT_EQ(AdPresence::Banners()[0].position, "top");
    stage.CallMethod("TestBannerCollapse");
    // A folded or hidden banner stays in the list with its flags changed; removing it is what
    // empties the list.
    EXPECT_FALSE(AdPresence::Banners()[0].expanded);
    stage.SetBannerVisible("AdMob", false);
    EXPECT_FALSE(AdPresence::Banners()[0].visible);
    stage.RemoveBanner("AdMob");
    EXPECT_TRUE(AdPresence::Banners().empty());
}

TEST_F(TestAdStageTest, ReviewCardFinishesTheLaunchWhenThePlayerAnswers) {
    for (const bool fails : {false, true}) {
        // The 0.2 is the latency in seconds, so the request is still open at once and done after
        // the 0.3 s of frames below.
        DesktopReview review(0.2, fails);
        auto request = review.RequestReviewFlow();
        EXPECT_FALSE(request->isDone);
        Seconds(0.3f);
        ASSERT_TRUE(request->isDone);
        // A failed request still finishes; the failure shows as a null info, which leaves nothing
        // to launch with.
        EXPECT_EQ(request->info == nullptr, fails);
        if (fails) continue;
        auto launch = review.LaunchReviewFlow(*request->info);
        Seconds(0.1f);
        EXPECT_FALSE(launch->isDone) << "the card waits for the player";
        TestAdStage::Get().CallMethod("ReviewCardStar", 4);
        TestAdStage::Get().CallMethod("ReviewCardSubmit");
        // Submitting finishes the launch within the call, without another tick.
        EXPECT_TRUE(launch->isDone);
    }
}

TEST(AppStateEventsTest, ListenersHearChangesNotRepeats) {
    // Subscribers and the current state are static, so the test resets them before and after
    // itself.
    AppStateEvents::ResetForTests();
    std::vector<AppState> heard;
    const int id = AppStateEvents::Subscribe([&](AppState s) { heard.push_back(s); });
    AppStateEvents::Report(AppState::Foreground);  // already there
    AppStateEvents::Report(AppState::Background);
    AppStateEvents::Report(AppState::Background);
    AppStateEvents::Report(AppState::Foreground);
    AppStateEvents::Unsubscribe(id);
    AppStateEvents::Report(AppState::Background);
    // Five reports, two heard: the first Foreground and the second Background repeat the current
    // state, and the last report comes after unsubscribing.
    EXPECT_EQ(heard, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
    AppStateEvents::ResetForTests();
}

}  // namespace
}  // namespace wl
