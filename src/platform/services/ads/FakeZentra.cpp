/*
 * Carries out the scripted answers: each request is recorded first, then the listener is called
 * before the function returns. A placement moves from loaded to showing in Show and leaves it in
 * Complete, which the test calls in the player's place.
 */
#include "platform/services/ads/FakeZentra.h"

#include <utility>

namespace wl {

void FakeZentra::Initialize(const std::string&, bool, std::shared_ptr<ZentraListener> listener) {
    ++initializeCount;
    listener_ = listener;
    if (initializes)
        listener->OnInitializationComplete();
    else
        listener->OnInitializationFailed(ZentraInitializationError::INTERNAL_ERROR, "fake failure");
}

void FakeZentra::Load(const std::string& placementId, std::shared_ptr<ZentraListener> listener) {
    loadsAsked.push_back(placementId);
    if (fills) {
        loaded.insert(placementId);
        listener->OnAdLoaded(placementId);
    } else {
        listener->OnAdFailedToLoad(placementId, ZentraLoadError::NO_FILL, "fake no fill");
    }
}

void FakeZentra::Show(const std::string& placementId, std::shared_ptr<ZentraListener> listener) {
    showsAsked.push_back(placementId);
    listener_ = listener;
    // Erasing both tests and spends the load, so a second Show without a new Load is NOT_READY.
    if (!loaded.erase(placementId)) {
        listener->OnShowFailure(placementId, ZentraShowError::NOT_READY, "fake not ready");
        return;
    }
    showing = placementId;
    listener->OnShowStart(placementId);
}

void FakeZentra::Complete(ZentraShowCompletionState state) {
    // Swapped out before the listener is told, so a placement it shows from inside OnShowComplete
    // is not lost.
    const std::string placement = std::exchange(showing, "");
    if (listener_ && !placement.empty()) listener_->OnShowComplete(placement, state);
}

void FakeZentra::LoadBanner(const std::string&, std::function<void()> onLoaded,
                            std::function<void(std::string)> onError) {
    if (bannerFills) {
        bannerLoaded = true;
        onLoaded();
    } else {
        onError("fake no fill");
    }
}

}  // namespace wl
