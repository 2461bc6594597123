#pragma once
#include <optional>
#include <string>
#include <vector>

namespace wl {

/// Which ads are on screen right now, for the scene dump and tests: the full-screen ad that
/// covers the game (network and format) and the banners. Main thread only.
namespace AdPresence {

struct FullScreen {
    std::string network;  // "AdMob", "Zentra", "Custom"
    std::string format;   // "interstitial", "rewarded", "rewarded interstitial", "app open"
};

struct Banner {
    std::string network;
    std::string position;  // "top" or "bottom"
    int width = 0;         // density-independent pixels
    int height = 0;
    bool adaptive = false;
    bool collapsible = false;
    bool expanded = false;  // a collapsible banner before the player folds it
    bool visible = false;
};

/// The top full-screen ad of the covering layer (see Covering), whoever shows it.
std::optional<FullScreen> CurrentFullScreen();
/// Replaces the state of the network's banner; nullopt removes it.
void SetBanner(const std::string& network, std::optional<Banner> banner);
/// The banners that exist, in the order they were first placed.
std::vector<Banner> Banners();
void ResetForTests();

}  // namespace AdPresence

}  // namespace wl
