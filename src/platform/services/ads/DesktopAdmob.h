#pragma once
#include <memory>
#include <vector>

#include "platform/services/ads/AdBehaviour.h"
#include "platform/services/ads/AdEventStrand.h"
#include "platform/services/ads/AdmobService.h"

namespace wl {

/// AdMob's test mode on the desktop: loads fill (or not) by the settings after their latency,
/// full-screen ads and banners show on the test ad stage, native ads come with a drawn icon.
/// Every answer and event arrives on the network's own thread, like the real service's.
class DesktopAdmob final : public AdmobService {
public:
    /// Events answer to `tickets`' job tickets, when given (a replay hands them out by ticket).
    explicit DesktopAdmob(const AdBehaviour& behaviour, MainThreadQueue* tickets = nullptr);
    ~DesktopAdmob() override;

    void Initialize(std::function<void()> onComplete) override;
    void SubscribeAppState(std::function<void(AppState)> listener) override;
    void Load(AdFormat format, const std::string& unitId, const AdRequest& request, LoadCallback done) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
    void LoadNativeAd(const std::string& unitId, const AdRequest& request,
                      std::function<void(std::shared_ptr<NativeAd>)> onLoaded,
                      std::function<void(AdError)> onFailed) override;
    int PendingRequests() const override { return core_->strand.Pending(); }

    /// What the desktop service keeps for the ads it made (they may outlive it).
    struct Core {
        Core(const AdBehaviour& b, MainThreadQueue* tickets) : behaviour(b), fill(b), strand(tickets) {}
        AdBehaviour behaviour;
        FillDecider fill;
        AdEventStrand strand;
        int served = 0;  // numbers the response ids
    };

private:
    /// Runs `answer` on the stage's clock after the load latency, unless the service is gone.
    void AfterLatency(std::function<void(Core&)> answer);

    std::shared_ptr<Core> core_;
    std::vector<int> appStateSubscriptions_;
};

}  // namespace wl
