#pragma once
#include "platform/core/Engine.h"
#include "platform/services/ServiceSettings.h"

namespace wl {

/// How this process was started, as far as scenes care. The application fills it in before the
/// first scene loads; scenes read it when they build (e.g. a guest match straight from the command line).
struct LaunchOptions {
    bool guest = false;        // matches start in guest mode
    bool autoplay = false;     // a bot plays the player's side
    bool offline = false;      // the network was unreachable at start
    ServiceSettings services;  // the --config settings (defaults without one)
};

/// The launch options of this process.
inline LaunchOptions& CurrentLaunchOptions() {
    static LaunchOptions options;
    return options;
}

/// Registers every scene with its build index (index 0 is the one the game starts with).
void RegisterScenes(Engine& engine);

}  // namespace wl
