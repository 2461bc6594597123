#pragma once
#include <memory>

#include "platform/services/app/ReviewService.h"

namespace wl {

/// The in-app review on the desktop: the request answers after a short latency (or fails, by the
/// settings); the launch shows the review card on the test ad stage and finishes when the player
/// submits or declines. Nothing reaches a store.
class DesktopReview final : public ReviewService {
public:
    DesktopReview(double latencySeconds, bool fails) : latencySeconds_(latencySeconds), fails_(fails) {}

    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;
    int PendingRequests() const override { return 0; }  // everything runs on the frame loop

private:
    double latencySeconds_;
    bool fails_;
};

}  // namespace wl
