#pragma once
#include <string>
#include <string_view>

#include "platform/replay/ByteStream.h"
#include "platform/replay/ReplayData.h"

namespace wl {

/// The limits a replay file is read with: past them a file is refused, not half read.
struct ReplayLimits {
    static constexpr size_t kMaxFileBytes = 64u << 20;
    static constexpr size_t kMaxTextBytes = 8u << 20;  // any one text of the start state
    static constexpr size_t kMaxFrames = 2'000'000;    // over nine hours at 60 frames a second
    static constexpr size_t kMaxEventsPerFrame = 4096;
    static constexpr size_t kMaxAnswersPerFrame = 1'000'000;
    static constexpr uint64_t kMaxTicket = uint64_t{1} << 40;
};

/// Frames encoded as they come, so that a long run costs a byte or two a frame in memory: a frame
/// whose length and network are those of the one before takes one byte.
class ReplayFrameEncoder {
public:
    void Add(const ReplayFrame& frame);
    size_t count() const { return count_; }
    const std::string& bytes() { return out_.bytes(); }

private:
    ByteWriter out_;
    size_t count_ = 0;
    float delta_ = -1;
    int64_t quanta_ = 0;
    bool reachable_ = true;
    uint64_t ticket_ = 0;  // the last ticket written
};

/// The file's bytes: the start state, the frames, the end and a checksum over all of it.
std::string EncodeReplay(const ReplayStart& start, ReplayFrameEncoder& frames, const std::optional<ReplayEnd>& end);
std::string EncodeReplay(const Replay& replay);

/// A replay file read back, or why it cannot be used.
struct ReplayReadResult {
    Replay replay;
    std::string error;  // empty on success
};

/// Reads a replay file's bytes. Any input gives a replay or a reason, never a crash: truncated
/// or edited files fail their checksum, other versions are named, numbers out of range refused.
ReplayReadResult DecodeReplay(std::string_view bytes);

}  // namespace wl
