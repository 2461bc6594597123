#pragma once
#include <functional>
#include <string>

#include "platform/core/Engine.h"

namespace wl {

class Image;
class RemoteData;

/// The single entry point through which the game asks for ads. Decides from the remote settings
/// whether an ad is shown and which network is tried first, hands requests to the network
/// adapters, and keeps the caller's after-callback contract: an interstitial request always ends
/// in its after-callback; a rewarded request runs its reward step only when a reward was earned.
class AdsManager : public Component {
    WL_COMPONENT(AdsManager)
public:
    using InterAfter_Method = std::function<void()>;
    using RewardAfter_Method = std::function<void()>;

    AdsManager();

    // Fields, in declaration order.
    std::string NativeAdTxtFont = "DejaVuSans";
    Color NativeAdBorderColor{0.2f, 0.2f, 0.2f, 1};
    Ref<GameObject> BannerBgObj;
    std::string AppOpen_Provider;
    std::string Banner_Provider;
    std::string InterAd_Provider;
    std::string RewardAd_Provider;
    Ref<GameObject> RatingPop;
    Ref<GameObject> UpdatePop;
    std::string CurrentBannerIsOf;
    bool AlterSwitch = false;
    RewardAfter_Method RV_Method;
    InterAfter_Method Inter_Method;

    // The banner background object's images, set in the scene.
    Ref<Image> BnrBackBG1, BnrBackBG2, BnrBackFG1, BnrBackFG2, BnrBackCross;

    static inline Ref<AdsManager> Instance;
    /// A full-screen ad covers the game.
    static inline bool IsAdsRunning = false;
    /// Online interstitial requests while the cross-promotion interstitial is enabled.
    static inline int32_t CustInterInt = -1;
    /// Which AdMob rewarded format comes next when they alternate.
    static inline bool AdMob_RVAlter = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Requests.
    void ShowInterAd(InterAfter_Method NextCall);
    void ShowRewardAd(RewardAfter_Method CallFrom);
    void ShowBannerAd();

    // Banner control.
    void EnableBanner();
    void DisableBanner();
    void EnableBannerBG();
    void DisableBannerBG();
    /// Colours the banner background from the remote colour codes (after a successful fetch).
    void ColorBannerBG();

    /// Ends an interstitial request: clears the ads-running flag and runs the after-callback.
    void AfterInterAd();
    static void StopSound() { IsAdsRunning = true; }
    /// Clears the ads-running flag, unless a full-screen ad still covers the game (a request that
    /// ends under another ad, a network that fails over to the next one while its ad shows).
    static void StartSound() { IsAdsRunning = AdCoversGame(); }
    /// Whether a full-screen ad covers the game now, whichever network or fallback shows it.
    static bool AdCoversGame();
    /// Ends an interstitial request: clears the ads-running flag and runs `Inter_Method`.
    void EndInterRequest();
    /// Ends a rewarded request with its reward: clears the flag and runs `RV_Method`.
    void GiveReward();
    /// Logs an analytics event by name (skipped when there is no analytics service).
    static void LogEvent(const std::string& name);

    void SetInfos();
    void BtnClickSound();
    void ReviewCountDown();
    void ShowReview();
    void CheckForUpdate();
    void ShowUpdate();

    void DecideInter_Ad(const std::string& list);
    void DecideRV_Ad(const std::string& list);

    /// The product name with words containing digits and all spaces removed ("WoollyLanes").
    static std::string ProductToken(const std::string& productName);

private:
    std::string ChooseList(bool interstitial);
    /// The name popup's decline button: its label and whether it is offered.
    void SetUpNameDecline(const RemoteData& remote);
    void SetBannerBgActive(bool active);
};

/// The integer value of a remote text, or false when it is not a whole decimal number.
bool TryParseRemoteInt(const std::string& text, int& out);

}  // namespace wl
