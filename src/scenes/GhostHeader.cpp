/*
 * Checks the header's name on each update and refreshes flag and record only when that text
 * changes. The ghost identity must therefore be set before its name appears, as a change of
 * identity alone refreshes nothing.
 */
#include "scenes/GhostHeader.h"

#include "platform/ui/Graphic.h"
#include "scenes/GhostIdentity.h"

namespace wl {

void GhostHeader::Update() {
    const std::string current = name ? name->text : std::string();
    if (current == shownFor_) return;
    shownFor_ = current;
    const auto& ghost = GhostIdentity::Shown();
    const bool isGhost = ghost && !current.empty() && ghost->name == current;
    if (record) {
        record->gameObject()->SetActive(isGhost);
        if (isGhost) record->text = std::to_string(ghost->score) + (ghost->score == 1 ? " win" : " wins");
    }
    if (flag) {
        if (isGhost)
            ShowCountryFlag(flag.get(), ghost->country);
        else
            flag->gameObject()->SetActive(false);
    }
}

}  // namespace wl
