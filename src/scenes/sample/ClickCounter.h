#pragma once
#include "platform/ui/Graphic.h"

namespace wl {

/// Counts the clicks of the sample scene's button and shows the count on its label.
class ClickCounter : public Component {
    WL_COMPONENT(ClickCounter)
public:
    /// The label that shows the count.
    Ref<Text> label;

    void Awake() override;
    /// The button's operation.
    void OnCountClick();
    int count() const { return count_; }

private:
    void Show();
    int count_ = 0;
};

}  // namespace wl
