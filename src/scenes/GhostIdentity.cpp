#include "scenes/GhostIdentity.h"

#include "platform/core/Engine.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/services/pictures/CountryFlags.h"
#include "platform/ui/Graphic.h"

namespace wl {

std::optional<GhostIdentity>& GhostIdentity::Shown() {
    static std::optional<GhostIdentity> shown;
    return shown;
}

void ShowCountryFlag(Image* flag, int country) {
    if (!flag) return;
    flag->gameObject()->SetActive(false);
    Services* cloud = ServiceLocator::Get();
    if (country <= 0 || !cloud || !cloud->countryFlags) return;
    Ref<Image> target = flag;
    // The list loads on a worker; the widget may be gone by the time it is there.
    cloud->countryFlags->WhenLoaded([target, country](const std::vector<SpriteRef>& flags) {
        Image* image = target.get();
        if (!image || static_cast<size_t>(country) >= flags.size()) return;
        image->sprite = flags[static_cast<size_t>(country)];
        image->gameObject()->SetActive(true);
    });
}

}  // namespace wl
