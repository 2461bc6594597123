#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace wl {

/// The remote settings of the whole process: one field per remote key, named exactly like the
/// key and cached in stored preferences under it. Filled from the cache when created, refreshed
/// by one fetch per process start, and handed to the ad orchestration once settled.
class RemoteData : public Component {
    WL_COMPONENT(RemoteData)
public:
    RemoteData();
    static inline Ref<RemoteData> instance;

    // --- remote keys, in declaration order ------------------------------------------------
    std::string Provider_AppOpen;
    std::string Provider_Banner;
    std::string Provider_InterAd;
    std::string Provider_NativeAd;
    std::string Provider_RewardedAd;
    std::string AdMob_App_ID;
    std::string AdMob_AppOpenId;
    std::string AdMob_BannerId;
    std::string AdMob_InterId;
    std::string AdMob_NativeId;
    std::string AdMob_RewardedInterId;
    std::string AdMob_RewardedVideo_AdId;
    bool Admob_RewardVideo_OR_RVInter = false;
    bool AdMob_RVs_AlterBool = false;
    bool BannerIsAt_Top = false;
    bool IsAdaptiveBanner = false;
    bool Show_FirstAppOpen = false;
    bool ShowNativeAdAsBanner = false;
    bool Banner_IsCollapsible = false;
    std::string Zentra_Game_ID;
    std::string Zentra_Banner_ID;
    std::string Zentra_Inter_ID;
    std::string Zentra_Reward_ID;
    bool _Ask_For_Rating = false;
    std::string Rate_NoThanksTxt;
    std::string Rate_SubmitTxt;
    std::string RatePop_Description;
    std::string RatePop_Title;
    std::string Show_Rating_After;
    bool ShowNativeReviewPop = false;
    bool _Ask_For_Update = false;
    std::string Live_Version;
    std::string MyStoreLink;
    std::string Update_ButtonText;
    std::string Update_DescriptionText;
    std::string Update_LaterText;
    std::string Update_TitleText;
    bool _Can_ShowAds = false;
    bool _Is_Alternate_Ads = false;
    bool _Is_Alternate_Interstitial_Ads = false;
    bool _Is_Alternate_Rewarded_Ads = false;
    std::string _PrivacyPolicyURL;
    bool _TestMode = false;
    std::string InterIntervalTime;
    bool Show_ShopButton = true;
    std::string ShowInterAfter;
    bool ShowInterOnStoreClose = false;
    bool IsCheat = false;
    std::string CustInter__BannerLink;
    std::string CustInter__IconLink;
    std::string CustInter__RedirectionLink;
    std::string CustInter_AppDescription;
    std::string CustInter_AppTitle;
    std::string CustInter_CountdownTime;
    bool CustInter_ShowInter = false;
    std::string CustInter_ShowInterAfter;
    std::string PanelColorCode;
    std::string CustAppOpen__AdAppIconLink;
    std::string CustAppOpen__AdBannerLink;
    std::string CustAppOpen__AdDescription;
    std::string CustAppOpen__ADGameName;
    std::string CustAppOpen__LocalGameIconLink;
    std::string CustAppOpen__RedirectionLink;
    bool CustAppOpen__Show = false;
    bool ShowBannerBGObj = false;
    std::string BannerBack_BGColorCode;
    std::string BannerBack_CrossColorCode;
    std::string BannerBack_FGColorCode;
    bool ShowLeaderBoard = false;
    bool SubmitScoreOn_AppQuit = false;
    bool ShowLeaderBoard_LiveUsers = false;
    bool ShowAbbreviate_LiveUserNumber = false;
    bool CountrySelectIsMust = true;
    bool LB_ShowSinceWithMonthName = true;
    bool LB_ShowSince = true;
    bool Show_NoThanksOfInputName = true;
    std::string InputName_Text;
    std::string NoThanksString_UserInput;
    std::string S_Leadernoard_Fetch_Count;
    std::string Motivate_UserAfter;
    std::string LB_Share_Title;
    std::string LB_Share_Description;
    std::string LB_ScoreSuffix;
    /// The opponent policy of the matches ("mirror", "clever" or "ghost"). Read from each fetch
    /// and not cached: an offline start plays the classic mirror.
    std::string Opponent_Policy = "mirror";
    /// The cloud services reported their dependencies available.
    bool IsFirebaseReady = false;
    /// Root of the leaderboard database, set together with IsFirebaseReady.
    std::string DBReference;

    /// The cache's boolean reading: exactly "true" is true, anything else false.
    static bool GetBoolVal(const std::string& text) { return text == "true"; }
    /// "true" or "false".
    static std::string GetStringVal(bool value) { return value ? "true" : "false"; }

    void Awake() override;
    void Start() override;

    /// One remote key: its name and either a text or a boolean field.
    struct Key {
        const char* name;
        std::string RemoteData::*text;
        bool RemoteData::*flag;
        bool flagDefault;
        const char* textDefault;  // nullptr: composed at read time (product name, share text)
    };
    /// Every remote key in declaration order.
    static const std::vector<Key>& Keys();

    /// Reads every key from stored preferences (defaults where absent).
    void ReadCache();
    /// Writes every key back to stored preferences.
    void WriteCache() const;

    void FetchData();
    void FetchDataAsync();
    void FetchComplete(bool taskCompleted);
    void ShowData();
    void SetOfflineData();
};

}  // namespace wl
