#pragma once
#include <functional>
#include <memory>
#include <string>

namespace wl {

enum class ZentraInitializationError { UNKNOWN, INTERNAL_ERROR, INVALID_ARGUMENT, AD_BLOCKER_DETECTED };
enum class ZentraLoadError { UNKNOWN, INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL, TIMEOUT };
enum class ZentraShowError { UNKNOWN, NOT_INITIALIZED, NOT_READY, VIDEO_PLAYER_ERROR, NO_CONNECTION, ALREADY_SHOWING };
/// How a shown placement ended.
enum class ZentraShowCompletionState { SKIPPED = 0, COMPLETED = 1, UNKNOWN = 2 };
enum class ZentraBannerPosition { TOP_CENTER, BOTTOM_CENTER };

const char* ZentraErrorName(ZentraInitializationError error);
const char* ZentraErrorName(ZentraLoadError error);
const char* ZentraErrorName(ZentraShowError error);

/// What the network tells the game: initialisation, loads and shows. Zentra calls it on the
/// main thread (from the frame loop), never inside the call that started the work.
class ZentraListener {
public:
    virtual ~ZentraListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(ZentraInitializationError error, const std::string& message) = 0;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, ZentraLoadError error,
                                  const std::string& message) = 0;
    virtual void OnShowFailure(const std::string& placementId, ZentraShowError error, const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
    virtual void OnShowComplete(const std::string& placementId, ZentraShowCompletionState state) = 0;
};

/// The Zentra ad network as the game reaches it. Main thread only.
class ZentraService {
public:
    virtual ~ZentraService() = default;

    /// One entry of a metadata group, e.g. "gdpr" / "consent" = "false".
    virtual void SetMetaData(const std::string& group, const std::string& key, const std::string& value) = 0;
    virtual void Initialize(const std::string& gameId, bool testMode, std::shared_ptr<ZentraListener> listener) = 0;
    virtual void Load(const std::string& placementId, std::shared_ptr<ZentraListener> listener) = 0;
    /// No readiness check: a placement that is not loaded answers with a show failure.
    virtual void Show(const std::string& placementId, std::shared_ptr<ZentraListener> listener) = 0;

    virtual void SetBannerPosition(ZentraBannerPosition position) = 0;
    virtual void LoadBanner(const std::string& placementId, std::function<void()> onLoaded,
                            std::function<void(std::string message)> onError) = 0;
    virtual void ShowBanner(const std::string& placementId) = 0;
    virtual bool IsBannerLoaded() const = 0;
    /// Hides the banner; it stays loaded and can be shown again.
    virtual void HideBanner() = 0;
    /// Answers not yet delivered.
    virtual int PendingRequests() const = 0;
};

}  // namespace wl
