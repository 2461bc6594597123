#pragma once
#include <vector>

#include "platform/input/Input.h"
#include "platform/replay/ReplayData.h"

namespace wl {

/// The input system's queued events as a replay stores them, and back.
std::vector<ReplayInputEvent> ToReplayEvents(const std::vector<InputSystem::Event>& events);
std::vector<InputSystem::Event> FromReplayEvents(const std::vector<ReplayInputEvent>& events);

/// The digest a replay checks at its checkpoints and at its end: the scene dump's bytes, and at
/// the end the stored preferences' bytes after them.
uint64_t SceneDigest(const Engine& engine);
uint64_t EndDigest(const Engine& engine, const std::string& prefsJson);

}  // namespace wl
