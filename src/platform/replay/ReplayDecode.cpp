/*
 * Reads a replay file back into a Replay, or gives the reason it is refused. DecodeReplay checks
 * size, magic and checksum before it parses anything, then the version, the start state, the
 * frames and the end, in file order. ReadFrames carries a FrameContext from frame to frame,
 * because lengths, network and tickets are stored as changes from earlier ones. ByteReader gives
 * zeros after a failed read, so the helpers can read several fields first and test failed()
 * afterwards.
 */
#include <cmath>

#include "platform/replay/ByteStream.h"
#include "platform/replay/ReplayCodec.h"
#include "platform/replay/ReplayWire.h"

namespace wl {

namespace {

using namespace replay_wire;

// Both bounds are included; NaN and infinities fail.
bool InRange(double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; }

// Why the start state cannot be used, or "".
std::string CheckStart(const ReplayStart& s) {
    if (s.fps < 0 || s.fps > 1000) return "the frame rate is out of range";
    if (s.frameCount < 0 || s.frameCount > (int64_t{1} << 40)) return "the frame count is out of range";
    if (!InRange(s.time, 0, 1e9) || !InRange(s.realtime, 0, 1e9)) return "the start time is out of range";
    if (!InRange(s.smoothDeltaTime, 0, 100) || !InRange(s.timeScale, 0, 100) || !InRange(s.fixedAccumulator, -1, 1))
        return "the clock state is out of range";
    return "";
}

// Mirrors WriteStart field by field. Values are only read here: the caller tests failed() and then
// CheckStart.
ReplayStart ReadStart(ByteReader& r) {
    ReplayStart s;
    constexpr size_t text = ReplayLimits::kMaxTextBytes;
    s.gameVersion = r.Text(256);
    s.seed = static_cast<uint32_t>(r.Fixed(4));
    const uint64_t fps = r.Varint();
    // Too large a value becomes -1, which CheckStart refuses. A plain cast would fold 2^32 + 60
    // into a believable 60.
    s.fps = fps > 1000 ? -1 : static_cast<int32_t>(fps);
    s.randomState = r.Text(64 * 1024);
    const uint64_t frames = r.Varint();
    s.frameCount = frames > (uint64_t{1} << 40) ? -1 : static_cast<int64_t>(frames);
    s.time = r.F64();
    s.realtime = r.F64();
    s.smoothDeltaTime = r.F32();
    s.timeScale = r.F32();
    s.fixedAccumulator = r.F32();
    s.scene = r.Text(256);
    s.matchFrom = r.Varint();
    s.wallClockMs = r.Signed();
    s.guest = r.U8() != 0;
    s.prefsJson = r.Text(text);
    s.globalsJson = r.Text(text);
    s.remoteJson = r.Text(text);
    s.settingsJson = r.Text(text);
    return s;
}

bool ReadEvent(ByteReader& r, ReplayInputEvent& e) {
    e.kind = r.U8();
    e.x = r.F32();
    e.y = r.F32();
    e.key = r.U8();
    e.text = r.Text(4096);
    const int64_t edit = r.Signed();
    e.extend = r.U8() != 0;
    e.edit = static_cast<int32_t>(edit);
    // The range test uses the 64-bit edit, not the narrowed e.edit, so a large value cannot wrap
    // into range.
    return !r.failed() && edit >= 0 && edit < 256 && e.kind < 16 && e.key < 16 && InRange(e.x, -1e6, 1e6) &&
           InRange(e.y, -1e6, 1e6);
}

// The reader's copy of what ReplayFrameEncoder remembers between frames; both must change in step,
// or every later difference decodes wrongly.
struct FrameContext {
    float delta = 0;
    int64_t quanta = 0;
    bool reachable = true;
    uint64_t ticket = 0;  // the last ticket read
};

// The tickets as ReplayFrameEncoder writes them: steps from the last one, 0 for none.
bool ReadTickets(ByteReader& r, uint64_t& last, std::vector<uint64_t>& tickets) {
    const uint64_t count = r.Varint();
    // Each ticket takes at least one byte, so a count above the bytes left is false and is refused
    // before resize allocates for it. Zero is refused because the writer sets kAnswers only for a
    // frame that has some.
    if (count == 0 || count > ReplayLimits::kMaxAnswersPerFrame || count > r.remaining()) return false;
    tickets.resize(count);
    for (uint64_t& ticket : tickets) {
        const uint64_t code = r.Varint();
        // The entry stays 0 from resize, and last is left alone, so the next step still counts
        // from the last real ticket.
        if (code == 0) continue;
        const uint64_t zigzag = code - 1;
        // With last at 8, code 6 gives zigzag 5, which undoes to -3, so the ticket is 5.
        ticket = last + ((zigzag >> 1) ^ (0 - (zigzag & 1)));  // wraps like the writer's step
        if (ticket == 0 || ticket > ReplayLimits::kMaxTicket) return false;
        last = ticket;
    }
    return !r.failed();
}

// One frame after its flags byte; "" or why it is unusable.
std::string ReadFrame(ByteReader& r, uint8_t flags, FrameContext& c, ReplayFrame& f) {
    // This pair of bits is what keeps kEndOfFrames apart from a real frame.
    if ((flags & kSameDelta) && (flags & kQuantizedDelta)) return "a frame has two lengths";
    const uint8_t more = (flags & kMore) ? r.U8() : 0;
    if (more & ~kSceneLoad) return "a frame's flags are unknown";
    if (flags & kSameDelta) {
        f.deltaSeconds = c.delta;
    } else if (flags & kQuantizedDelta) {
        const int64_t change = r.Signed();
        // A valid length holds 0 to 10000 quanta, so no honest change is larger. With the length
        // check below, this also keeps the running sum from overflowing.
        if (change < -10000 || change > 10000) return "a frame length is out of range";
        c.quanta += change;
        f.deltaSeconds = static_cast<float>(static_cast<double>(c.quanta) / kQuantum);
    } else {
        f.deltaSeconds = r.F32();
        c.quanta = 0;
    }
    // Covers all three ways a length is read, including a sum of changes that has left the range.
    if (!InRange(f.deltaSeconds, 0, 1)) return "a frame length is out of range";
    if (flags & kEvents) {
        const uint64_t count = r.Varint();
        if (count == 0 || count > ReplayLimits::kMaxEventsPerFrame || count > r.remaining())
            return "a frame has too many input events";
        f.events.resize(count);
        for (ReplayInputEvent& e : f.events)
            if (!ReadEvent(r, e)) return "an input event is unusable";
    }
    // The flag marks a change, not a state, so the context keeps the result for the frames that
    // follow.
    if (flags & kNetworkToggled) c.reachable = !c.reachable;
    f.reachable = c.reachable;
    if (flags & kAnswers)
        if (!ReadTickets(r, c.ticket, f.answers)) return "a frame's service answers are out of range";
    if (flags & kFocus) f.foreground = r.U8() != 0;
    if (flags & kCheckpoint) f.checkpoint = r.Fixed(8);
    if (more & kSceneLoad) {
        const uint64_t index = r.Varint();
        if (index > 1000) return "a scene load is out of range";
        f.sceneLoad = static_cast<uint32_t>(index);
    }
    c.delta = f.deltaSeconds;
    return r.failed() ? "the file ends inside a frame" : "";
}

// The frames up to the end marker; "" or why they are unusable.
std::string ReadFrames(ByteReader& r, std::vector<ReplayFrame>& frames) {
    FrameContext context;
    context.reachable = r.U8() != 0;
    for (;;) {
        const uint8_t flags = r.U8();
        // Tested before the flags are used, since a read past the end gives 0, which would look
        // like a frame with no flags.
        if (r.failed()) return "the file ends inside the frames";
        if (flags == kEndOfFrames) return "";
        if (frames.size() >= ReplayLimits::kMaxFrames) return "the replay has too many frames";
        ReplayFrame& f = frames.emplace_back();
        // The frame is already in the list, so the number in the message counts from 1.
        if (std::string error = ReadFrame(r, flags, context, f); !error.empty())
            return error + " (frame " + std::to_string(frames.size()) + ")";
    }
}

}  // namespace

ReplayReadResult DecodeReplay(std::string_view bytes) {
    ReplayReadResult out;
    // Drops whatever was decoded so far, so an error never comes with half a replay.
    const auto fail = [&out](std::string why) {
        out.error = std::move(why);
        out.replay = {};
        return out;
    };
    if (bytes.size() > ReplayLimits::kMaxFileBytes) return fail("the file is too large to be a replay");
    // The length test also keeps the subtraction for body below from wrapping.
    if (bytes.size() < kMagic.size() + kChecksumBytes || bytes.substr(0, kMagic.size()) != kMagic)
        return fail("not a replay file");
    const std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
    ByteReader checksum(bytes.substr(body.size()));
    if (checksum.Fixed(8) != Digest64(std::string(body)))
        return fail("the file is damaged or incomplete (its checksum does not match)");
    ByteReader r(body.substr(kMagic.size()));
    const uint64_t version = r.Varint();
    // Checked before the start state, whose layout belongs to this version.
    if (version != kReplayFormatVersion)
        return fail("replay format version " + std::to_string(version) + " (this build reads version " +
                    std::to_string(kReplayFormatVersion) + ")");
    out.replay.start = ReadStart(r);
    if (r.failed()) return fail("the file ends inside the start state");
    if (std::string error = CheckStart(out.replay.start); !error.empty()) return fail(error);
    if (std::string error = ReadFrames(r, out.replay.frames); !error.empty()) return fail(error);
    // matchFrom is the index of the match's first frame, so it must be below the frame count; a
    // replay without frames fails here too, even with matchFrom 0.
    if (out.replay.start.matchFrom >= out.replay.frames.size()) return fail("the match has no frames");
    if (r.U8() != 0) {
        ReplayEnd end;
        end.digest = r.Fixed(8);
        end.result = r.Text(256);
        out.replay.end = end;
    }
    if (r.failed()) return fail("the file ends inside the end state");
    if (!r.atEnd()) return fail("the file has bytes after its end");
    return out;
}

}  // namespace wl
