#pragma once
#include <string>

namespace wl {

/// Where an adapter sends a request it cannot serve: the next provider of the rest of its list.
/// Shared by both network adapters, which walk lists the same way.
namespace AdFallback {
/// "AdMob" → AdMob interstitial, "Zentra" → Zentra interstitial, anything else ends the request
/// with its after-callback.
void NextInterstitial(const std::string& rest);
/// "AdMob" → the AdMob rewarded format `admobVideo` names, "Zentra" → Zentra rewarded, anything
/// else ends the request without reward.
void NextRewarded(const std::string& rest, bool admobVideo);
/// "AdMob" → AdMob banner, "Zentra" → Zentra banner, anything else: no banner.
void NextBanner(const std::string& rest);
}  // namespace AdFallback

}  // namespace wl
