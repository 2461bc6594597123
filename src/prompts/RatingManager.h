#pragma once
#include "platform/core/Engine.h"

namespace wl {

/// The store-rating prompts. The desktop has no platform in-app review, so asking for it only
/// notes that it is not available.
class RatingManager : public Component {
    WL_COMPONENT(RatingManager)
public:
    virtual void ShowTheReview();
};

}  // namespace wl
