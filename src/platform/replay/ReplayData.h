#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wl {

/// The file format's version: a reader refuses every other one.
inline constexpr int kReplayFormatVersion = 2;

/// One raw input event as the input system queued it (screen pixels of the reference canvas).
struct ReplayInputEvent {
    uint8_t kind = 0;  // the input system's event kind
    float x = 0, y = 0;
    uint8_t key = 0;
    std::string text;  // typed text
    int32_t edit = 0;  // editing key
    bool extend = false;
    bool operator==(const ReplayInputEvent&) const = default;
};

/// Everything that reached one frame from outside the game.
struct ReplayFrame {
    float deltaSeconds = 0;  // exactly what the frame was run with
    std::vector<ReplayInputEvent> events;
    bool reachable = true;               // the network as the frame saw it
    std::vector<uint64_t> answers;       // the tickets of the service answers the frame ran, in order
                                         // (0: an answer to a job without a ticket)
    std::optional<bool> foreground;      // an app focus change reported before the frame
    std::optional<uint64_t> checkpoint;  // the digest of the scene after the frame
    std::optional<uint32_t> sceneLoad;   // the build index of a scene load waiting for the frame
    bool operator==(const ReplayFrame&) const = default;
};

/// The state the run of a match started from: what the game had read and kept before its first
/// frame. The frames of the run before the match (its first scenes) come first in the replay, so
/// that everything the match finds when it is built (objects kept across scenes, answers on their
/// way) comes about again as it did.
struct ReplayStart {
    std::string gameVersion;
    uint32_t seed = 0;  // the run's seed (the random state below is where the match found it)
    int32_t fps = 60;   // 0: real-time frames (a window)
    std::string randomState;
    int64_t frameCount = 0;
    double time = 0, realtime = 0;
    float smoothDeltaTime = 0, timeScale = 1, fixedAccumulator = 0;
    std::string scene;        // the scene the run started with
    uint64_t matchFrom = 0;   // the frames of the run before the match's first one
    int64_t wallClockMs = 0;  // the date at the start (ms since 1970, UTC)
    bool guest = false;
    std::string prefsJson;     // the stored preferences, as their file holds them
    std::string globalsJson;   // the process-wide values the match reads, by name
    std::string remoteJson;    // the remote values, by key
    std::string settingsJson;  // the service settings document ("" = embedded defaults)
    bool operator==(const ReplayStart&) const = default;
};

/// How the match ended: the digest of its last scene and stored preferences, and its result.
struct ReplayEnd {
    uint64_t digest = 0;
    std::string result;
    bool operator==(const ReplayEnd&) const = default;
};

/// A whole recorded match. A match cut short (a crash) has no end.
struct Replay {
    ReplayStart start;
    std::vector<ReplayFrame> frames;
    std::optional<ReplayEnd> end;
};

/// FNV-1a, 64 bits: the digests of replays and of the states they check.
uint64_t Digest64(const std::string& bytes, uint64_t seed = 0xcbf29ce484222325ull);

}  // namespace wl
