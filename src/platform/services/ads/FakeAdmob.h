#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ads/AdmobService.h"

namespace wl {

/// Test double of AdMob: answers synchronously, inside the call, on the calling thread. Loads
/// fill while the format's fill is on; the test plays the shown ad's events itself.
class FakeAdmob final : public AdmobService {
public:
    /// A full-screen ad the double handed out.
    class Ad final : public FullScreenAd {
    public:
        explicit Ad(AdFormat format, bool failToOpen) : format_(format), failToOpen_(failToOpen) {}
        AdFormat format() const override { return format_; }
        bool CanShowAd() const override { return !shown_ && !destroyed_; }
        void Show(std::function<void(AdReward)> onReward) override;
        void Destroy() override { destroyed_ = true; }
        std::string GetResponseInfo() const override { return "fake response"; }
        /// The player's part while it shows.
        void EarnReward(AdReward reward = {"coins", 10});
        void Click();
        void Close();
        bool shown() const { return shown_; }
        bool destroyed() const { return destroyed_; }

    private:
        AdFormat format_;
        bool failToOpen_;
        bool shown_ = false;
        bool destroyed_ = false;
        std::function<void(AdReward)> onReward_;
    };

    /// A banner view the double handed out; loads answer by `bannerFills`.
    class Banner final : public BannerView {
    public:
        Banner(FakeAdmob& owner, std::string unitId, AdSize size, AdPosition position)
            : owner_(owner), unitId(std::move(unitId)), size(size), position(position) {}
        void LoadAd(const AdRequest& request) override;
        void Show() override { visible = true; }
        void Hide() override { visible = false; }
        void Destroy() override { destroyed = true; }
        bool IsCollapsible() const override { return request.extras.contains("collapsible"); }
        std::string GetResponseInfo() const override { return "fake banner response"; }

        FakeAdmob& owner_;
        std::string unitId;
        AdSize size;
        AdPosition position;
        AdRequest request;
        bool visible = false;
        bool destroyed = false;
    };

    struct LoadRecord {
        AdFormat format;
        std::string unitId;
        AdRequest request;
    };

    void Initialize(std::function<void()> onComplete) override;
    void SubscribeAppState(std::function<void(AppState)> listener) override { appState_ = std::move(listener); }
    void Load(AdFormat format, const std::string& unitId, const AdRequest& request, LoadCallback done) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
    void LoadNativeAd(const std::string& unitId, const AdRequest& request,
                      std::function<void(std::shared_ptr<NativeAd>)> onLoaded,
                      std::function<void(AdError)> onFailed) override;
    int PendingRequests() const override { return 0; }

    // --- what the test scripts ------------------------------------------------------------
    void SetFills(AdFormat format, bool fills) { fills_[static_cast<int>(format)] = fills; }
    bool bannerFills = true;
    bool nativeFills = true;
    bool nativeHasIcon = true;
    bool failToOpen = false;
    /// While false, Initialize keeps its completion until CompleteInitialization().
    bool initializeAtOnce = true;
    void CompleteInitialization();
    /// The app went to the background or came back.
    void SetAppState(AppState state);

    // --- what the test reads --------------------------------------------------------------
    const std::vector<LoadRecord>& loads() const { return loads_; }
    int LoadCount(AdFormat format) const;
    /// The last full-screen ad handed out of this format, or null.
    std::shared_ptr<Ad> LastAd(AdFormat format) const;
    const std::vector<std::shared_ptr<Banner>>& banners() const { return banners_; }
    int nativeLoads() const { return nativeLoads_; }
    int initializeCount() const { return initializeCount_; }

private:
    bool fills_[4] = {true, true, true, true};
    std::vector<LoadRecord> loads_;
    std::vector<std::shared_ptr<Ad>> ads_;
    std::vector<std::shared_ptr<Banner>> banners_;
    std::function<void(AppState)> appState_;
    std::function<void()> pendingInit_;
    int nativeLoads_ = 0;
    int initializeCount_ = 0;
};

}  // namespace wl
