/*
 * Turns the game's ad requests into calls on a provider and brings the outcome back to the game.
 * SetInfos copies the provider lists from the remote data and has to run before the show methods
 * use them. An interstitial or rewarded request stores its callback, stops the sound and gives the
 * first name of a list its turn, with the remaining names as fallback. EndInterRequest or
 * GiveReward then restores the sound and runs the callback. Banner switching and the rating and
 * update prompts are handled here too.
 */
#include "ads/AdsManager.h"

#include <cctype>
#include <charconv>

#include "ads/AdmobManager.h"
#include "ads/AdmobNativeAd.h"
#include "ads/CustomInterController.h"
#include "ads/NativeAsBanner.h"
#include "ads/ProviderList.h"
#include "ads/ZentraAds.h"
#include "battle/GlobalValue.h"
#include "battle/UIManager.h"
#include "frontend/HomeManager.h"
#include "leaderboard/DataSender.h"
#include "platform/core/Debug.h"
#include "platform/core/Saturating.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/services/app/AnalyticsService.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Application.h"
#include "platform/ui/Graphic.h"
#include "prompts/RatingManager.h"
#include "remote/RemoteData.h"

namespace wl {

namespace {
bool Online() { return Application::IsNetworkReachable(); }

}  // namespace

void AdsManager::LogEvent(const std::string& name) {
    Services* services = ServiceLocator::Get();
    if (services && services->analytics) services->analytics->LogEvent(name);
}

// Accepts the text only if the whole of it is an int: "12" gives 12, while "", "12a", " 12" and
// "+12" are refused. `out` counts only when true is returned, since "12a" still writes 12 to it.
bool TryParseRemoteInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

AdsManager::AdsManager() {
    RegisterMethod("CheckForUpdate", [this] { CheckForUpdate(); });
    RegisterMethod("BtnClickSound", [this] { BtnClickSound(); });
    RegisterMethod("ReviewCountDown", [this] { ReviewCountDown(); });
}

void AdsManager::Awake() { Instance = this; }

void AdsManager::Start() {
    Engine::Current().DontDestroyOnLoad(gameObject());
    SetBannerBgActive(false);
}

// The flag is set for as long as a full-screen ad covers the game, whoever raised it.
void AdsManager::Update() {
    // AdmobManager::ShowAppOpenAd reads this flag and stays away while it is set. This step only
    // raises it.
    if (!IsAdsRunning && AdCoversGame()) IsAdsRunning = true;
}

bool AdsManager::AdCoversGame() {
    return Engine::HasCurrent() && Engine::Current().covers().TopFullScreenAd() != nullptr;
}

void AdsManager::SetBannerBgActive(bool active) {
    if (GameObject* bg = BannerBgObj.get()) bg->SetActive(active);
}

// --- settling --------------------------------------------------------------------------------

void AdsManager::SetInfos() {
    const RemoteData* remote = RemoteData::instance.get();
    if (!remote) return;
    // Just the first name is kept for app-open ads: "AdMob,None" becomes "AdMob". Without a comma,
    // find returns npos and substr takes the whole text. The other three stay full lists for
    // ProviderList to split.
    AppOpen_Provider = remote->Provider_AppOpen.substr(0, remote->Provider_AppOpen.find(','));
    Banner_Provider = remote->Provider_Banner;
    InterAd_Provider = remote->Provider_InterAd;
    RewardAd_Provider = remote->Provider_RewardedAd;
    // Offline, the lists are stored but no network is started and no update check is planned. The
    // copies come first because ShowAppOpenAd compares AppOpen_Provider once AdMob is running.
    if (!Online()) return;
    if (AdmobManager::Instance) AdmobManager::Instance->InitializeAdMob();
    if (ZentraAds::Instance) ZentraAds::Instance->InitializeZentraAds();
    Invoke("CheckForUpdate", 6);
    SetUpNameDecline(*remote);
    SetBannerBgActive(false);
}

void AdsManager::SetUpNameDecline(const RemoteData& remote) {
    DataSender* sender = DataSender::Instance.get();
    if (!sender) return;
    if (Text* label = sender->InputNoThanksText.get()) label->text = remote.NoThanksString_UserInput;
    if (GameObject* button = sender->NoThanksButtonObject.get()) button->SetActive(remote.Show_NoThanksOfInputName);
}

// --- interstitials ---------------------------------------------------------------------------

void AdsManager::ShowInterAd(InterAfter_Method NextCall) {
    // Stored before the checks, because the exits without an ad run it through EndInterRequest,
    // and the game goes on.
    Inter_Method = std::move(NextCall);
    const RemoteData* remote = RemoteData::instance.get();
    if (!Online() || !remote) {
        EndInterRequest();
        return;
    }
    if (remote->CustInter_ShowInter) {
        // Counting from 0 with a turn of "3", requests one and two go to the networks, the third
        // is the custom ad's, and the fourth goes to the networks again. The custom ad stands
        // before the _Can_ShowAds check, so it can show even when network ads are off.
        ++CustInterInt;
        int turn = 0;
        // A turn that is not a whole number never comes: the networks serve every request.
        if (TryParseRemoteInt(remote->CustInter_ShowInterAfter, turn) && CustInterInt == turn &&
            PlayerPrefs::GetInt("getset_IsInterDone") == 0 && CustomInterController::Instance) {
            CustomInterController::Instance->ShowCustomInter();
            return;
        }
    }
    if (!remote->_Can_ShowAds) {
        EndInterRequest();
        return;
    }
    StopSound();
    DecideInter_Ad(ChooseList(true));
}

// Finishes an interstitial request, both after an ad and when none was found. Inter_Method is kept
// afterwards, so a second call for the same request would run the callback twice.
void AdsManager::EndInterRequest() {
    StartSound();
    if (Inter_Method) {
        // Copy first: the callback may load a scene or issue the next request.
        InterAfter_Method after = Inter_Method;
        after();
    }
}

void AdsManager::AfterInterAd() { EndInterRequest(); }

void AdsManager::GiveReward() {
    StartSound();
    if (RV_Method) {
        RewardAfter_Method reward = RV_Method;  // the reward step may start the next request
        reward();
    }
}

// Needs RemoteData::instance to be set; ShowInterAd and ShowRewardAd check it first. When
// alternating, the configured lists are ignored and AlterSwitch flips, shared by both kinds: if an
// interstitial gets "AdMob,Zentra,None", an alternating rewarded request after it gets
// "Zentra,AdMob,None".
std::string AdsManager::ChooseList(bool interstitial) {
    const RemoteData& remote = *RemoteData::instance;
    const bool alternate = remote._Is_Alternate_Ads ||
                           (interstitial ? remote._Is_Alternate_Interstitial_Ads : remote._Is_Alternate_Rewarded_Ads);
    if (alternate) {
        const std::string list = AlterSwitch ? "Zentra,AdMob,None" : "AdMob,Zentra,None";
        AlterSwitch = !AlterSwitch;
        return list;
    }
    return interstitial ? InterAd_Provider : RewardAd_Provider;
}

// Each step uses up one name: "Zentra,AdMob,None" calls ZentraAds with "AdMob,None". Where
// ZentraAds is absent, a "Zentra" turn goes to AdMob with the same rest. An exhausted list, "None"
// or no provider object ends the request, so the callback still runs.
void AdsManager::DecideInter_Ad(const std::string& list) {
    const ProviderList split = ProviderList::Split(list);
    if (!split.hasFirst || split.first == "None") {
        EndInterRequest();
    } else if (split.first == "Zentra" && ZentraAds::Instance) {
        ZentraAds::Instance->ShowInterAd(split.rest);
    } else if (AdmobManager::Instance) {  // "AdMob" and any other token
        AdmobManager::Instance->ShowInterstitial(split.rest);
    } else {
        EndInterRequest();
    }
}

// --- rewarded --------------------------------------------------------------------------------

void AdsManager::ShowRewardAd(RewardAfter_Method CallFrom) {
    RV_Method = std::move(CallFrom);
    const RemoteData* remote = RemoteData::instance.get();
    // Unlike an interstitial, a request that cannot be served does not run its callback, because
    // the callback grants the reward; only the sound comes back.
    if (!Online() || !remote || !remote->_Can_ShowAds) {
        StartSound();
        return;
    }
    // Grants the reward with no ad. It stands after the _Can_ShowAds check, so switching ads off
    // switches this off too.
    if (remote->IsCheat) {
        GiveReward();
        return;
    }
    StopSound();
    DecideRV_Ad(ChooseList(false));
}

void AdsManager::DecideRV_Ad(const std::string& list) {
    const RemoteData& remote = *RemoteData::instance;
    const ProviderList split = ProviderList::Split(list);
    if (!split.hasFirst || split.first == "None") {
        StartSound();
    } else if (split.first == "Zentra" && ZentraAds::Instance) {
        ZentraAds::Instance->ShowRV(split.rest);
    } else if (!AdmobManager::Instance) {
        StartSound();
    } else if (split.first == "AdMob") {
        bool video = remote.Admob_RewardVideo_OR_RVInter;
        // The alternation overrides Admob_RewardVideo_OR_RVInter. AdMob_RVAlter goes false, true,
        // false, which gives video, interstitial, video; it flips only when AdMob is reached by
        // name.
        if (remote.AdMob_RVs_AlterBool) {
            video = !AdMob_RVAlter;  // the first request of the process gets the video
            AdMob_RVAlter = !AdMob_RVAlter;
        }
        if (video)
            AdmobManager::Instance->ShowRewardedVideoAd(split.rest);
        else
            AdmobManager::Instance->ShowRewardedInterstitialAd(split.rest);
    } else {
        AdmobManager::Instance->ShowRewardedInterstitialAd(split.rest);
    }
}

// --- banner ----------------------------------------------------------------------------------

void AdsManager::ShowBannerAd() {
    const RemoteData* remote = RemoteData::instance.get();
    if (!remote || !remote->_Can_ShowAds) return;
    const ProviderList split = ProviderList::Split(Banner_Provider);
    if (!split.hasFirst) return;
    // Recorded before the "None" exit, so EnableBanner and DisableBanner then match no provider.
    CurrentBannerIsOf = split.first;
    if (split.first == "None") return;
    if (split.first == "Zentra") {
        if (ZentraAds::Instance) ZentraAds::Instance->InitBanner(split.rest);
    } else if (remote->ShowNativeAdAsBanner) {
        if (NativeAsBanner::Instance) NativeAsBanner::Instance->LoadNativeAds();
    } else if (AdmobManager::Instance) {
        AdmobManager::Instance->RequestBanner(split.rest);
    }
}

void AdsManager::EnableBanner() {
    const RemoteData* remote = RemoteData::instance.get();
    if (remote && remote->ShowNativeAdAsBanner) {
        if (AdmobNativeAd* panel = FindObjectOfType<AdmobNativeAd>()) panel->LoadNativeAds();
    } else if (CurrentBannerIsOf == "AdMob" && AdmobManager::Instance)
        AdmobManager::Instance->ShowBnr();
    else if (CurrentBannerIsOf == "Zentra" && ZentraAds::Instance)
        ZentraAds::Instance->ShowBnr();
}

void AdsManager::DisableBanner() {
    const RemoteData* remote = RemoteData::instance.get();
    if (remote && remote->ShowNativeAdAsBanner) {
        if (AdmobNativeAd* panel = FindObjectOfType<AdmobNativeAd>()) panel->HideNativeAd();
    } else {
        if (CurrentBannerIsOf == "AdMob" && AdmobManager::Instance)
            AdmobManager::Instance->HideBnr();
        else if (CurrentBannerIsOf == "Zentra" && ZentraAds::Instance && ZentraAds::Instance->IsBannerLoaded())
            ZentraAds::Instance->HideBnr();
    }
    SetBannerBgActive(false);
}

void AdsManager::EnableBannerBG() {
    const RemoteData* remote = RemoteData::instance.get();
    SetBannerBgActive(remote && remote->ShowBannerBGObj);
}

void AdsManager::DisableBannerBG() { SetBannerBgActive(false); }

void AdsManager::ColorBannerBG() {
    const RemoteData* remote = RemoteData::instance.get();
    if (!remote) return;
    // Codes arrive without the leading "#", so "FF8800" is parsed as "#FF8800". Each group is
    // painted on its own; one bad code does not stop the others.
    auto paint = [](const std::string& code, std::initializer_list<Image*> images) {
        Color color;
        if (!TryParseHtmlString("#" + code, color)) return;  // an unreadable code leaves them as they are
        for (Image* image : images)
            if (image) image->color = color;
    };
    paint(remote->BannerBack_BGColorCode, {BnrBackBG1.get(), BnrBackBG2.get()});
    paint(remote->BannerBack_FGColorCode, {BnrBackFG1.get(), BnrBackFG2.get()});
    paint(remote->BannerBack_CrossColorCode, {BnrBackCross.get()});
}

// --- prompts ---------------------------------------------------------------------------------

void AdsManager::ReviewCountDown() {
    // The count rises only online and stops at the int limit instead of wrapping. With
    // Show_Rating_After "5", a stored 4 becomes 5 and asks; later calls stay above it and ask
    // again until ShowReview finds ReviewPopInt at 1.
    if (Online()) PlayerPrefs::SetInt("StoreReviewInt", SaturatingAdd(PlayerPrefs::GetInt("StoreReviewInt"), 1));
    const RemoteData* remote = RemoteData::instance.get();
    int after = 0;
    // Not a whole number, or 0: the rating prompt never comes from counting.
    if (remote && TryParseRemoteInt(remote->Show_Rating_After, after) && after != 0 &&
        PlayerPrefs::GetInt("StoreReviewInt") >= after)
        ShowReview();
}

void AdsManager::ShowReview() {
    if (PlayerPrefs::GetInt("ReviewPopInt") == 1) return;
    const RemoteData* remote = RemoteData::instance.get();
    if (remote && remote->ShowNativeReviewPop) {
        if (RatingManager* rating = RatingManager::Instance.get()) rating->ShowTheReview();
    } else if (GameObject* pop = RatingPop.get()) {
        pop->SetActive(true);
    }
    // A star popup that has removed itself after use is not shown again in this run.
}

void AdsManager::CheckForUpdate() {
    const RemoteData* remote = RemoteData::instance.get();
    // The versions are compared as text for equality only, so any difference prompts, whichever of
    // the two is newer.
    if (remote && remote->_Ask_For_Update && Application::version() != remote->Live_Version) ShowUpdate();
}

void AdsManager::ShowUpdate() {
    if (!Online()) return;
    const RemoteData* remote = RemoteData::instance.get();
    if (remote && remote->IsFirebaseReady) LogEvent(ProductToken(Application::productName()) + "_Update_Game_Prompted");
    if (GameObject* pop = UpdatePop.get()) pop->SetActive(true);
}

// "Zentra 3D Run!" becomes "ZentraRun!": "3D" holds a digit and goes, the spaces go, and the "!"
// stays because only spaces are dropped among the non-word characters.
std::string AdsManager::ProductToken(const std::string& productName) {
    // Words (runs of letters, digits and underscores) that contain a digit go, then every space:
    // the same as removing "\b\w*\d\w*\b", trimming, folding "\s+" and removing the spaces.
    auto isWord = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    std::string token;
    for (size_t i = 0; i < productName.size();) {
        const unsigned char c = static_cast<unsigned char>(productName[i]);
        if (!isWord(c)) {
            if (!std::isspace(c)) token += static_cast<char>(c);
            ++i;
            continue;
        }
        size_t end = i;
        bool hasDigit = false;
        for (; end < productName.size() && isWord(static_cast<unsigned char>(productName[end])); ++end)
            hasDigit = hasDigit || std::isdigit(static_cast<unsigned char>(productName[end]));
        if (!hasDigit) token += productName.substr(i, end - i);
        i = end;
    }
    return token;
}

void AdsManager::BtnClickSound() {
    if (!GlobalValue::isSound) return;
    const std::string& scene = SceneManager::GetActiveScene().name;
    AudioSource* au = nullptr;
    // Only the two scenes named here have a click source; elsewhere `au` stays null and the click
    // is silent.
    if (scene == "HomeScreen" && HomeManager::instance)
        au = HomeManager::instance->au.get();
    else if (scene == "Main" && UIManager::instance)
        au = UIManager::instance->au.get();
    if (au) au->Play();
}

}  // namespace wl
