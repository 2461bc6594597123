/*
 * Checks what surrounds the main ad networks: the Zentra adapter, the banner strip, native ads,
 * the game's own cross-promotion ads, the rating and update popups, and the resolving of picture
 * addresses. Most tests build a small object tree on the fixture's host, set remote values, let
 * frames pass and then look at the fakes, the preferences and the visible objects. Remote values
 * have to be in place before the call that reads them, and results of requests show up after
 * further frames. One test runs the desktop network instead of the fake, to cover events that
 * arrive from another thread.
 */
#include <cmath>

#include "ads/AdFixture.h"
#include "ads/AdmobNativeAd.h"
#include "ads/CustomAppOpenAd.h"
#include "ads/CustomInterController.h"
#include "ads/NativeAsBanner.h"
#include "ads/PictureRequest.h"
#include "platform/anim/Animator.h"
#include "platform/core/SafeArea.h"
#include "platform/services/ads/DesktopAdmob.h"
#include "platform/services/ads/TestAdStage.h"
#include "platform/services/pictures/BundledPictures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "prompts/RatingManager.h"
#include "prompts/StoreRating.h"
#include "prompts/UpdateController.h"

namespace wl::test {
namespace {

// --- Zentra ---------------------------------------------------------------------------------

class ZentraAdapter : public AdFixture {};

// Plays a rewarded ad to a skipped and a completed end, then an interstitial to a skipped and an
// unknown end. The reward depends on the state while the interstitial's callback does not, and the
// running flag must be clear after each rewarded end, or later ads would be held back.
TEST_F(ZentraAdapter, SkippedRewardGivesNothingAndEveryEndReloads) {
    remote->Provider_RewardedAd = "Zentra,None";
    remote->Provider_InterAd = "Zentra,None";
    Settle();
    EXPECT_EQ(zentra().metadata, std::vector<std::string>{"gdpr.consent=false"}) << "always no consent";
    int granted = 0, after = 0;
    for (auto state : {ZentraShowCompletionState::SKIPPED, ZentraShowCompletionState::COMPLETED}) {
        // The ad is marked as loaded again for each round, so that both rounds have something to
        // show.
        zentra().loaded.insert("z-reward");
        Reward(&granted);
        zentra().Complete(state);
        EXPECT_FALSE(AdsManager::IsAdsRunning);
    }
    EXPECT_EQ(granted, 1) << "only the completed one";
    EXPECT_TRUE(Logged("REWARD AD COMPLETED!"));
    for (auto state : {ZentraShowCompletionState::SKIPPED, ZentraShowCompletionState::UNKNOWN}) {
        zentra().loaded.insert("z-inter");
        Inter(&after);
        zentra().Complete(state);
    }
    EXPECT_EQ(after, 2) << "an interstitial ends in its callback in any state, once";
    // Counts requests for the rewarded unit alone, since the interstitial's loads are in the same
    // list.
    const int reloads =
        static_cast<int>(std::count(zentra().loadsAsked.begin(), zentra().loadsAsked.end(), "z-reward"));
    EXPECT_EQ(reloads, 1 + 2) << "the start's load, then one after each end";
}

// --- the banner and the strip behind it -------------------------------------------------------

class BannerStrip : public AdFixture {
protected:
    // Builds the strip with its five coloured parts and leaves it inactive, so that a strip seen
    // later was switched on by the code under test.
    void SetUp() override {
        AdFixture::SetUp();
        GameObject* strip = GameObject::Create("BannerBG", host);
        const auto part = [strip] { return GameObject::Create("Part", strip)->AddComponent<Image>(); };
        ads->BnrBackBG1 = part();
        ads->BnrBackBG2 = part();
        ads->BnrBackFG1 = part();
        ads->BnrBackFG2 = part();
        ads->BnrBackCross = part();
        strip->SetActive(false);
        ads->BannerBgObj = strip;
        remote->ShowBannerBGObj = true;
    }
    bool StripShown() const { return ads->BannerBgObj->activeSelf(); }
    // Compares red, green and blue with a tolerance of 0.01 and leaves alpha out.
    static bool Is(const Ref<Image>& image, Color color) {
        return std::abs(image->color.r - color.r) < 0.01f && std::abs(image->color.g - color.g) < 0.01f &&
               std::abs(image->color.b - color.b) < 0.01f;
    }
};

TEST_F(BannerStrip, TheStripTakesTheRemoteColoursAndKeepsThemForAnUnreadableCode) {
    remote->BannerBack_BGColorCode = "FF0000";
    remote->BannerBack_FGColorCode = "00FF00";
    remote->BannerBack_CrossColorCode = "0000FF";
    ads->ColorBannerBG();
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    EXPECT_TRUE(Is(ads->BnrBackBG1, red) && Is(ads->BnrBackBG2, red));
    EXPECT_TRUE(Is(ads->BnrBackFG1, green) && Is(ads->BnrBackFG2, green));
    EXPECT_TRUE(Is(ads->BnrBackCross, blue));
    // One code that is no colour and one empty code: both parts must keep the colour of the first
    // call, which proves that a bad remote value does not blank the strip.
    remote->BannerBack_BGColorCode = "not a colour";
    remote->BannerBack_CrossColorCode = "";
    ads->ColorBannerBG();
    EXPECT_TRUE(Is(ads->BnrBackBG1, red) && Is(ads->BnrBackCross, blue));
}

// Runs the same steps for each network: show, check banner and strip, disable, check that both are
// gone. A strip left behind would cover part of the game with no banner over it.
TEST_F(BannerStrip, EachNetworksBannerShowsOverTheStripAndDisableBannerHidesBoth) {
    for (const std::string provider : {"AdMob,None", "Zentra,None"}) {
        SCOPED_TRACE(provider);
        remote->Provider_Banner = provider;
        Settle();
        Frames(200);  // past Zentra's delayed start
        ads->ShowBannerAd();
        Frames(2);
        // The networks report visibility differently: Zentra has one flag, while AdMob keeps a
        // list of banners of which the newest counts. The empty check guards the call to back().
        const auto visible = [&] {
            if (provider == "Zentra,None") return zentra().bannerVisible;
            return !admob().banners().empty() && admob().banners().back()->visible;
        };
        // The provider setting lists networks in order, and the current one is the part before the
        // comma: "AdMob,None" gives "AdMob".
        EXPECT_EQ(ads->CurrentBannerIsOf, provider.substr(0, provider.find(',')));
        EXPECT_TRUE(visible());
        EXPECT_TRUE(StripShown());
        ads->DisableBanner();
        EXPECT_FALSE(visible());
        EXPECT_FALSE(StripShown());
    }
    remote->ShowBannerBGObj = false;  // the remote value switches the strip off
    ads->EnableBannerBG();
    EXPECT_FALSE(StripShown());
}

// --- native ads -----------------------------------------------------------------------------

class NativeAds : public AdFixture {
protected:
    // Both native ad components share one panel, icon and title, so whichever of them the ads
    // manager uses, the tests can look at the same objects.
    void SetUp() override {
        AdFixture::SetUp();
        GameObject* holder = GameObject::Create("NativeAd", host);
        asBanner = holder->AddComponent<NativeAsBanner>();
        panelAd = holder->AddComponent<AdmobNativeAd>();
        GameObject* panel = GameObject::Create("Panel", holder);
        Image* icon = GameObject::Create("Icon", panel)->AddComponent<Image>();
        GameObject::Create("IconView", icon->gameObject());
        Text* title = GameObject::Create("Title", panel)->AddComponent<Text>();
        for (NativeAdPanel* p : std::initializer_list<NativeAdPanel*>{asBanner, panelAd}) {
            p->NativeAdsContainer = panel;
            p->imgNativeads = icon;
            p->NativeTitleTxt = title;
        }
        remote->ShowNativeAdAsBanner = true;
        remote->BannerIsAt_Top = true;
        Frames(1);
    }
    GameObject* Panel() { return asBanner->NativeAdsContainer.get(); }
    NativeAsBanner* asBanner = nullptr;
    AdmobNativeAd* panelAd = nullptr;
};

// Follows one panel from hidden to shown to its refresh. The refresh is timed from the display and
// not from the request, so the frames below are counted from the moment the panel appears.
TEST_F(NativeAds, ShownAtTheTopAndRefreshedEightySecondsAfterEachDisplay) {
    Settle();
    ads->ShowBannerAd();
    EXPECT_EQ(Panel()->rectTransform().anchorMin, (Vector2{0.5f, 1}));
    EXPECT_FALSE(Panel()->activeSelf()) << "hidden while it loads";
    // The free area must stay whole until there is something to show, or the game would leave an
    // empty band at the top.
    EXPECT_FLOAT_EQ(SafeArea::FreeRect().height, 1280) << "no strip taken while it loads";
    Frames(2);
    EXPECT_TRUE(Panel()->activeSelf());
    EXPECT_EQ(asBanner->NativeTitleTxt->text, "Fake headline");
    const Rect free = SafeArea::FreeRect();
    // The canvas runs from -640 to 640 with y upwards, so a panel at the top lowers the upper edge
    // by its height and leaves the lower edge alone.
    EXPECT_FLOAT_EQ(free.max().y, 640 - Panel()->RectSize().y) << "the game lays out below the shown panel";
    EXPECT_FLOAT_EQ(free.y, -640);
    EXPECT_EQ(admob().nativeLoads(), 1);
    // 79 seconds are 4740 frames, still short of the 80 second mark at 4800. The 70 frames after
    // the check bring the count to 4810 and past it, so the second load falls between the two
    // checks.
    for (int i = 0; i < 60 * 79; ++i) engine.Tick(1.f / 60.f);
    EXPECT_EQ(admob().nativeLoads(), 1);
    Frames(70);
    EXPECT_EQ(admob().nativeLoads(), 2);
}

// Both AdMob formats are set to fail, which drives the whole chain: native panel, then an AdMob
// banner, then Zentra. Each step needs a frame of its own, hence the single frames between the
// checks.
TEST_F(NativeAds, PanelFailureFallsBackToAnAdmobBannerWithZentraAfterIt) {
    admob().nativeFills = false;
    admob().bannerFills = false;
    Settle();
    ads->EnableBanner();  // the panel the orchestration finds in the scene
    Frames(1);
    EXPECT_FALSE(Panel()->activeSelf());
    EXPECT_FLOAT_EQ(SafeArea::FreeRect().height, 1280) << "a hidden panel takes no strip";
    ASSERT_EQ(admob().banners().size(), 1u) << "an AdMob banner in its place";
    Frames(1);
    EXPECT_TRUE(zentra().bannerLoaded) << "and that banner's one fallback: Zentra";
}

// --- the desktop network: events really come from another thread -------------------------------

TEST(DesktopAdmobThreads, InterstitialClosedOnTheStageEndsTheRequestOnTheMainThread) {
    // Uses no fixture, so the services, the remote values and the running flag are set up by hand.
    // With no latency the loads finish as soon as the network's thread gets to them.
    Engine engine;
    Services services = MakeFakeServices(engine.mainThread());
    AdBehaviour fast;
    fast.latencySeconds = 0;
    services.admob = std::make_unique<DesktopAdmob>(fast);
    ServiceLocator::Provide(&services);
    AdsManager::IsAdsRunning = false;
    GameObject* host = GameObject::Create("AdObj");
    auto* remote = host->AddComponent<RemoteData>();
    remote->set_enabled(false);
    remote->_Can_ShowAds = true;
    remote->Provider_InterAd = "AdMob,None";
    remote->Provider_AppOpen = remote->Provider_RewardedAd = "None";
    remote->AdMob_InterId = "inter";
    auto* ads = host->AddComponent<AdsManager>();
    host->AddComponent<AdmobManager>();
    // Waits for the outstanding requests before ticking, so that their results are already queued
    // when the main thread runs its frame. Without the wait the outcome would depend on thread
    // timing.
    auto frame = [&] {
        services.WaitForPendingRequests(std::chrono::seconds(5));
        engine.Tick(1.f / 60.f);
    };
    ads->SetInfos();
    for (int i = 0; i < 4; ++i) frame();
    int after = 0;
    ads->ShowInterAd([&] { ++after; });
    frame();
    // Has to be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(AdPresence::CurrentFullScreen().has_value());
    EXPECT_EQ(AdPresence::CurrentFullScreen()->network, "AdMob");
    TestAdStage::Get().CallMethod("TestAdClose");
    // Closing on the stage must not run the game's callback right there: it stays at 0 until the
    // next frame delivers it on the main thread, and then runs once.
    EXPECT_EQ(after, 0);
    frame();
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(AdsManager::IsAdsRunning);
    // The services are a local variable, so the global pointer to them is cleared before they go
    // out of scope.
    ServiceLocator::Provide(nullptr);
}

// --- cross-promotion ------------------------------------------------------------------------

class CrossPromotion : public AdFixture {
protected:
    // Replaces picture loading with requests that are finished at once. An address containing
    // "bad" fails with an error; any other gives a sprite named after its address, so a test can
    // tell which picture landed in which image. The page starts inactive, which is how the tests
    // tell a hidden ad from a shown one.
    void SetUp() override {
        AdFixture::SetUp();
        SetPictureSourceForTests([](const std::string& url) {
            auto request = std::make_shared<PictureRequest>();
            request->isDone = true;
            if (url.find("bad") != std::string::npos) {
                request->error = "404";
            } else {
                auto sprite = std::make_shared<Sprite>();
                sprite->name = url;
                request->picture = sprite;
            }
            return request;
        });
        GameObject* holder = GameObject::Create("CustomInter", host);
        holder->AddComponent<CanvasGroup>()->alpha = 0;
        inter = holder->AddComponent<CustomInterController>();
        GameObject* page = GameObject::Create("Ad", holder);
        inter->BlurBGImage = page->AddComponent<Image>();
        inter->BannerImage = GameObject::Create("Banner", page)->AddComponent<Image>();
        inter->IconImage1 = GameObject::Create("Icon1", page)->AddComponent<Image>();
        inter->IconImage2 = GameObject::Create("Icon2", page)->AddComponent<Image>();
        inter->PanelImage = GameObject::Create("Panel", page)->AddComponent<Image>();
        GameObject* close = GameObject::Create("Close", page);
        close->AddComponent<Image>();
        closeButton = close->AddComponent<Button>();
        closeButton->Bind(inter, "CloaseAd");
        inter->AdCloseButtonWaiterImage = GameObject::Create("Ring", close)->AddComponent<Image>();
        inter->CountdownText = GameObject::Create("Count", close)->AddComponent<Text>();
        page->SetActive(false);
        remote->CustInter__BannerLink = "http://x/banner.png";
        remote->CustInter__IconLink = "http://x/icon.png";
        remote->CustInter__RedirectionLink = "https://store.example/app";
    }
    // The picture source is process-wide, so it is removed here and does not leak into the next
    // test.
    void TearDown() override {
        SetPictureSourceForTests(nullptr);
        AdFixture::TearDown();
    }
    std::string Count() const { return inter->CountdownText->text; }
    CustomInterController* inter = nullptr;
    Button* closeButton = nullptr;
};

// Samples the counter in the middle of each second, away from the moments it changes. For the
// first second the remote text stands as written; then the count runs down and stops at "1", where
// the button opens. "2.5" therefore shows as 2.5, 3, 2, 1 and is closable at 4.5 s, while "0" and
// the unreadable "soon" are closable at 1.5 s.
TEST_F(CrossPromotion, CountdownTextsAndRingThenClosableOncePerDevice) {
    struct Case {
        const char* countdown;
        std::vector<std::string> seconds;  // the counter at 0.5 s, 1.5 s, 2.5 s … after the show
    };
    const Case cases[] = {{"5", {"5", "5", "4", "3", "2", "1", "1"}},
                          {"0", {"0", "1"}},
                          {"2.5", {"2.5", "3", "2", "1", "1"}},
                          {"soon", {"soon", "1"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countdown);
        // Cleared in each round, so that the 1 checked after the show was written by that show.
        PlayerPrefs::SetInt("getset_IsInterDone", 0);
        remote->CustInter_CountdownTime = c.countdown;
        inter->SetInterData();
        Frames(1);
        int after = 0;
        // Stands in for the game's continuation, which closing the ad has to call exactly once.
        AdsManager::Instance->Inter_Method = [&] { ++after; };
        inter->ShowCustomInter();
        EXPECT_EQ(PlayerPrefs::GetInt("getset_IsInterDone"), 1);
        EXPECT_TRUE(AdsManager::IsAdsRunning);
        for (size_t i = 0; i < c.seconds.size(); ++i) {
            Frames(i == 0 ? 30 : 60);
            EXPECT_EQ(Count(), c.seconds[i]) << "at " << i << ".5 s";
            // True at the last sample alone: a button that opens a second early fails here as much
            // as one that never opens.
            EXPECT_EQ(closeButton->interactable, i + 1 == c.seconds.size()) << "at " << i << ".5 s";
        }
        EXPECT_FLOAT_EQ(inter->AdCloseButtonWaiterImage->fillAmount, 0);
        inter->CloaseAd();
        EXPECT_EQ(after, 1);
        EXPECT_FALSE(AdsManager::IsAdsRunning);
    }
    EXPECT_EQ(inter->BannerImage->sprite->name, "http://x/banner.png");
    EXPECT_EQ(inter->BlurBGImage->sprite->name, "http://x/banner.png");
    EXPECT_EQ(inter->IconImage2->sprite->name, "http://x/icon.png");
}

// The first round finds the device mark unset and expects the promotion; the second finds it set
// and expects the network's interstitial. Either way the caller's callback runs once, so the game
// goes on whichever ad had the turn.
TEST_F(CrossPromotion, ItsTurnShowsItOnceADeviceAndGoesToTheNetworksOnceDone) {
    remote->CustInter_ShowInter = true;
    remote->CustInter_ShowInterAfter = "0";  // the first request of the run
    remote->Provider_InterAd = "AdMob,None";
    Settle();
    for (const int done : {0, 1}) {
        SCOPED_TRACE("getset_IsInterDone " + std::to_string(done));
        PlayerPrefs::SetInt("getset_IsInterDone", done);
        // Puts the request counter back to its starting value, so that each round's request is
        // again the first of a run and the mark alone makes the difference.
        AdsManager::CustInterInt = -1;
        int after = 0;
        Inter(&after);
        Frames(1);
        const bool promoted = inter->gameObject()->GetChild(0)->activeSelf();
        EXPECT_EQ(promoted, done == 0);
        const auto network = admob().LastAd(AdFormat::Interstitial);
        // A network ad may be loaded in the first round too, so the check is whether it was shown
        // and not whether it exists.
        EXPECT_EQ(network && network->shown(), done == 1) << "the networks get the turn";
        EXPECT_EQ(PlayerPrefs::GetInt("getset_IsInterDone"), 1);
        if (promoted) {
            Frames(60 * 7);
            inter->CloaseAd();
        } else if (network) {
            network->Close();
            Frames(1);
        }
        EXPECT_EQ(after, 1);
    }
}

// A mistyped remote value must not trap the player: 100000 seconds would be more than a day.
TEST_F(CrossPromotion, AnyCountdownEndsWithinAMinute) {
    remote->CustInter_CountdownTime = "100000";
    inter->ShowCustomInter();
    Frames(61 * 60 + 2);  // the second before the countdown starts, then at most a minute
    EXPECT_TRUE(closeButton->interactable);
}

TEST_F(CrossPromotion, RingEmptiesAsTheSecondsRunOut) {
    remote->CustInter_CountdownTime = "5";
    inter->ShowCustomInter();
    // 150 frames are 2.5 of the 5 seconds, so half the ring is left. The tolerance of 0.02 allows
    // for 0.1 s, or six frames.
    Frames(60 + 150);  // the wait, then half the countdown
    EXPECT_NEAR(inter->AdCloseButtonWaiterImage->fillAmount, 0.5f, 0.02f);
}

// Codes have 3, 4, 6 or 8 digits. In the short forms each digit counts twice, so the last 8 of
// F008 is an alpha of 0x88, about 0.53. A code that does not parse gives white and a log line,
// unlike the banner strip, which keeps its colour.
TEST_F(CrossPromotion, PanelColourCodes) {
    struct Case {
        const char* code;
        bool parses;
        Color color;
    };
    const Case cases[] = {
        {"F00", true, {1, 0, 0, 1}},       {"F008", true, {1, 0, 0, 0x88 / 255.f}},
        {"00FF00", true, {0, 1, 0, 1}},    {"0000FF80", true, {0, 0, 1, 0x80 / 255.f}},
        {"GG0000", false, Color::White()}, {"12345", false, Color::White()},
        {"", false, Color::White()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        log.clear();
        remote->PanelColorCode = c.code;
        // Black is in none of the expected results, so a panel left untouched cannot pass for one
        // that was set to white.
        inter->PanelImage->color = Color::Black();
        inter->SetInterData();
        const Color got = inter->PanelImage->color;
        EXPECT_NEAR(got.r, c.color.r, 0.01f);
        EXPECT_NEAR(got.g, c.color.g, 0.01f);
        EXPECT_NEAR(got.b, c.color.b, 0.01f);
        EXPECT_NEAR(got.a, c.color.a, 0.01f);
        EXPECT_EQ(Logged("Invalid Hex Color"), !c.parses);
    }
}

// Covers a picture that fails to load and then the redirect link. The https link is opened and
// recorded; a script or file link does neither, since the address comes from remote values and is
// handed to the system.
TEST_F(CrossPromotion, FailedPictureAndLinksOnlyOfTheAllowedKinds) {
    remote->CustInter__BannerLink = "http://x/bad.png";
    inter->SetInterData();
    Frames(2);
    EXPECT_TRUE(Logged("Failed to load image: 404 - URL: http://x/bad.png"));
    EXPECT_EQ(inter->BannerImage->sprite, nullptr) << "the placeholder stays";

    inter->ShowCustomInter();
    inter->OnRedirect();
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app"});
    ASSERT_FALSE(analytics().Events().empty());
    EXPECT_EQ(analytics().Events().back().name, "Custom_Inter_Link_Opened");
    // Remembered so that the refused links can be shown to add nothing to the record.
    const size_t events = analytics().Events().size();
    for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd"}) {
        SCOPED_TRACE(refused);
        remote->CustInter__RedirectionLink = refused;
        inter->ShowCustomInter();
        inter->OnRedirect();
        EXPECT_EQ(opened.size(), 1u) << "refused";
        EXPECT_EQ(analytics().Events().size(), events) << "a refused link is not recorded as opened";
    }
}

// --- prompts --------------------------------------------------------------------------------

class Prompts : public AdFixture {
protected:
    // Builds the rating popup with five stars, each with an empty look as child 0 and a filled
    // look as child 1. The order of these children matters, as FilledStars reads child 1. The last
    // frame lets the components start before a test uses them.
    void SetUp() override {
        AdFixture::SetUp();
        remote->MyStoreLink = "market://details?id=woolly";
        remote->IsFirebaseReady = true;
        host->AddComponent<RatingManager>();
        GameObject* pop = GameObject::Create("RatingPop", host);
        rating = pop->AddComponent<StoreRating>();
        pop->AddComponent<Animator>();
        for (int i = 0; i < 5; ++i) {
            GameObject* star = GameObject::Create("Star", pop);
            GameObject::Create("Empty", star);
            GameObject::Create("Filled", star);
            rating->AllStars.push_back(star);
        }
        ratingPop = pop;
        Frames(1);
    }
    int FilledStars() const {
        int n = 0;
        for (const auto& star : rating->AllStars) n += star->GetChild(1)->activeSelf();
        return n;
    }
    // Turns seconds into frames at 60 a second, rounded to the nearest: 0.8 s is 48 frames.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }
    StoreRating* rating = nullptr;
    Ref<GameObject> ratingPop;
};

// Tapping star 3 and then star 1 refills the row from the latest tap, so the count drops from 3 to
// 1. Both taps still lead to a redirect, which is why two openings are expected, and the market
// link arrives as its web address.
TEST_F(Prompts, EachChoiceOfTheStarPopupAndWhatItStores) {
    EXPECT_EQ(FilledStars(), 0);
    PlayerPrefs::SetInt("StoreReviewInt", 4);
    rating->TapOnStar(3);
    EXPECT_EQ(FilledStars(), 3);
    rating->TapOnStar(1);  // a second tap before the first redirect
    EXPECT_EQ(FilledStars(), 1);
    Seconds(0.8f);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=woolly",
                                                "https://play.google.com/store/apps/details?id=woolly"}));
    EXPECT_EQ(PlayerPrefs::GetInt("ReviewPopInt"), 1);
    EXPECT_TRUE(ratingPop->GetComponent<Animator>()->GetBool("UpdateBack"));
    EXPECT_EQ(analytics().Events().back().name, "WoollyLanes_Review_Given_Successfully");
    Seconds(1);
    // The reference turns false once the popup is destroyed, so this checks the removal and not
    // just a hidden popup.
    EXPECT_FALSE(ratingPop) << "gone after its closing animation";
}

