#pragma once
#include <vector>

#include "platform/core/Engine.h"

namespace wl {

class Text;

/// The game's own star-rating popup: every rating and the submit button lead to the store page
/// and end the prompts for good; "later" postpones them.
class StoreRating : public Component {
    WL_COMPONENT(StoreRating)
public:
    static inline Ref<StoreRating> Instance;
    Ref<Text> PopTitleTxt, PopDescriptionTxt, SubmitTxt, NoThanksTxt;
    /// Star objects in order; child 1 of each is its filled image.
    std::vector<Ref<GameObject>> AllStars;

    static constexpr float kRedirectSeconds = 0.75f;
    static constexpr float kCloseSeconds = 0.85f;

    StoreRating();
    void Awake() override { Instance = this; }
    void Start() override;

    void TapOnStar(int StInt);
    void RedirectAfterStarTap();
    void SubmitReview();
    void RemindLater();
    void SetDisableHere();

private:
    void FillStars(int count);
    void GoToStore();
    void PlayClose();
};

}  // namespace wl
