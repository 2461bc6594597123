/*
 * Drives the AdMob adapter through whole ad lifetimes on the fake networks. A test sets the remote
 * values, settles them so that the preloads fill, asks for an ad through AdsManager and then plays
 * the player's or the network's part on the fake ad. Results of a closed ad or an earned reward
 * arrive with the next frame, so the checks before and after Frames(1) differ on purpose. The
 * static AdsManager::IsAdsRunning must be false again once a request has ended.
 */
#include "ads/AdFixture.h"

namespace wl::test {
namespace {

using Format = AdFormat;

class AdmobAdapter : public AdFixture {};

TEST_F(AdmobAdapter, StartPreloadsTheFormatsTheListsEnable) {
    struct Case {
        const char* label;
        bool alter, videoOrInter;
        std::string inter, rewarded;
        int interLoads, videoLoads, rvInterLoads;
    };
    // The third row has videoOrInter false and still loads both rewarded formats, so alter
    // overrides that choice. The last row has both flags on and loads nothing, so the provider
    // lists override the flags.
    const Case cases[] = {
        {"video", false, true, "AdMob,None", "AdMob,None", 1, 1, 0},
        {"rewarded interstitial", false, false, "AdMob,None", "AdMob,None", 1, 0, 1},
        {"alternating: both", true, false, "AdMob,None", "AdMob,None", 1, 1, 1},
        {"lists switched off", true, true, "None", "None", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new fake starts its load counts at zero, while the same manager is settled again with
        // the next row's values.
        services.admob = std::make_unique<FakeAdmob>();
        remote->AdMob_RVs_AlterBool = c.alter;
        remote->Admob_RewardVideo_OR_RVInter = c.videoOrInter;
        remote->Provider_InterAd = c.inter;
        remote->Provider_RewardedAd = c.rewarded;
        Settle();
        EXPECT_EQ(admob().LoadCount(Format::Interstitial), c.interLoads);
        EXPECT_EQ(admob().LoadCount(Format::Rewarded), c.videoLoads);
        EXPECT_EQ(admob().LoadCount(Format::RewardedInterstitial), c.rvInterLoads);
    }
}

TEST_F(AdmobAdapter, ClosedInterstitialRunsItsCallbackOnTheNextFrame) {
    Settle();
    int after = 0;
    Inter(&after);
    auto shown = admob().LastAd(Format::Interstitial);
    ASSERT_TRUE(shown && shown->shown());
    EXPECT_TRUE(AdsManager::IsAdsRunning);
    shown->Close();
    EXPECT_EQ(after, 0) << "not inside the closed event";
    EXPECT_TRUE(AdsManager::IsAdsRunning) << "until the next frame the ad still covers the game";
    Frames(1);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(AdsManager::IsAdsRunning);
    EXPECT_EQ(admob().LoadCount(Format::Interstitial), 2) << "a new one loads after the close";
    Frames(3);
    EXPECT_EQ(after, 1) << "exactly once";
}

TEST_F(AdmobAdapter, InterstitialNotReadyGoesToTheNextProviderAtOnceAndReloads) {
    admob().SetFills(Format::Interstitial, false);
    zentra().fills = false;
    Settle();
    Frames(200);  // past Zentra's delayed start
    int after = 0;
    // Counts loads of all formats, so the + 1 below also shows that a failed interstitial request
    // reloads nothing but one ad. The callback is checked without a frame in between: with no ad
    // opened there is no close to wait for.
    const size_t loadsBefore = admob().loads().size();
    Inter(&after);
    EXPECT_EQ(after, 1) << "AdMob, then Zentra, then the list is out";
    EXPECT_EQ(zentra().showsAsked, std::vector<std::string>{"z-inter"});
    EXPECT_EQ(admob().loads().size(), loadsBefore + 1);
    EXPECT_FALSE(AdsManager::IsAdsRunning);
    EXPECT_TRUE(Logged("Interstitial ad is not ready yet."));
}

TEST_F(AdmobAdapter, ReadyInterstitialThatFailsToOpenStillEndsItsRequest) {
    admob().failToOpen = true;
    remote->Provider_InterAd = "AdMob,None";
    Settle();
    int after = 0;
    Inter(&after);
    Frames(1);
    EXPECT_EQ(after, 1) << "a restart waiting in the callback goes on";
    EXPECT_FALSE(AdsManager::IsAdsRunning);
    EXPECT_TRUE(Logged("Interstitial ad failed to open full screen content with error : fake failure to open"));
    EXPECT_EQ(admob().LoadCount(Format::Interstitial), 2);

    // With a second network in the list, that one gets its turn.
    remote->Provider_InterAd = "AdMob,Zentra,None";
    // failToOpen is still set, so AdMob fails again and hands the request on. The count in after
    // carries over from the first half: 1 there, 2 once Zentra completes.
    ads->SetInfos();
    Frames(200);
    Inter(&after);
    Frames(1);
    EXPECT_EQ(zentra().showing, "z-inter");
    zentra().Complete(ZentraShowCompletionState::COMPLETED);
    EXPECT_EQ(after, 2);
}

TEST_F(AdmobAdapter, RewardOnlyAfterTheRewardEventAndOnTheNextFrame) {
    Settle();
    int granted = 0;
    Reward(&granted);
    auto video = admob().LastAd(Format::Rewarded);
    ASSERT_TRUE(video && video->shown());
    video->Close();  // closed before the reward
    Frames(2);
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(AdsManager::IsAdsRunning);
    EXPECT_EQ(admob().LoadCount(Format::Rewarded), 2);

    // This request uses the video that was reloaded after the unrewarded close. Here the reward
    // event comes first, and the later close must not grant a second time.
    Reward(&granted);
    video = admob().LastAd(Format::Rewarded);
    video->EarnReward();
    EXPECT_EQ(granted, 0);
    Frames(1);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(Logged("Rewarded ad rewarded the user. Type: coins, amount: 10."));
    video->Close();
    Frames(2);
    EXPECT_EQ(granted, 1);
}

// Unlike an interstitial, whose callback runs even when no network has an ad, a rewarded request
// that runs out of providers drops its callback, because that callback is the reward.
TEST_F(AdmobAdapter, ExhaustedRewardedListEndsWithoutReward) {
    admob().SetFills(Format::Rewarded, false);
    zentra().fills = false;
    Settle();
    Frames(200);
    int granted = 0;
    Reward(&granted);
    Frames(2);
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(AdsManager::IsAdsRunning);
    EXPECT_EQ(zentra().showsAsked, std::vector<std::string>{"z-reward"});
}

TEST_F(AdmobAdapter, BannerFallsBackOncePerProcessAndCarriesTheCollapsibleExtra) {
    remote->Banner_IsCollapsible = true;
    remote->BannerIsAt_Top = true;
    remote->IsAdaptiveBanner = true;
    admob().bannerFills = false;
    Settle();
    ads->ShowBannerAd();
    Frames(1);
    ASSERT_EQ(admob().banners().size(), 1u);
    const auto& first = *admob().banners()[0];
    EXPECT_EQ(first.request.extras.at("collapsible"), "top");
    EXPECT_EQ(first.position, AdPosition::Top);
    EXPECT_TRUE(first.size.adaptive);
    EXPECT_TRUE(zentra().bannerLoaded) << "the first failure falls back to Zentra";
    EXPECT_EQ(ads->CurrentBannerIsOf, "AdMob");

    // Cleared by hand so that a second fallback would show. RequestBanner is called directly with
    // the rest of the list, which still names Zentra, so only the once-per-process rule holds it
    // back.
    zentra().bannerLoaded = false;
    admobManager->RequestBanner("Zentra,None");
    Frames(1);
    EXPECT_FALSE(zentra().bannerLoaded) << "a later failure does not fall back again";
}

TEST_F(AdmobAdapter, AppOpenOnForegroundNeverOverAnotherAd) {
    Settle();
    auto appOpen = admob().LastAd(Format::AppOpen);
    ASSERT_TRUE(appOpen);
    EXPECT_FALSE(appOpen->shown()) << "Show_FirstAppOpen is off";

    int after = 0;
    Inter(&after);  // an interstitial covers the game
    admob().SetAppState(AppState::Background);
    admob().SetAppState(AppState::Foreground);
    Frames(1);
    EXPECT_FALSE(appOpen->shown());

    // The frame after the close clears IsAdsRunning; until then the interstitial would still block
    // the app-open ad. The Foreground report that follows is enough by itself, with no Background
    // before it.
    admob().LastAd(Format::Interstitial)->Close();
    Frames(1);
    admob().SetAppState(AppState::Foreground);
    Frames(2);  // the change, then the opened event
    EXPECT_TRUE(appOpen->shown());
    EXPECT_TRUE(AdsManager::IsAdsRunning) << "opened: the boot bar pauses";
    appOpen->Close();
    Frames(1);
    EXPECT_FALSE(AdsManager::IsAdsRunning);
    EXPECT_EQ(admob().LoadCount(Format::AppOpen), 2);
}

TEST_F(AdmobAdapter, FirstAppOpenShowsTheMomentItLoadsAndOnlyForAdMob) {
    for (const char* provider : {"AdMob", "Zentra,None"}) {
        SCOPED_TRACE(provider);
        services.admob = std::make_unique<FakeAdmob>();
        // The first round leaves its app-open ad on screen, so the flag would still be true in the
        // second. It is static and has to be reset along with the loading mark, or the rounds
        // would not start alike.
        AdsManager::IsAdsRunning = false;
        remote->Show_FirstAppOpen = true;
        remote->Provider_AppOpen = provider;
        admobManager->isLoading_Appopen = false;
        Settle();
        Frames(1);
        const auto appOpen = admob().LastAd(Format::AppOpen);
        ASSERT_TRUE(appOpen) << "loaded: the list is not \"None\"";
        EXPECT_EQ(appOpen->shown(), std::string(provider) == "AdMob");
        EXPECT_EQ(AdsManager::IsAdsRunning, std::string(provider) == "AdMob");
    }
}

}  // namespace
}  // namespace wl::test