// ReviewPopInt becomes 1 when a star is chosen; here it has to stay 0, so the player is asked
// again later. Both the later button and the native review set the counter back to 0, and the
// review does so even when its request fails.
TEST_F(Prompts, LaterResetsTheCounterAndTheNativeReviewNeverEndsThePrompts) {
    PlayerPrefs::SetInt("StoreReviewInt", 4);
    rating->RemindLater();
    EXPECT_EQ(PlayerPrefs::GetInt("StoreReviewInt"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("ReviewPopInt"), 0);
    EXPECT_TRUE(opened.empty());

    for (const bool fails : {false, true}) {
        review().requestFails = fails;
        PlayerPrefs::SetInt("StoreReviewInt", 3);
        RatingManager::Instance->ShowTheReview();
        Frames(3);
        EXPECT_EQ(PlayerPrefs::GetInt("StoreReviewInt"), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("ReviewPopInt"), 0);
    }
    // Both rounds ask for a review, but just the one whose request succeeded goes on to launch it.
    EXPECT_EQ(review().requests, 2);
    EXPECT_EQ(review().launches, 1) << "a failed request stops silently";
}

// Each choice closes the popup for good, so each round builds a fresh one. Only UpdateApp opens
// the store link, and both choices must have destroyed the popup a second later.
TEST_F(Prompts, UpdatePopupTextsAndChoices) {
    remote->Update_TitleText = "New sheep!";
    for (const char* choice : {"UpdateApp", "CloseMenu"}) {
        SCOPED_TRACE(choice);
        GameObject* pop = GameObject::Create("UpdatePop", host);
        pop->AddComponent<Animator>();
        auto* update = pop->AddComponent<UpdateController>();
        update->Update_TitleText = GameObject::Create("Title", pop)->AddComponent<Text>();
        Frames(1);
        EXPECT_EQ(update->Update_TitleText->text, "New sheep!");
        opened.clear();
        update->CallMethod(choice);
        EXPECT_EQ(opened.size(), std::string(choice) == "UpdateApp" ? 1u : 0u);
        // Taken before the wait, because the raw pointers to the popup dangle once it is
        // destroyed.
        Ref<GameObject> alive(pop);
        Seconds(1);
        EXPECT_FALSE(alive);
    }
}

}  // namespace
}  // namespace wl::test

