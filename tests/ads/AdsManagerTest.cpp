/*
 * Checks which networks a request reaches, in what order, and whether it ends, along with the
 * prompts and settings AdsManager controls. Recording subclasses sit on the same object as
 * AdsManager; each notes its call with the rest of the provider list and then runs the real
 * adapter, which has no ad and passes the request on. No frame is run here, so a request has to
 * finish before its call returns, and delayed work can only be seen as scheduled. The recorders
 * write through the global g_calls, which is valid only between SetUp and TearDown.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProcessState.h"
#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "ads/CustomInterController.h"
#include "ads/ProviderList.h"
#include "ads/ZentraAds.h"
#include "leaderboard/DataSender.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsStore.h"
#include "platform/system/Application.h"
#include "platform/ui/Graphic.h"
#include "remote/RemoteData.h"

namespace wl {
namespace {

struct SplitCase {
    const char* list;
    bool hasFirst;
    const char* first;
    const char* rest;
};

// Splitting also removes later repeats of the first name: "AdMob,Zentra,AdMob" leaves "Zentra,",
// so one request does not come back to a network it has tried. "None" is returned like any other
// name; hasFirst is false only when the list holds no name at all.
TEST(ProviderListTest, SplitsFirstEntryAndRest) {
    const SplitCase cases[] = {
        {"AdMob,Zentra,None", true, "AdMob", "Zentra,None"},
        {"AdMob,Zentra,AdMob", true, "AdMob", "Zentra,"},
        {"Zentra,", true, "Zentra", ""},
        {"None", true, "None", ""},
        {"", false, "", ""},
        {",AdMob,None", true, "AdMob", "None"},  // an empty first entry is skipped
        {",,", false, "", ""},
    };
    for (const auto& c : cases) {
        const ProviderList split = ProviderList::Split(c.list);
        EXPECT_EQ(split.hasFirst, c.hasFirst) << c.list;
        EXPECT_EQ(split.first, c.first) << c.list;
        EXPECT_EQ(split.rest, c.rest) << c.list;
    }
}

// A digit costs the whole word, not just the digit: "Game3D" disappears entirely.
TEST(ProductTokenTest, DropsWordsWithDigitsAndSpaces) {
    const std::pair<const char*, const char*> cases[] = {
        {"Woolly Lanes", "WoollyLanes"},
        {"Sheep Fight 2 Battle", "SheepFightBattle"},
        {"  My   Game3D Pro ", "MyPro"},
        {"Lanes", "Lanes"},
    };
    for (const auto& [name, token] : cases) EXPECT_EQ(AdsManager::ProductToken(name), token) << name;
}

// Adapters that note every request they get and then behave like the stand-ins (nothing ready).
std::vector<std::string>* g_calls = nullptr;

// The base call matters as much as the note: without it the request would stop here and the next
// provider would not be reached.
class RecordingAdmob : public AdmobManager {
public:
    void ShowInterstitial(const std::string& rest) override {
        g_calls->push_back("AdMob inter [" + rest + "]");
        AdmobManager::ShowInterstitial(rest);
    }
    void ShowRewardedVideoAd(const std::string& rest) override {
        g_calls->push_back("AdMob video [" + rest + "]");
        AdmobManager::ShowRewardedVideoAd(rest);
    }
    void ShowRewardedInterstitialAd(const std::string& rest) override {
        g_calls->push_back("AdMob rvinter [" + rest + "]");
        AdmobManager::ShowRewardedInterstitialAd(rest);
    }
};

class RecordingZentra : public ZentraAds {
public:
    void ShowInterAd(const std::string& rest) override {
        g_calls->push_back("Zentra inter [" + rest + "]");
        ZentraAds::ShowInterAd(rest);
    }
    void ShowRV(const std::string& rest) override {
        g_calls->push_back("Zentra rv [" + rest + "]");
        ZentraAds::ShowRV(rest);
    }
};

// Closes itself within the call, because Inter looks at the callback only until ShowInterAd
// returns.
class RecordingCustomInter : public CustomInterController {
public:
    void ShowCustomInter() override {
        g_calls->push_back("custom inter");
        CustomInterController::ShowCustomInter();
        CloaseAd();  // the player closes it at once
    }
};

class AdsManagerTest : public ::testing::Test {
protected:
    // The call list and the preferences come first, so both are in place before any component
    // exists. The directory is emptied before the store opens its file, so an aborted earlier run
    // leaves no counters behind.
    void SetUp() override {
        g_calls = &calls;
        std::filesystem::remove_all(dir);
        store = std::make_unique<PrefsStore>(dir / "prefs.json");
        PlayerPrefs::Bind(store.get());
        test::ResetProcessWideState();
        GameObject* host = GameObject::Create("AdObj");
        remote = host->AddComponent<RemoteData>();
        ads = host->AddComponent<AdsManager>();
        host->AddComponent<RecordingAdmob>();
        host->AddComponent<RecordingZentra>();
        host->AddComponent<RecordingCustomInter>();
        remote->_Can_ShowAds = true;
    }
    // Unbinds the preferences before the store is destroyed, since PlayerPrefs holds a plain
    // pointer to it. The directory goes after the store, and g_calls is cleared because calls dies
    // with the fixture.
    void TearDown() override {
        PlayerPrefs::Bind(nullptr);
        store.reset();
        std::filesystem::remove_all(dir);
        g_calls = nullptr;
        test::ResetProcessWideState();
    }
    // One interstitial request; true when its after-callback ran.
    bool Inter() {
        // The callback writes to this local by reference, so it has to run before ShowInterAd
        // returns; one kept for later would write to a dead variable.
        bool after = false;
        ads->ShowInterAd([&] { after = true; });
        return after;
    }
    bool Reward() {
        bool granted = false;
        ads->ShowRewardAd([&] { granted = true; });
        return granted;
    }
    void Settle() { ads->SetInfos(); }

    // One folder per test process: ctest runs the tests of this program side by side.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("wl-ads-test-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<PrefsStore> store;
    std::vector<std::string> calls;
    Engine engine;
    RemoteData* remote = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(AdsManagerTest, InterstitialWalksTheListAndAlwaysEndsInItsCallback) {
    remote->Provider_InterAd = "Zentra,AdMob,None";
    Settle();
    EXPECT_TRUE(Inter());
    EXPECT_EQ(calls, (std::vector<std::string>{"Zentra inter [AdMob,None]", "AdMob inter [None]"}));
    EXPECT_FALSE(AdsManager::IsAdsRunning);

    calls.clear();
    // The first split already drops the second AdMob, so the walk is AdMob, Zentra, end, and the
    // callback runs with an empty rest.
    remote->Provider_InterAd = "AdMob,Zentra,AdMob";
    Settle();
    EXPECT_TRUE(Inter());
    EXPECT_EQ(calls, (std::vector<std::string>{"AdMob inter [Zentra,]", "Zentra inter []"}));
}

TEST_F(AdsManagerTest, RequestsThatShowNothingStillEnd) {
    const char* lists[] = {"", "None", "None,AdMob", ",", "Bogus"};
    for (const char* list : lists) {
        remote->Provider_InterAd = list;
        Settle();
        EXPECT_TRUE(Inter()) << "'" << list << "'";
    }
    remote->_Can_ShowAds = false;
    EXPECT_TRUE(Inter());
    Application::SetSimulatedOffline(true);
    remote->_Can_ShowAds = true;
    remote->CustInter_ShowInter = true;
    EXPECT_TRUE(Inter());
    EXPECT_EQ(AdsManager::CustInterInt, -1) << "offline requests do not count a cross-promotion turn";
    Application::SetSimulatedOffline(false);
}

// One turn counter serves both placements: request 1 (interstitial) starts with AdMob, 2
// (rewarded) with Zentra, 3 (interstitial) with AdMob again. With a counter per placement the
// third would start with Zentra. AdMob answers the rewarded request with the rewarded
// interstitial, as neither the video choice nor the format alternation is switched on.
TEST_F(AdsManagerTest, AlternationSharedByBothPlacements) {
    remote->_Is_Alternate_Ads = true;
    Settle();
    Inter();
    Reward();
    Inter();
    // Each request alternates which network goes first; the first one falls through to the other.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"AdMob inter [Zentra,None]", "Zentra inter [None]", "Zentra rv [AdMob,None]",
                                        "AdMob rvinter [None]", "AdMob inter [Zentra,None]", "Zentra inter [None]"}));
}

TEST_F(AdsManagerTest, CrossPromotionTakesItsTurn) {
    remote->CustInter_ShowInter = true;
    // The counter starts at -1 and goes up with each request, so the third one reaches 2 and gets
    // the cross-promotion. The list is "None", so the other requests record no call.
    remote->CustInter_ShowInterAfter = "2";
    remote->Provider_InterAd = "None";
    Settle();
    std::vector<bool> shown;
    for (int i = 0; i < 4; ++i) {
        calls.clear();
        EXPECT_TRUE(Inter());
        shown.push_back(!calls.empty() && calls.front() == "custom inter");
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false}));

    // Already shown once on this device, or a turn that is no number: the networks serve it.
    for (const char* turn : {"x", "2.5", ""}) {
        // The counter is static; putting it back lets the four requests run through the same turns
        // as above.
        AdsManager::CustInterInt = -1;
        remote->CustInter_ShowInterAfter = turn;
        for (int i = 0; i < 4; ++i) {
            calls.clear();
            EXPECT_TRUE(Inter());
            EXPECT_TRUE(calls.empty()) << turn;
        }
    }
}

TEST_F(AdsManagerTest, RewardedGrantsOnlyThroughCheatOrAnEarnedReward) {
    remote->Provider_RewardedAd = "AdMob,Zentra,None";
    Settle();
    EXPECT_FALSE(Reward()) << "the stand-in networks never earn a reward";
    EXPECT_FALSE(AdsManager::IsAdsRunning);

    // Cheat skips the networks but not the general conditions: with ads switched off or the device
    // offline, the request is refused all the same.
    remote->IsCheat = true;
    remote->Provider_RewardedAd = "";
    Settle();
    EXPECT_TRUE(Reward()) << "cheat grants at once, even with an empty list";
    remote->_Can_ShowAds = false;
    EXPECT_FALSE(Reward());
    remote->_Can_ShowAds = true;
    Application::SetSimulatedOffline(true);
    EXPECT_FALSE(Reward());
    Application::SetSimulatedOffline(false);
}

TEST_F(AdsManagerTest, AdmobRewardedFormatsAlternateStartingWithVideo) {
    remote->AdMob_RVs_AlterBool = true;
    remote->Provider_RewardedAd = "AdMob,None";
    Settle();
    for (int i = 0; i < 3; ++i) Reward();
    EXPECT_EQ(calls, (std::vector<std::string>{"AdMob video [None]", "AdMob rvinter [None]", "AdMob video [None]"}));
}

TEST_F(AdsManagerTest, RatingPromptCountsOccasions) {
    GameObject* pop = GameObject::Create("RatingPop");
    pop->SetActive(false);
    ads->RatingPop = pop;
    struct Case {
        const char* after;
        int occasions;
        bool opens;
    };
    // The prompt opens on the occasion whose number equals the setting: with "5" the fourth does
    // nothing and the fifth opens it. Zero, empty text and words switch it off, even after nine
    // occasions.
    const Case cases[] = {{"5", 4, false}, {"5", 5, true},      {"0", 9, false},
                          {"", 9, false},  {"three", 9, false}, {"1", 1, true}};
    for (const auto& c : cases) {
        pop->SetActive(false);
        PlayerPrefs::SetInt("StoreReviewInt", 0);
        remote->Show_Rating_After = c.after;
        for (int i = 0; i < c.occasions; ++i) ads->ReviewCountDown();
        EXPECT_EQ(pop->activeSelf(), c.opens) << c.after << " after " << c.occasions;
    }
    pop->SetActive(false);
    // ShowReview is called directly, past the countdown, so this stored mark is the only thing
    // that can keep the popup closed.
    PlayerPrefs::SetInt("ReviewPopInt", 1);
    ads->ShowReview();
    EXPECT_FALSE(pop->activeSelf()) << "a player who rated is not asked again";
}

TEST_F(AdsManagerTest, UpdatePromptWhenTheVersionDiffers) {
    GameObject* pop = GameObject::Create("UpdatePop");
    pop->SetActive(false);
    ads->UpdatePop = pop;
    remote->_Ask_For_Update = true;
    remote->Live_Version = Application::version();
    ads->CheckForUpdate();
    EXPECT_FALSE(pop->activeSelf());
    // An empty live version also counts as different from the running one, so the prompt opens.
    remote->Live_Version = "";
    ads->CheckForUpdate();
    EXPECT_TRUE(pop->activeSelf());
}

// Settling offline still copies the provider lists into AdsManager but leaves the update check
// unscheduled. It does not use up the step either: settling again online schedules the check.
TEST_F(AdsManagerTest, SettlingOfflineStartsNoNetworkAndSchedulesNoUpdateCheck) {
    remote->Provider_Banner = "AdMob,Zentra,None";
    Application::SetSimulatedOffline(true);
    Settle();
    EXPECT_EQ(ads->Banner_Provider, "AdMob,Zentra,None");
    EXPECT_FALSE(ads->IsInvoking("CheckForUpdate"));
    Application::SetSimulatedOffline(false);
    Settle();
    EXPECT_TRUE(ads->IsInvoking("CheckForUpdate"));
}

TEST_F(AdsManagerTest, SettlingOnlineSetsUpTheNamePopupsDeclineButton) {
    struct Case {
        bool online, offered;
        bool active;
        const char* label;
    };
    // Online, the label is written even if the button is not offered, and only the offer makes the
    // button active. Offline neither is touched, so the label keeps the "?" it was given below.
    const Case cases[] = {{true, true, true, "Later"}, {true, false, false, "Later"}, {false, true, false, "?"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.online ? "online" : "offline") + (c.offered ? ", offered" : ", not offered"));
        GameObject* button = GameObject::Create("NoThanks");
        button->SetActive(false);
        Text* label = GameObject::Create("Label", button)->AddComponent<Text>();
        label->text = "?";
        DataSender* sender = GameObject::Create("Leaderboard")->AddComponent<DataSender>();
        sender->NoThanksButtonObject = button;
        sender->InputNoThanksText = label;
        remote->NoThanksString_UserInput = "Later";
        remote->Show_NoThanksOfInputName = c.offered;
        Application::SetSimulatedOffline(!c.online);
        Settle();
        Application::SetSimulatedOffline(false);
        EXPECT_EQ(button->activeSelf(), c.active);
        EXPECT_EQ(label->text, c.label);
    }
}

}  // namespace
}  // namespace wl
