/*
 * Counts trigger entries and recolours its object's image, if present.
 */
#include "scenes/sample/TriggerTint.h"

namespace wl {

void TriggerTint::OnTriggerEnter2D(Collider2D* /*other*/) {
    ++enterCount_;
    if (auto* image = GetComponent<Image>()) image->color = touchedColor;
}

}  // namespace wl
