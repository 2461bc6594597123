#pragma once
#include <memory>
#include <set>

#include "platform/services/AsyncWork.h"
#include "platform/services/ads/AdBehaviour.h"
#include "platform/services/ads/ZentraService.h"

namespace wl {

/// Zentra's test mode on the desktop: placements load by the settings after their latency and
/// show on the test ad stage; placements whose id contains "reward" play as rewarded videos
/// (closed before the countdown ends: skipped). Answers come on the main thread in a later frame.
class DesktopZentra final : public ZentraService {
public:
    DesktopZentra(const AdBehaviour& behaviour, MainThreadQueue& queue);
    ~DesktopZentra() override;

    void SetMetaData(const std::string& group, const std::string& key, const std::string& value) override;
    void Initialize(const std::string& gameId, bool testMode, std::shared_ptr<ZentraListener> listener) override;
    void Load(const std::string& placementId, std::shared_ptr<ZentraListener> listener) override;
    void Show(const std::string& placementId, std::shared_ptr<ZentraListener> listener) override;
    void SetBannerPosition(ZentraBannerPosition position) override { bannerPosition_ = position; }
    void LoadBanner(const std::string& placementId, std::function<void()> onLoaded,
                    std::function<void(std::string)> onError) override;
    void ShowBanner(const std::string& placementId) override;
    bool IsBannerLoaded() const override { return bannerLoaded_; }
    void HideBanner() override;
    int PendingRequests() const override { return answers_.Pending(); }

private:
    /// Runs `work` after the latency, on the main thread, unless the service is gone by then.
    void AfterLatency(std::function<void()> work);

    AdBehaviour behaviour_;
    FillDecider fill_;
    AsyncWork answers_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool initialized_ = false;
    std::set<std::string> loaded_;
    ZentraBannerPosition bannerPosition_ = ZentraBannerPosition::BOTTOM_CENTER;
    bool bannerLoaded_ = false;
    bool bannerPlaced_ = false;
};

}  // namespace wl
