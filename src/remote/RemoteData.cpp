/*
 * Moves the settings between stored preferences, the fields and the remote config service, with
 * one table of member pointers driving the copies. Awake fills the fields from the cache. Start
 * then checks the dependencies, fetches and activates, and ShowData replaces the fields, hands
 * over to the ads and writes the cache back. Without a network, or when the fetch is throttled or
 * ends in an error, SetOfflineData lets the ads go ahead on the cached values. The cloud steps
 * finish in callbacks, so nothing may assume fresh values right after FetchData returns.
 */
#include "remote/RemoteData.h"

#include "ads/AdsManager.h"
#include "ads/CustomAppOpenAd.h"
#include "ads/CustomInterController.h"
#include "frontend/PushNotif.h"
#include "platform/core/Debug.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/services/UtcTimeText.h"
#include "platform/services/app/AppServicesCheck.h"
#include "platform/services/app/CrashReporting.h"
#include "platform/services/database/DatabaseRoot.h"
#include "platform/services/remote_config/RemoteConfigService.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Application.h"

namespace wl {

namespace {
// The share text that stands in until the remote settings give one; it carries the store link.
std::string ComposedShareText(const std::string& storeLink) {
    // The product name is read at call time, so the text can only be composed while the program
    // runs and cannot stand in the key table.
    return "Hey you! \r\n I just hit highscore in " + Application::productName() +
           "! ✨ Think you can beat that? 😏 I dare you to download the game and try to hit me! "
           "🕹️\r\n\r\n🔗 " +
           storeLink +
           "\r\n🎮 Let's see who's got the best skills!\r\n🏆 Let the challenge begin!\r\n\r\nWho’s ready to take me on? "
           "Tag me when you beat my score! 💪 Good luck! 🍀\r\n\r\n#gaming #games #onlinegames #videogames #mobilegames";
}

// The keys whose test-mode source differs: field key → test key.
const std::pair<const char*, const char*> kTestModeKeys[] = {
    {"AdMob_App_ID", "AdMob_Test_Android_AppID"},
    {"AdMob_AppOpenId", "AdMob_Test_Android_AppOpenID"},
    {"AdMob_BannerId", "AdMob_Test_Android_BannerID"},
    {"AdMob_InterId", "AdMob_Test_Android_InterID"},
    {"AdMob_NativeId", "AdMob_Test_Android_NativeId"},
    {"AdMob_RewardedVideo_AdId", "AdMob_Test_Android_RewardedVideoID"},
    {"AdMob_RewardedInterId", "AdMob_Test_Android_RVInterID"},
};

// Returns null for a key without a test counterpart, which ShowData takes as "read the key under
// its own name". AdMob_BannerId gives AdMob_Test_Android_BannerID, while Live_Version gives null.
// The key is a std::string so that == compares characters; with two char pointers it would compare
// addresses.
const char* TestKeyFor(const std::string& key) {
    for (const auto& [field, test] : kTestModeKeys)
        if (key == field) return test;
    return nullptr;
}

Services* CloudServices() { return ServiceLocator::Get(); }
}  // namespace

// Each row has exactly one of the two member pointers set. The loops test the flag pointer first
// and use the text pointer unchecked when it is null, so a row with neither would crash them. A
// new setting needs a field and a row here; reading, writing and fetching then follow from the
// table. The row's name is both the preference key and the remote key, so renaming it loses the
// cached value.
const std::vector<RemoteData::Key>& RemoteData::Keys() {
    static const std::vector<Key> keys = {
        {"Provider_AppOpen", &RemoteData::Provider_AppOpen, nullptr, false, ""},
        {"Provider_Banner", &RemoteData::Provider_Banner, nullptr, false, ""},
        {"Provider_InterAd", &RemoteData::Provider_InterAd, nullptr, false, ""},
        {"Provider_NativeAd", &RemoteData::Provider_NativeAd, nullptr, false, ""},
        {"Provider_RewardedAd", &RemoteData::Provider_RewardedAd, nullptr, false, ""},
        {"AdMob_App_ID", &RemoteData::AdMob_App_ID, nullptr, false, ""},
        {"AdMob_AppOpenId", &RemoteData::AdMob_AppOpenId, nullptr, false, ""},
        {"AdMob_BannerId", &RemoteData::AdMob_BannerId, nullptr, false, ""},
        {"AdMob_InterId", &RemoteData::AdMob_InterId, nullptr, false, ""},
        {"AdMob_NativeId", &RemoteData::AdMob_NativeId, nullptr, false, ""},
        {"AdMob_RewardedInterId", &RemoteData::AdMob_RewardedInterId, nullptr, false, ""},
        {"AdMob_RewardedVideo_AdId", &RemoteData::AdMob_RewardedVideo_AdId, nullptr, false, ""},
        {"Admob_RewardVideo_OR_RVInter", nullptr, &RemoteData::Admob_RewardVideo_OR_RVInter, false, nullptr},
        {"AdMob_RVs_AlterBool", nullptr, &RemoteData::AdMob_RVs_AlterBool, false, nullptr},
        {"BannerIsAt_Top", nullptr, &RemoteData::BannerIsAt_Top, false, nullptr},
        {"IsAdaptiveBanner", nullptr, &RemoteData::IsAdaptiveBanner, false, nullptr},
        {"Show_FirstAppOpen", nullptr, &RemoteData::Show_FirstAppOpen, false, nullptr},
        {"ShowNativeAdAsBanner", nullptr, &RemoteData::ShowNativeAdAsBanner, false, nullptr},
        {"Banner_IsCollapsible", nullptr, &RemoteData::Banner_IsCollapsible, false, nullptr},
        {"Zentra_Game_ID", &RemoteData::Zentra_Game_ID, nullptr, false, ""},
        {"Zentra_Banner_ID", &RemoteData::Zentra_Banner_ID, nullptr, false, ""},
        {"Zentra_Inter_ID", &RemoteData::Zentra_Inter_ID, nullptr, false, ""},
        {"Zentra_Reward_ID", &RemoteData::Zentra_Reward_ID, nullptr, false, ""},
        {"_Ask_For_Rating", nullptr, &RemoteData::_Ask_For_Rating, false, nullptr},
        {"Rate_NoThanksTxt", &RemoteData::Rate_NoThanksTxt, nullptr, false, ""},
        {"Rate_SubmitTxt", &RemoteData::Rate_SubmitTxt, nullptr, false, ""},
        {"RatePop_Description", &RemoteData::RatePop_Description, nullptr, false, ""},
        {"RatePop_Title", &RemoteData::RatePop_Title, nullptr, false, ""},
        {"Show_Rating_After", &RemoteData::Show_Rating_After, nullptr, false, "5"},
        {"ShowNativeReviewPop", nullptr, &RemoteData::ShowNativeReviewPop, false, nullptr},
        {"_Ask_For_Update", nullptr, &RemoteData::_Ask_For_Update, false, nullptr},
        {"Live_Version", &RemoteData::Live_Version, nullptr, false, ""},
        {"MyStoreLink", &RemoteData::MyStoreLink, nullptr, false, ""},
        {"Update_ButtonText", &RemoteData::Update_ButtonText, nullptr, false, ""},
        {"Update_DescriptionText", &RemoteData::Update_DescriptionText, nullptr, false, ""},
        {"Update_LaterText", &RemoteData::Update_LaterText, nullptr, false, ""},
        {"Update_TitleText", &RemoteData::Update_TitleText, nullptr, false, ""},
        {"_Can_ShowAds", nullptr, &RemoteData::_Can_ShowAds, false, nullptr},
        {"_Is_Alternate_Ads", nullptr, &RemoteData::_Is_Alternate_Ads, false, nullptr},
        {"_Is_Alternate_Interstitial_Ads", nullptr, &RemoteData::_Is_Alternate_Interstitial_Ads, false, nullptr},
        {"_Is_Alternate_Rewarded_Ads", nullptr, &RemoteData::_Is_Alternate_Rewarded_Ads, false, nullptr},
        {"_PrivacyPolicyURL", &RemoteData::_PrivacyPolicyURL, nullptr, false, ""},
        {"_TestMode", nullptr, &RemoteData::_TestMode, false, nullptr},
        {"InterIntervalTime", &RemoteData::InterIntervalTime, nullptr, false, "90"},
        {"Show_ShopButton", nullptr, &RemoteData::Show_ShopButton, true, nullptr},
        {"ShowInterAfter", &RemoteData::ShowInterAfter, nullptr, false, "2"},
        {"ShowInterOnStoreClose", nullptr, &RemoteData::ShowInterOnStoreClose, false, nullptr},
        {"IsCheat", nullptr, &RemoteData::IsCheat, false, nullptr},
        {"CustInter__BannerLink", &RemoteData::CustInter__BannerLink, nullptr, false, ""},
        {"CustInter__IconLink", &RemoteData::CustInter__IconLink, nullptr, false, ""},
        {"CustInter__RedirectionLink", &RemoteData::CustInter__RedirectionLink, nullptr, false, ""},
        {"CustInter_AppDescription", &RemoteData::CustInter_AppDescription, nullptr, false, ""},
        {"CustInter_AppTitle", &RemoteData::CustInter_AppTitle, nullptr, false, ""},
        {"CustInter_CountdownTime", &RemoteData::CustInter_CountdownTime, nullptr, false, ""},
        {"CustInter_ShowInter", nullptr, &RemoteData::CustInter_ShowInter, false, nullptr},
        {"CustInter_ShowInterAfter", &RemoteData::CustInter_ShowInterAfter, nullptr, false, ""},
        {"PanelColorCode", &RemoteData::PanelColorCode, nullptr, false, "FFFFFF"},
        {"CustAppOpen__AdAppIconLink", &RemoteData::CustAppOpen__AdAppIconLink, nullptr, false, ""},
        {"CustAppOpen__AdBannerLink", &RemoteData::CustAppOpen__AdBannerLink, nullptr, false, ""},
        {"CustAppOpen__AdDescription", &RemoteData::CustAppOpen__AdDescription, nullptr, false, ""},
        {"CustAppOpen__ADGameName", &RemoteData::CustAppOpen__ADGameName, nullptr, false, ""},
        {"CustAppOpen__LocalGameIconLink", &RemoteData::CustAppOpen__LocalGameIconLink, nullptr, false, ""},
        {"CustAppOpen__RedirectionLink", &RemoteData::CustAppOpen__RedirectionLink, nullptr, false, ""},
        {"CustAppOpen__Show", nullptr, &RemoteData::CustAppOpen__Show, false, nullptr},
        {"ShowBannerBGObj", nullptr, &RemoteData::ShowBannerBGObj, false, nullptr},
        {"BannerBack_BGColorCode", &RemoteData::BannerBack_BGColorCode, nullptr, false, "FFFFFF"},
        {"BannerBack_CrossColorCode", &RemoteData::BannerBack_CrossColorCode, nullptr, false, "000000"},
        {"BannerBack_FGColorCode", &RemoteData::BannerBack_FGColorCode, nullptr, false, "FFFFFF"},
        {"ShowLeaderBoard", nullptr, &RemoteData::ShowLeaderBoard, false, nullptr},
        {"SubmitScoreOn_AppQuit", nullptr, &RemoteData::SubmitScoreOn_AppQuit, false, nullptr},
        {"ShowLeaderBoard_LiveUsers", nullptr, &RemoteData::ShowLeaderBoard_LiveUsers, false, nullptr},
        {"ShowAbbreviate_LiveUserNumber", nullptr, &RemoteData::ShowAbbreviate_LiveUserNumber, false, nullptr},
        {"CountrySelectIsMust", nullptr, &RemoteData::CountrySelectIsMust, true, nullptr},
        {"LB_ShowSinceWithMonthName", nullptr, &RemoteData::LB_ShowSinceWithMonthName, true, nullptr},
        {"LB_ShowSince", nullptr, &RemoteData::LB_ShowSince, true, nullptr},
        {"Show_NoThanksOfInputName", nullptr, &RemoteData::Show_NoThanksOfInputName, true, nullptr},
        {"InputName_Text", &RemoteData::InputName_Text, nullptr, false,
         "Now that you're facing real players, What would you like to call yourself?"},
        {"NoThanksString_UserInput", &RemoteData::NoThanksString_UserInput, nullptr, false, "Close"},
        {"S_Leadernoard_Fetch_Count", &RemoteData::S_Leadernoard_Fetch_Count, nullptr, false, "35"},
        {"Motivate_UserAfter", &RemoteData::Motivate_UserAfter, nullptr, false, "10"},
        {"LB_Share_Title", &RemoteData::LB_Share_Title, nullptr, false, nullptr},
        {"LB_Share_Description", &RemoteData::LB_Share_Description, nullptr, false, nullptr},
        {"LB_ScoreSuffix", &RemoteData::LB_ScoreSuffix, nullptr, false, " "},
        {"Opponent_Policy", &RemoteData::Opponent_Policy, nullptr, false, "mirror"},
    };
    return keys;
}

RemoteData::RemoteData() {
    // Makes FetchData callable by its name, the way Invoke and the button bindings reach methods.
    RegisterMethod("FetchData", [this] { FetchData(); });
}

void RemoteData::Awake() {
    // Reading the cache here gives the fields their last known values before Start asks for new
    // ones, so a run without a network still has settings.
    instance = this;
    ReadCache();
}

void RemoteData::ReadCache() {
    // Keys() lists MyStoreLink before LB_Share_Description, whose default is composed from it.
    for (const Key& key : Keys()) {
        if (key.flag) {
            // Flags are stored as text, so the default is turned into text and back: with nothing
            // stored, Show_ShopButton goes from true to "true" to true. A stored "1" or "True"
            // would read as false.
            this->*key.flag = GetBoolVal(PlayerPrefs::GetString(key.name, GetStringVal(key.flagDefault)));
            continue;
        }
        // The fallback is built on each pass, even when a stored value wins, because GetString
        // takes it as an argument.
        std::string fallback;
        // A default from the table comes first, so PanelColorCode falls back to "FFFFFF". Only the
        // two text rows with nullptr get further: LB_Share_Title is matched by name, and
        // LB_Share_Description is what remains. Another text row with nullptr would therefore get
        // the share text too, unless it has a branch of its own.
        if (key.textDefault)
            fallback = key.textDefault;
        else if (std::string(key.name) == "LB_Share_Title")
            fallback = Application::productName();
        else
            fallback = ComposedShareText(MyStoreLink);
        this->*key.text = PlayerPrefs::GetString(key.name, fallback);
    }
}

// Stores the values in the form ReadCache expects, flags as "true" or "false". IsFirebaseReady and
// DBReference are not in the table, so they describe the current run only and are not carried over
// to the next.
void RemoteData::WriteCache() const {
    for (const Key& key : Keys())
        PlayerPrefs::SetString(key.name, key.flag ? GetStringVal(this->*key.flag) : this->*key.text);
}

void RemoteData::Start() { FetchData(); }

// Changes no field: it tells the ads to go ahead with what the fields already hold, through the
// same SetInfos call that ShowData makes after a successful fetch.
void RemoteData::SetOfflineData() {
    if (AdsManager::Instance) AdsManager::Instance->SetInfos();
}

void RemoteData::FetchData() {
    Services* services = CloudServices();
    // If the dependency check cannot even begin, no callback will come, so the ads are started on
    // the cached values at once.
    if (!Application::IsNetworkReachable() || !services || !services->appCheck) {
        SetOfflineData();
        return;
    }
    // The check may answer after this component has been destroyed, so the callback holds a Ref
    // and tests it instead of using a bare this. The fetch and activation callbacks do the same.
    Ref<RemoteData> self = this;
    services->appCheck->CheckAndFixDependencies([self](int status) {
        RemoteData* remote = self.get();
        if (!remote) return;
        if (status != DependencyStatus::Available) {
            Debug::LogError("Could not resolve all cloud service dependencies: " + DependencyStatusName(status));
            return;  // no remote values and no ads for the rest of this run
        }
        Services* s = CloudServices();
        // Crash reporting and the database are optional; without a database DBReference stays as
        // it was and the fetch still goes on.
        if (s->crashReporting) s->crashReporting->ReportUncaughtExceptionsAsFatal(true);
        if (s->database) remote->DBReference = s->database->RootReference().Location();
        // Set after DBReference, so code that sees the flag finds the database root already in
        // place, and before the fetch, so it does not mean that the remote values have arrived.
        remote->IsFirebaseReady = true;
        remote->FetchDataAsync();
        if (PushNotif::instance) PushNotif::instance->InitPushNotif();
    });
}

void RemoteData::FetchDataAsync() {
    Services* services = CloudServices();
    if (!services || !services->remoteConfig) return;
    Ref<RemoteData> self = this;
    services->remoteConfig->Fetch(0, [self](FetchTaskResult result) {
        if (RemoteData* remote = self.get()) remote->FetchComplete(result == FetchTaskResult::Completed);
    });
}

// The argument only decides on a log line. The branch comes from the status the service itself
// reports, so a completed task can still end under Failure.
void RemoteData::FetchComplete(bool taskCompleted) {
    if (taskCompleted) Debug::Log("Fetch completed successfully!");
    RemoteConfigService& config = *CloudServices()->remoteConfig;
    const ConfigInfo info = config.GetInfo();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success: {
            Ref<RemoteData> self = this;
            // Fetched values reach the getters only once they are activated, so ShowData has to
            // run in this callback; called right after Activate it could still read the old ones.
            config.Activate([self] {
                RemoteData* remote = self.get();
                if (!remote) return;
                remote->ShowData();
                const ConfigInfo done = CloudServices()->remoteConfig->GetInfo();
                Debug::Log("Remote data loaded and ready (last fetch time " + IsoUtcText(done.fetchTime) + ").");
            });
            return;
        }
        case LastFetchStatus::Pending:
            // The ads do not wait for the pending fetch and start on the cached values.
            SetOfflineData();
            Debug::Log("Latest Fetch call still pending.");
            return;
        case LastFetchStatus::Failure:
            // Both reasons settle on the cached values and differ only in the log, where
            // throttling also tells when it ends.
            if (info.lastFailureReason == FetchFailureReason::Throttled) {
                SetOfflineData();
                Debug::Log("Fetch throttled until " + IsoUtcText(info.throttledEndTime));
            } else if (info.lastFailureReason == FetchFailureReason::Error) {
                SetOfflineData();
                Debug::Log("Fetch failed for unknown reason");
            }
            return;
    }
}

