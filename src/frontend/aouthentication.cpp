/*
 * Registers both login buttons by name; each handler looks up the home screen and calls its
 * playBtnTap, or does nothing when there is none.
 */
#include "frontend/aouthentication.h"

#include "frontend/HomeManager.h"

namespace wl {

aouthentication::aouthentication() {
    RegisterMethod("btnFbLogin", [this] { btnFbLogin(); });
    RegisterMethod("btnFbLogout", [this] { btnFbLogout(); });
}

void aouthentication::btnFbLogin() {
    if (HomeManager* home = FindObjectOfType<HomeManager>()) home->playBtnTap();
}

void aouthentication::btnFbLogout() {
    if (HomeManager* home = FindObjectOfType<HomeManager>()) home->playBtnTap();
}

}  // namespace wl
