#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/ads/AdmobService.h"

namespace wl {

class Text;

/// Where the desktop ad networks and the in-app review show themselves, the way the networks'
/// test modes do: full-screen "Test Ad" pages with the network's name and a close button,
/// banners at the top or bottom edge, and the review card. It lives in the persistent scene
/// above the game, so its buttons take the taps (and the script's `click`), and it keeps the
/// networks' clocks: latencies and countdowns run on real (unscaled) time. Main thread only.
class TestAdStage final : public Component {
    WL_COMPONENT(TestAdStage)
public:
    /// A full-screen ad to show. `rewardSeconds` > 0 makes it a rewarded video that earns its
    /// reward when that time has run out; closing earlier earns nothing.
    struct FullScreenAd {
        std::string network;
        AdFormat format = AdFormat::Interstitial;
        double rewardSeconds = 0;
        std::function<void()> onClicked, onRewarded, onClosed;
    };
    struct BannerAd {
        std::string network;
        AdPosition position = AdPosition::Bottom;
        AdSize size;
        bool collapsible = false;  // opens expanded until the player folds it
    };

    /// The stage of the current engine, made (in the persistent scene) on first use.
    static TestAdStage& Get();

    TestAdStage();
    void Update() override;
    void OnDestroy() override;

    /// Runs `work` from the stage's per-frame step once `seconds` of real time have passed.
    void After(double seconds, std::function<void()> work);

    bool IsFullScreenUp() const { return fullScreen_.has_value(); }
    /// Covers the game with `ad`. Only one full-screen ad at a time: the caller checks first.
    void ShowFullScreen(FullScreenAd ad);

    /// Places (or replaces) the network's banner, visible.
    void ShowBanner(const BannerAd& banner);
    void SetBannerVisible(const std::string& network, bool visible);
    void RemoveBanner(const std::string& network);

    /// The review card; `onDone` runs when the player submits or declines.
    void ShowReview(std::function<void()> onDone);

private:
    struct Timer {
        double due;
        long sequence;
        std::function<void()> work;
    };
    struct ShownFullScreen {
        FullScreenAd ad;
        Ref<GameObject> root;
        Ref<Text> countdown;
        double shownAt = 0;
        bool rewarded = false;
    };
    struct ShownBanner {
        BannerAd ad;
        Ref<GameObject> root;
        bool expanded = false;
        bool visible = true;
    };

    double Now() const;
    void RunDueTimers();
    void TickCountdown();
    void RaiseCover(GameObject* root, const FullScreenAd& ad);
    void CloseFullScreen();
    void VisitAdvertiser();
    void CollapseBanner();
    void RebuildBanner(ShownBanner& banner);
    /// Canvas units, expanded or folded.
    static float BannerHeight(const ShownBanner& banner);
    void PublishBanner(const ShownBanner& banner) const;
    void RateInCard(int stars);
    void FinishReview();

    std::vector<Timer> timers_;
    long timerSequence_ = 0;
    std::optional<ShownFullScreen> fullScreen_;
    std::map<std::string, ShownBanner> banners_;
    Ref<GameObject> review_;
    std::function<void()> reviewDone_;
};

}  // namespace wl