// Overwrites the fields first, then corrects the ones that depend on others, then informs the ads,
// and stores the result last. Moving a step up would let it work with values from the previous
// run.
void RemoteData::ShowData() {
    const RemoteConfigService& config = *CloudServices()->remoteConfig;
    // Read ahead of the loop because the ad ids stand before _TestMode in the table and need to
    // know which source key to use; otherwise they would go by the cached flag.
    _TestMode = config.GetBool("_TestMode");
    for (const Key& key : Keys()) {
        if (key.flag) {
            this->*key.flag = config.GetBool(key.name);
            continue;
        }
        // Test mode changes the source, not the target: AdMob_InterId is then filled from
        // AdMob_Test_Android_InterID, so readers of the field need not know about the mode.
        const char* testKey = _TestMode ? TestKeyFor(key.name) : nullptr;
        this->*key.text = config.GetString(testKey ? testKey : key.name);
    }
    if (Opponent_Policy.empty()) Opponent_Policy = "mirror";  // a remote without the key: the classic opponent
    if (PlayerPrefs::GetInt("getset_IsInterDone") == 0 && CustomInterController::Instance)
        CustomInterController::Instance->SetInterData();
    // The game's own app-open ad is prepared only when its flag is on and no provider is named for
    // that format. The comparison is exact: "none" in lower case would count as a provider.
    if (CustAppOpen__Show && Provider_AppOpen == "None" && CustomAppOpenAd::Instance)
        CustomAppOpenAd::Instance->SetAppOpenData();
    // Collapsible banners have a test id of their own. This has to follow the loop, which has just
    // put the ordinary test banner id into the field, and come before SetInfos and WriteCache.
    if (Banner_IsCollapsible && _TestMode) AdMob_BannerId = config.GetString("AdMob_Test_Android_CollapsibleBannerID");
    if (AdsManager::Instance) {
        AdsManager::Instance->ColorBannerBG();
        AdsManager::Instance->SetInfos();
    }
    // Comes last so that the cache holds the values as resolved above. In test mode the test ids
    // are thus stored under the ordinary key names, together with the _TestMode flag that explains
    // them.
    WriteCache();
}

}  // namespace wl
