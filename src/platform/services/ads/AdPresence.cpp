/*
 * Keeps one process-wide list of banners, at most one per network name looked up, and reads the
 * full-screen ad from the engine's covers on demand instead of storing it.
 */
#include "platform/services/ads/AdPresence.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"

namespace wl::AdPresence {

namespace {
struct State {
    std::vector<Banner> banners;
};

// A function-local static exists from its first use, so the registration below can reach it during
// static initialisation.
State& Shared() {
    static State state;
    return state;
}
[[maybe_unused]] const bool kTracked = ProcessState::Track(Shared());
}  // namespace

std::optional<FullScreen> CurrentFullScreen() {
    if (!Engine::HasCurrent()) return std::nullopt;
    const Covering* ad = Engine::Current().covers().TopFullScreenAd();
    if (!ad) return std::nullopt;
    return FullScreen{ad->adNetwork, ad->adFormat};
}

void SetBanner(const std::string& network, std::optional<Banner> banner) {
    auto& banners = Shared().banners;
    // The lookup uses the `network` argument, so the banner's own network field must match it to
    // be found again. Replacing in place keeps the order.
    auto it = std::ranges::find(banners, network, &Banner::network);
    if (!banner) {
        if (it != banners.end()) banners.erase(it);
    } else if (it != banners.end()) {
        *it = std::move(*banner);
    } else {
        banners.push_back(std::move(*banner));
    }
}

std::vector<Banner> Banners() { return Shared().banners; }

void ResetForTests() { Shared() = State{}; }

}  // namespace wl::AdPresence
