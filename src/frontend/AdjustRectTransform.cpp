/*
 * Lays out the children in Update every frame, deriving the panel's height and the row positions
 * from the child count, while a delayed SetWait shifts the panel by half its height.
 */
#include "frontend/AdjustRectTransform.h"

#include "platform/core/Debug.h"

namespace wl {

AdjustRectTransform::AdjustRectTransform() {
    RegisterMethod("SetWait", [this] { SetWait(); });
}

void AdjustRectTransform::SetPos() { Invoke("SetWait", 0.1f); }

void AdjustRectTransform::SetWait() {
    GameObject* panel = parentRectTransform.get();
    if (!panel) return;
    panel->rectTransform().anchoredPosition = {0, panel->rectTransform().sizeDelta.y / 2};
}

void AdjustRectTransform::Update() {
    GameObject* panel = parentRectTransform.get();
    if (!panel) {
        // Once: a missing panel is a layout fault, and a line every frame would bury the log.
        if (!warned_) Debug::LogWarning("Parent RectTransform is not assigned.");
        warned_ = true;
        return;
    }
    const int n = panel->childCount();
    if (n == 0) return;
    panel->rectTransform().sizeDelta.y = ySpacing * 0.5f + ySpacing * static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        RectTransform& row = panel->GetChild(i)->rectTransform();
        // Rows are centred on the anchor: with 3 children and ySpacing 180 the panel is 90 + 540 =
        // 630 high and the rows sit at 180, 0 and -180.
        row.anchoredPosition.y = ySpacing * static_cast<float>(n - 1) * 0.5f - ySpacing * static_cast<float>(i);
        row.sizeDelta.y = childHeight;
    }
}

}  // namespace wl
