#pragma once
#include <memory>
#include <string>

namespace wl {

/// What a review request hands to the launch.
struct ReviewInfo {
    std::string token;
};

/// An asynchronous step of the in-app review; the caller polls it once a frame.
struct ReviewOperation {
    bool isDone = false;
    /// Empty on success.
    std::string error;
    /// Set when a request succeeded.
    std::shared_ptr<ReviewInfo> info;
};

/// The store's in-app review, as Google Play offers it. Main thread only; the operations finish
/// in a later frame. The platform decides whether a dialog shows and never tells whether the
/// player rated.
class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
    virtual int PendingRequests() const = 0;
};

}  // namespace wl
