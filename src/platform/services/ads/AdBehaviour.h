#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

namespace wl {

/// How a desktop ad network behaves, so that every path of the game's ad code can be run on
/// purpose: how long loads take, which of them fill, whether shows fail to open.
struct AdBehaviour {
    enum class Fill { Always, Never, Ratio };
    double latencySeconds = 0.5;  // "latency_seconds": load and initialisation time
    Fill fill = Fill::Always;     // "fill": "always", "never" or a ratio 0 … 1
    double fillRatio = 1;
    uint32_t fillSeed = 1;     // "fill_seed": the ratio's draws repeat run after run
    bool failToOpen = false;   // "fail_to_open": loaded ads fail when shown
    bool initFails = false;    // "init_fails": the network never initialises
    double rewardSeconds = 5;  // "reward_seconds": how long a rewarded video runs
};

/// The desktop stand-ins of the ad networks and the in-app review, from the settings file:
/// "ads": {common keys, "admob": {overrides}, "zentra": {overrides}},
/// "review": {"latency_seconds", "fails"}.
struct AdSettings {
    AdBehaviour admob;
    AdBehaviour zentra;
    double reviewLatencySeconds = 0.3;
    bool reviewFails = false;
};

/// Reads "ads" and "review" from the whole settings document; returns an error text (empty when
/// both are absent or well-formed).
std::string ReadAdSettings(const nlohmann::json& doc, AdSettings& out);

/// Decides which loads fill, by the behaviour's rule and its own seeded draws.
class FillDecider {
public:
    explicit FillDecider(const AdBehaviour& behaviour) : behaviour_(behaviour), draws_(behaviour.fillSeed) {}
    bool NextFills();

private:
    AdBehaviour behaviour_;
    std::mt19937 draws_;
};

}  // namespace wl
