#pragma once
#include "platform/ui/Graphic.h"

namespace wl {

/// Turns its object's image another colour when something enters its trigger area, so a glance
/// at the sample scene shows that contacts reach components.
class TriggerTint : public Component {
    WL_COMPONENT(TriggerTint)
public:
    Color touchedColor = Color::FromBytes(0x4c, 0xaf, 0x50);

    void OnTriggerEnter2D(Collider2D* other) override;
    int enterCount() const { return enterCount_; }

private:
    int enterCount_ = 0;
};

}  // namespace wl
