/*
 * Prepares and opens a guest match; the guest flag is set before the load because building the
 * match scene reads it.
 */
#include "scenes/GuestMatchStarter.h"

#include "frontend/infoGetter.h"
#include "scenes/MainScene.h"
#include "scenes/MatchSkins.h"

namespace wl {

GuestMatchStarter::GuestMatchStarter() {
    RegisterMethod("OnGuestMatch", [this] { OnGuestMatch(); });
}

void GuestMatchStarter::OnGuestMatch() {
    infoGetter::isGuest = true;
    PrepareMatchSkins(true);
    SceneManager::LoadScene(kMainSceneName);
}

}  // namespace wl
