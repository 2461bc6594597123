#pragma once
#include <optional>

#include "platform/core/EngineSystem.h"

namespace wl {

class PrefsStore;

/// Hands the stored preferences to their writer at the end of every frame in which they changed,
/// and tells the player with a toast when they cannot be saved: at the first failure and again
/// every kRepeatSeconds while saving keeps failing.
class StorageSystem : public EngineSystem {
public:
    static constexpr double kRepeatSeconds = 60;

    explicit StorageSystem(PrefsStore& prefs) : prefs_(prefs) {}
    void EndOfFrame() override;

private:
    void WarnWhileSavesFail();

    PrefsStore& prefs_;
    std::optional<double> lastWarning_;  // real time of the last toast of this failing stretch
};

}  // namespace wl
