#include "platform/services/ads/AdPresence.h"

#include <algorithm>

namespace wl::AdPresence {

namespace {
struct State {
    std::optional<FullScreen> fullScreen;
    std::vector<Banner> banners;
};

State& Shared() {
    static State state;
    return state;
}
}  // namespace

void SetFullScreen(std::optional<FullScreen> ad) { Shared().fullScreen = std::move(ad); }

std::optional<FullScreen> CurrentFullScreen() { return Shared().fullScreen; }

void SetBanner(const std::string& network, std::optional<Banner> banner) {
    auto& banners = Shared().banners;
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
