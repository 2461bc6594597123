/*
 * Lets a test drive code written against ZentraService without a stage, timers or a network. The
 * scripted flags choose the answers and should be set before the call they affect; the recorded
 * fields can be read right after it.
 */
#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/services/ads/ZentraService.h"

namespace wl {

/// Test double of Zentra: answers synchronously, inside the call. Placements load while `fills`;
/// a shown placement stays up until the test completes it.
class FakeZentra final : public ZentraService {
public:
    void SetMetaData(const std::string& group, const std::string& key, const std::string& value) override {
        // One string per call, in call order: group "privacy", key "consent" and value "true" give
        // "privacy.consent=true".
        metadata.push_back(group + "." + key + "=" + value);
    }
    void Initialize(const std::string& gameId, bool testMode, std::shared_ptr<ZentraListener> listener) override;
    void Load(const std::string& placementId, std::shared_ptr<ZentraListener> listener) override;
    void Show(const std::string& placementId, std::shared_ptr<ZentraListener> listener) override;
    void SetBannerPosition(ZentraBannerPosition position) override { bannerPosition = position; }
    void LoadBanner(const std::string& placementId, std::function<void()> onLoaded,
                    std::function<void(std::string)> onError) override;
    // Stays hidden unless LoadBanner succeeded earlier; a later load does not make it appear by
    // itself.
    void ShowBanner(const std::string&) override { bannerVisible = bannerLoaded; }
    bool IsBannerLoaded() const override { return bannerLoaded; }
    void HideBanner() override { bannerVisible = false; }
    int PendingRequests() const override { return 0; }

    /// Ends the placement that shows, as the player did.
    void Complete(ZentraShowCompletionState state);

    // --- scripted -------------------------------------------------------------------------
    bool initializes = true;
    bool fills = true;
    bool bannerFills = true;
    // --- recorded -------------------------------------------------------------------------
    std::vector<std::string> metadata;
    std::vector<std::string> loadsAsked;
    std::vector<std::string> showsAsked;
    // Placements ready to show; a test may also insert one directly to skip Load.
    std::set<std::string> loaded;
    std::string showing;
    int initializeCount = 0;
    ZentraBannerPosition bannerPosition = ZentraBannerPosition::TOP_CENTER;
    bool bannerLoaded = false;
    bool bannerVisible = false;

private:
    // The listener of the latest Initialize or Show, kept for Complete; Load does not change it.
    std::shared_ptr<ZentraListener> listener_;
};

}  // namespace wl
