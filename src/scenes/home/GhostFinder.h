#pragma once
#include "platform/core/Engine.h"

namespace wl::home {

/// On the matchmaking screen of a ghost match: looks for a real player's ghost while the search
/// runs and, once the search stops, shows that player's name and record on the opponent's panel.
/// The ghost waits for the match in GhostStore::Found().
class GhostFinder final : public Component {
    WL_COMPONENT(GhostFinder)
public:
    void OnEnable() override;
    void Update() override;

private:
    bool shown_ = false;
};

}  // namespace wl::home