namespace wl::test {
namespace {

class CrossPromotionAppOpen : public AdFixture {
protected:
    // Here a "bad" address finishes without a picture and without an error. The app-open provider
    // is "None", so that the game's own ad is the one that answers a return to the foreground.
    void SetUp() override {
        AdFixture::SetUp();
        SetPictureSourceForTests([](const std::string& url) {
            auto request = std::make_shared<PictureRequest>();
            request->isDone = true;
            if (url.find("bad") == std::string::npos) request->picture = std::make_shared<Sprite>();
            return request;
        });
        GameObject* holder = GameObject::Create("CustomAppOpen", host);
        holder->AddComponent<CanvasGroup>()->alpha = 0;
        appOpen = holder->AddComponent<CustomAppOpenAd>();
        GameObject::Create("Ad", holder)->SetActive(false);
        remote->Provider_AppOpen = "None";
        remote->CustAppOpen__Show = true;
        remote->CustAppOpen__AdBannerLink = "http://x/a.png";
        remote->CustAppOpen__AdAppIconLink = "http://x/b.png";
        remote->CustAppOpen__LocalGameIconLink = "http://x/c.png";
        Settle();  // AdMob listens for the foreground
    }
    void TearDown() override {
        SetPictureSourceForTests(nullptr);
        AdFixture::TearDown();
    }
    bool Shown() const { return appOpen->gameObject()->GetChild(0)->activeSelf(); }
    // Plays one trip to the background and back, then a frame in which the foreground event takes
    // effect.
    void BackAndForth() {
        admob().SetAppState(AppState::Background);
        admob().SetAppState(AppState::Foreground);
        Frames(1);
    }
    CustomAppOpenAd* appOpen = nullptr;
};

// Loading the pictures alone shows nothing while the first-show switch is off; each return to the
// foreground then shows the ad again. Unlike the custom interstitial, it has no once-per-device
// limit.
TEST_F(CrossPromotionAppOpen, ShowsOnEveryReturnOnceAllThreePicturesAreIn) {
    appOpen->SetAppOpenData();
    Frames(2);
    EXPECT_TRUE(appOpen->IsAllDataLoaded);
    EXPECT_FALSE(Shown()) << "Show_FirstAppOpen is off";
    for (int i = 0; i < 2; ++i) {
        BackAndForth();
        EXPECT_TRUE(Shown());
        EXPECT_TRUE(AdsManager::IsAdsRunning);
        EXPECT_EQ(analytics().Events().back().name, "Custom_AppOpen_Impressed");
        appOpen->CloaseAd();
        EXPECT_FALSE(AdsManager::IsAdsRunning);
    }
    // Over another full-screen ad it does not show, and its close step clears the flag.
    AdsManager::IsAdsRunning = true;
    // The flag is set with no ad of this fixture on screen, so the return meets what looks like
    // another network's ad.
    BackAndForth();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(AdsManager::IsAdsRunning);
}

// With one of the three pictures missing the ad must stay hidden even on a return, since it would
// appear with a gap. After the link is replaced and the data loaded again, the first-show switch
// brings it up as soon as the set is complete.
TEST_F(CrossPromotionAppOpen, TwoOfThreePicturesNeverShowAndTheFirstShowsAtTheThird) {
    remote->CustAppOpen__LocalGameIconLink = "http://x/bad.png";
    appOpen->SetAppOpenData();
    Frames(2);
    BackAndForth();
    EXPECT_FALSE(appOpen->IsAllDataLoaded);
    EXPECT_FALSE(Shown());

    remote->CustAppOpen__LocalGameIconLink = "http://x/c.png";
    remote->Show_FirstAppOpen = true;
    appOpen->SetAppOpenData();
    Frames(2);
    EXPECT_TRUE(Shown()) << "without any foreground change";
    // Following the link also closes the ad, so the player does not come back to it.
    appOpen->OnRedirect();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(analytics().Events().back().name, "Custom_AppOpen_Clicked");
}

// A "bundled:" address is resolved against the given folder and must stay inside it: a step up
// with "..", an absolute path and an empty rest all give no address. Web addresses pass unchanged,
// with the scheme accepted in capitals too, and other schemes or plain paths are refused.
TEST(BundledPictures, AddressesBelowTheDefaultDocumentsOnly) {
    const std::filesystem::path dir = "/opt/wl/config";
    EXPECT_EQ(ResolvePictureAddress("bundled:crosspromo/a.png", dir), "file:///opt/wl/config/crosspromo/a.png");
    EXPECT_EQ(ResolvePictureAddress("https://x/a.png", dir), "https://x/a.png");
    EXPECT_EQ(ResolvePictureAddress("bundled:../secret.png", dir), std::nullopt);
    EXPECT_EQ(ResolvePictureAddress("bundled:/etc/passwd", dir), std::nullopt);
    EXPECT_EQ(ResolvePictureAddress("bundled:", dir), std::nullopt);
    // Remote values never name a picture on this disk: that is only for the game's own files.
    EXPECT_EQ(ResolvePictureAddress("HTTP://x/a.png", dir), "HTTP://x/a.png");
    EXPECT_EQ(ResolvePictureAddress("file:///any/local/picture.png", dir), std::nullopt);
    EXPECT_EQ(ResolvePictureAddress("/etc/hostname", dir), std::nullopt);
    EXPECT_EQ(ResolvePictureAddress("data:image/png;base64,AAAA", dir), std::nullopt);
}

}  // namespace
}  // namespace wl::test
