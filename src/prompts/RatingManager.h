#pragma once
#include <memory>

#include "platform/core/Engine.h"
#include "platform/services/app/ReviewService.h"

namespace wl {

/// The store's in-app review: asks the platform for a review flow and launches it. The platform
/// decides whether its dialog shows and never says whether the player rated, so the prompt may
/// come again.
class RatingManager : public Component {
    WL_COMPONENT(RatingManager)
public:
    static inline Ref<RatingManager> Instance;
    /// The platform review client, made anew at each prompt.
    ReviewService* _reviewManager = nullptr;

    void Awake() override { Instance = this; }
    virtual void ShowTheReview();

private:
    Routine StartTheReview();
};

}  // namespace wl
