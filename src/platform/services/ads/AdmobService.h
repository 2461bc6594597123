#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AppState.h"
#include "platform/core/Sprite.h"

namespace wl {

class GameObject;

/// What an ad request carries besides its unit id.
struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;  // e.g. "collapsible" = "bottom"
};

/// Why a load or a show failed.
struct AdError {
    int code = 0;
    std::string message;
};

/// A reward earned by watching a rewarded ad.
struct AdReward {
    std::string Type;
    double Amount = 0;
};

/// What an impression earned: micros of the currency.
struct AdValue {
    long long Value = 0;
    std::string CurrencyCode;
};

/// The full-screen formats.
enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen };
/// "interstitial", "rewarded", "rewarded interstitial", "app open".
const char* AdFormatName(AdFormat format);

/// A full-screen ad's events. The network calls them on a thread of its own, in order.
struct FullScreenAdHandlers {
    std::function<void(AdValue)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(AdError)> OnAdFullScreenContentFailed;
};

/// A loaded interstitial, rewarded, rewarded interstitial or app-open ad. Set the handlers on the
/// main thread before Show; every call is made on the main thread.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAdHandlers handlers;

    virtual AdFormat format() const = 0;
    /// False once shown or destroyed: each loaded ad shows once.
    virtual bool CanShowAd() const = 0;
    /// Rewarded formats call `onReward` (on the network's thread) when the reward is earned.
    virtual void Show(std::function<void(AdReward)> onReward = {}) = 0;
    virtual void Destroy() = 0;
    virtual std::string GetResponseInfo() const = 0;
    /// Rewarded formats: the default server-side verification (no custom data).
    virtual void SetDefaultServerSideVerificationOptions() {}
};

/// Where a banner sits and how big it is.
enum class AdPosition { Top, Bottom };
struct AdSize {
    int width = 320;  // density-independent pixels
    int height = 50;
    bool adaptive = false;
    static AdSize Banner() { return {320, 50, false}; }
    /// The anchored adaptive size for the current orientation at full width.
    static AdSize AnchoredAdaptiveFullWidth();
};

/// A banner view. Loaded banners show at once. Main thread only; the events come on the
/// network's thread.
class BannerView {
public:
    virtual ~BannerView() = default;
    std::function<void()> OnBannerAdLoaded;
    std::function<void(AdError)> OnBannerAdLoadFailed;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual bool IsCollapsible() const = 0;
    virtual std::string GetResponseInfo() const = 0;
};

/// A native ad: assets the game draws with its own widgets. Main thread only.
class NativeAd {
public:
    virtual ~NativeAd() = default;
    /// Null when the ad came without an icon.
    virtual SpriteRef GetIconTexture() const = 0;
    virtual std::string GetHeadlineText() const = 0;
    virtual std::string GetBodyText() const = 0;
    /// The objects that show the icon and the AdChoices mark (taps on them reach the advertiser).
    virtual bool RegisterIconImageGameObject(GameObject* object) = 0;
    virtual bool RegisterAdChoicesLogoGameObject(GameObject* object) = 0;
    virtual void Destroy() = 0;
};

/// Google's AdMob as the game reaches it. Calls are made on the main thread; every answer and
/// event arrives on the network's own thread, one after another.
class AdmobService {
public:
    virtual ~AdmobService() = default;
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

    virtual void Initialize(std::function<void()> onComplete) = 0;
    /// Background and foreground changes of the app.
    virtual void SubscribeAppState(std::function<void(AppState)> listener) = 0;
    /// Exactly one of `ad` and `error` is set in the answer.
    virtual void Load(AdFormat format, const std::string& unitId, const AdRequest& request, LoadCallback done) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;
    /// The native ad loader: one of the two callbacks answers.
    virtual void LoadNativeAd(const std::string& unitId, const AdRequest& request,
                              std::function<void(std::shared_ptr<NativeAd>)> onLoaded,
                              std::function<void(AdError)> onFailed) = 0;
    /// Events not yet delivered.
    virtual int PendingRequests() const = 0;
};

}  // namespace wl
