#pragma once
#include "platform/core/EngineSystem.h"

namespace wl {

class PrefsStore;

/// Hands the stored preferences to their writer at the end of every frame in which they changed.
class StorageSystem : public EngineSystem {
public:
    explicit StorageSystem(PrefsStore& prefs) : prefs_(prefs) {}
    void EndOfFrame() override;

private:
    PrefsStore& prefs_;
};

}  // namespace wl
