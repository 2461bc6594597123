/*
 * Registers named getters that find their screen again at every read through its static reference.
 * Nothing is captured, so registration does not depend on a screen being loaded, and an absent
 * screen yields an empty value.
 */
#include "frontend/FrontendGlobals.h"

#include "frontend/HomeManager.h"
#include "frontend/Loader.h"
#include "frontend/prepareMAnager.h"
#include "platform/core/Globals.h"
#include "platform/ui/Graphic.h"

namespace wl {

void RegisterFrontendGlobals() {
    Globals::Register("Loader.fill", [] {
        const Loader* loader = Loader::Instance.get();
        const Image* bar = loader ? loader->fillImg.get() : nullptr;
        // A loader without its fill image also reads as empty, not as 0.
        return bar ? GlobalValue_t(bar->fillAmount) : GlobalValue_t();
    });
    Globals::Register("HomeManager.noNt", [] {
        const HomeManager* home = HomeManager::instance.get();
        return home ? GlobalValue_t(home->noNt) : GlobalValue_t();
    });
    Globals::Register("prepareMAnager.isStop", [] {
        const prepareMAnager* screen = prepareMAnager::current.get();
        return screen ? GlobalValue_t(screen->isStop) : GlobalValue_t();
    });
}

}  // namespace wl
