#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/input/Input.h"
#include "platform/replay/ReplayData.h"

namespace wl {

/// The input system's queued events as a replay stores them, and back.
std::vector<ReplayInputEvent> ToReplayEvents(const std::vector<InputSystem::Event>& events);
std::vector<InputSystem::Event> FromReplayEvents(const std::vector<ReplayInputEvent>& events);

/// What a replay checks every few frames, cheap enough for every run to record: the clock, the
/// random numbers drawn and the live components. A match that goes another way soon draws
/// another number or makes or loses another object.
uint64_t CheckpointDigest(const Engine& engine);
/// What a replay checks at its end: the scene dump's bytes and the stored preferences' bytes.
uint64_t EndDigest(const Engine& engine, const std::string& prefsJson);
/// The same from a scene dump made earlier (DumpScene); safe on any thread.
uint64_t EndDigest(const nlohmann::ordered_json& sceneDump, const std::string& prefsJson);

}  // namespace wl
