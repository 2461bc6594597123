/*
 * Translates input events to and from their replay form, and boils the game's state down to
 * digests that playback compares with the recorded ones. The checkpoint digest reads four numbers
 * from the engine, while the end digest covers the whole scene dump and the preferences text.
 */
#include "app/ReplayEvents.h"

#include <bit>

#include "app/SceneDump.h"
#include "platform/core/Engine.h"
#include "platform/ui/InputField.h"

namespace wl {

std::vector<ReplayInputEvent> ToReplayEvents(const std::vector<InputSystem::Event>& events) {
    std::vector<ReplayInputEvent> out;
    out.reserve(events.size());
    for (const InputSystem::Event& e : events)
        out.push_back({static_cast<uint8_t>(e.kind), e.pos.x, e.pos.y, static_cast<uint8_t>(e.key), e.text,
                       static_cast<int32_t>(e.edit), e.extend});
    return out;
}

// Events outside the known ranges are dropped before the casts, so the result can be shorter than
// the input; the rest keep their order.
std::vector<InputSystem::Event> FromReplayEvents(const std::vector<ReplayInputEvent>& events) {
    std::vector<InputSystem::Event> out;
    out.reserve(events.size());
    for (const ReplayInputEvent& e : events) {
        // Kinds and keys past the known ones come only from a file this build did not write.
        if (e.kind > InputSystem::Event::Edited || e.key > static_cast<uint8_t>(KeyCode::F11) ||
            e.edit > static_cast<int32_t>(EditKey::Submit))
            continue;
        out.push_back({static_cast<InputSystem::Event::Kind>(e.kind),
                       {e.x, e.y},
                       static_cast<KeyCode>(e.key),
                       e.text,
                       e.edit,
                       e.extend});
    }
    return out;
}

uint64_t CheckpointDigest(const Engine& engine) {
    // The time goes in with its exact bits, unlike the rounded time of the scene dump. Changing
    // these values or their order makes checkpoints of existing recordings disagree.
    const uint64_t values[] = {static_cast<uint64_t>(engine.frameCount()), std::bit_cast<uint64_t>(engine.time().time),
                               engine.random().draws(), engine.componentCount()};
    return Digest64(std::string(reinterpret_cast<const char*>(values), sizeof values));
}

uint64_t EndDigest(const Engine& engine, const std::string& prefsJson) {
    return EndDigest(DumpScene(engine), prefsJson);
}

uint64_t EndDigest(const nlohmann::ordered_json& sceneDump, const std::string& prefsJson) {
    // The scene's digest is passed into the preferences' digest, so one number covers both;
    // swapping the two would change it.
    return Digest64(prefsJson, Digest64(SceneDumpText(sceneDump)));
}

}  // namespace wl
