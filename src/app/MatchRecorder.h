#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/FrameTap.h"
#include "platform/replay/ReplayCodec.h"

namespace wl {

class Game;

/// What a recording notes about the run besides its frames.
struct RecordingRun {
    uint32_t seed = 0;
    int fps = 60;              // 0: real-time frames
    std::string settingsJson;  // the service settings file's text ("" = embedded defaults)
};

/// Records every match (the "Main" scene from its build to the load of the next scene, or the
/// end of the run) into the data directory's replays/ folder. A replay holds the state the run
/// started from and every frame of the run up to the match's end, with what reached each frame
/// from outside; the match's own frames are marked and checked. The newest replays are kept; a
/// file is written on a worker when its match ends. A crash during a match writes the match so
/// far at once and names it in the crash report.
class MatchRecorder final : public FrameTap {
public:
    MatchRecorder(Game& game, std::filesystem::path dataDir, RecordingRun run);
    ~MatchRecorder() override;
    MatchRecorder(const MatchRecorder&) = delete;
    MatchRecorder& operator=(const MatchRecorder&) = delete;

    void BeforeTick(float& seconds) override;
    void AfterTick() override;
    /// Ends the match being recorded (the run ends): its end state is the last frame's.
    void Finish();
    /// The match being played, up to the last frame, ending in the state it is in now; "" when no
    /// match is being recorded. Between frames only.
    std::string MatchSoFar();
    /// The file of the last finished match (its write may still be on its way), or empty.
    const std::filesystem::path& lastFile() const { return lastFile_; }

    /// Match frames between two checkpoints (the digest of the scene after the frame).
    static constexpr size_t kCheckpointEvery = 30;
    /// A run longer than this (over two hours at 60 frames a second) records no more matches:
    /// each replay holds the run before its match.
    static constexpr size_t kMaxRunFrames = 500'000;

private:
    void SceneBuilt(int buildIndex);
    void CaptureRunStart(int buildIndex);
    void EndMatch();
    std::string MatchBytes(const std::optional<ReplayEnd>& end);
    std::string NextName();
    std::string CrashNote();

    Game& game_;
    const std::filesystem::path dataDir_;
    const RecordingRun run_;
    std::optional<ReplayStart> runStart_;
    ReplayFrameEncoder frames_;        // every frame of the run so far
    bool full_ = false;                // the run has grown too long to record
    std::optional<size_t> matchFrom_;  // the first frame of the match being recorded
    ReplayFrame staged_;               // the frame running now
    bool inTick_ = false;
    uint64_t drainsBefore_ = 0;
    std::optional<bool> focus_;  // a focus change heard since the last frame
    int focusListener_ = 0;
    int matchCount_ = 0;
    std::filesystem::path lastFile_;
};

}  // namespace wl
