/*
 * Prompts for a review in a coroutine, so the game keeps running while the platform works. The
 * routine first requests the flow, then launches it with the info that came back, checking each
 * operation once a frame until it is done.
 */
#include "prompts/RatingManager.h"

#include "ads/AdsManager.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Application.h"
#include "remote/RemoteData.h"

namespace wl {

void RatingManager::ShowTheReview() {
    if (RemoteData::instance && RemoteData::instance->IsFirebaseReady)
        AdsManager::LogEvent(AdsManager::ProductToken(Application::productName()) + "_Review_Prompted");
    // Written before the flow starts, so it holds whatever the platform answers.
    PlayerPrefs::SetInt("StoreReviewInt", 0);
    StartCoroutine(StartTheReview());
}

Routine RatingManager::StartTheReview() {
    Services* services = ServiceLocator::Get();
    _reviewManager = services ? services->review.get() : nullptr;
    if (!_reviewManager) co_return;
    // The shared pointer keeps the operation alive across the frames this routine is suspended.
    const std::shared_ptr<ReviewOperation> request = _reviewManager->RequestReviewFlow();
    while (!request->isDone) co_await WaitFrames{1};
    if (!request->error.empty() || !request->info) co_return;  // silently: the platform said no
    const std::shared_ptr<ReviewOperation> launch = _reviewManager->LaunchReviewFlow(*request->info);
    while (!launch->isDone) co_await WaitFrames{1};
}

}  // namespace wl
