/*
 * Completes every operation before returning it and counts the calls, so a test can drive the
 * review flow without waiting for frames.
 */
#pragma once
#include "platform/services/app/ReviewService.h"

namespace wl {

/// Test double of the in-app review: both operations are done when they are handed out.
class FakeReview final : public ReviewService {
public:
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override {
        ++requests;
        auto operation = std::make_shared<ReviewOperation>();
        operation->isDone = true;
        // A failed request leaves info null, a successful one leaves error empty.
        if (requestFails)
            operation->error = "fake review error";
        else
            operation->info = std::make_shared<ReviewInfo>();
        return operation;
    }
    // Succeeds whatever requestFails says; that switch affects the request step alone.
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo&) override {
        ++launches;
        auto operation = std::make_shared<ReviewOperation>();
        operation->isDone = true;
        return operation;
    }
    int PendingRequests() const override { return 0; }

    bool requestFails = false;
    int requests = 0;
    int launches = 0;
};

}  // namespace wl
