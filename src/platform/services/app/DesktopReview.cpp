/*
 * Hands out a shared ReviewOperation for each step and leaves it to a callback on the test ad
 * stage to set isDone.
 */
#include "platform/services/app/DesktopReview.h"

#include "platform/services/ads/TestAdStage.h"

namespace wl {

std::shared_ptr<ReviewOperation> DesktopReview::RequestReviewFlow() {
    auto operation = std::make_shared<ReviewOperation>();
    // The lambda holds the operation and a copy of the flag, so it needs nothing from this object
    // later.
    TestAdStage::Get().After(latencySeconds_, [operation, fails = fails_] {
        if (fails)
            operation->error = "Review is not available (review.fails)";
        else
            operation->info = std::make_shared<ReviewInfo>(ReviewInfo{"desktop-review"});
        operation->isDone = true;
    });
    return operation;
}

std::shared_ptr<ReviewOperation> DesktopReview::LaunchReviewFlow(const ReviewInfo&) {
    auto operation = std::make_shared<ReviewOperation>();
    TestAdStage::Get().ShowReview([operation] { operation->isDone = true; });
    return operation;
}

}  // namespace wl
