#pragma once
#include "platform/core/Engine.h"

namespace wl {

/// Stacks a panel's children as rows, top to bottom, and grows the panel to hold them; when
/// enabled (and on SetPos) it re-centres the panel a moment later, once its rows are in.
class AdjustRectTransform : public Component {
    WL_COMPONENT(AdjustRectTransform)
public:
    AdjustRectTransform();

    /// The panel whose children are the rows.
    Ref<GameObject> parentRectTransform;
    float childHeight = 150;
    float ySpacing = 180;

    void OnEnable() override { SetPos(); }
    void Update() override;
    /// Re-centres the panel 0.1 s from now.
    void SetPos();

private:
    void SetWait();
    bool warned_ = false;
};

}  // namespace wl
