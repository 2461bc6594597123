/*
 * Turns a recorded replay into one byte string. ReplayFrameEncoder::Add stores a frame as its
 * difference from the one before, carrying the last length, quantum count, network state and
 * ticket between calls, so frames must be added in playing order. EncodeReplay puts the start
 * state ahead of those bytes and the end and checksum behind them. It only reads the encoder, so a
 * recording can go on afterwards.
 */
#include "platform/replay/ReplayCodec.h"

#include <bit>
#include <cmath>

#include "platform/replay/ByteStream.h"
#include "platform/replay/ReplayWire.h"

namespace wl {

namespace {

using namespace replay_wire;

// The quantum count of `seconds`, when the quantized value gives back exactly these bits.
std::optional<int64_t> Quanta(float seconds) {
    // The negated test turns NaN away too, before llround sees it.
    if (!(seconds >= 0.f && seconds <= 1.f)) return std::nullopt;
    const int64_t k = std::llround(seconds * kQuantum);
    // 0.0166f gives 166 and survives the way back; 1/60 rounds to 167, comes back as 0.0167 and is
    // refused, so it is stored as a raw float.
    if (static_cast<float>(static_cast<double>(k) / kQuantum) != seconds) return std::nullopt;
    return k;
}

// No field carries a tag, so ReadStart has to read the same fields in the same order and widths.
void WriteStart(ByteWriter& w, const ReplayStart& s) {
    w.Text(s.gameVersion);
    w.Fixed(s.seed, 4);
    w.Varint(static_cast<uint64_t>(s.fps));
    w.Text(s.randomState);
    w.Varint(static_cast<uint64_t>(s.frameCount));
    w.F64(s.time);
    w.F64(s.realtime);
    w.F32(s.smoothDeltaTime);
    w.F32(s.timeScale);
    w.F32(s.fixedAccumulator);
    w.Text(s.scene);
    w.Varint(s.matchFrom);
    w.Signed(s.wallClockMs);
    w.U8(s.guest);
    w.Text(s.prefsJson);
    w.Text(s.globalsJson);
    w.Text(s.remoteJson);
    w.Text(s.settingsJson);
}

void WriteEvent(ByteWriter& w, const ReplayInputEvent& e) {
    w.U8(e.kind);
    w.F32(e.x);
    w.F32(e.y);
    w.U8(e.key);
    w.Text(e.text);
    w.Signed(e.edit);
    w.U8(e.extend);
}

// Tickets mostly follow one another: each is written as its step from the last one (a zigzag
// varint, plus one), so that 0 stays free for an answer without a ticket.
void WriteTickets(ByteWriter& w, const std::vector<uint64_t>& tickets, uint64_t& last) {
    w.Varint(tickets.size());
    for (uint64_t ticket : tickets) {
        if (ticket == 0) {
            w.Varint(0);
            continue;
        }
        // The unsigned difference wraps, so a ticket below the last one gives a negative step:
        // after 8, ticket 5 is step -3, zigzag 5, written as 6.
        const int64_t step = static_cast<int64_t>(ticket - last);
        w.Varint((static_cast<uint64_t>(step) << 1 ^ static_cast<uint64_t>(step >> 63)) + 1);
        last = ticket;
    }
}

}  // namespace

void ReplayFrameEncoder::Add(const ReplayFrame& f) {
    ByteWriter& w = out_;
    if (count_++ == 0) {
        reachable_ = f.reachable;
        w.U8(f.reachable);  // the network before the first frame
    }
    uint8_t flags = 0;
    const std::optional<int64_t> quanta = Quanta(f.deltaSeconds);
    // delta_ starts at -1, so a first frame of valid length never counts as a repeat and writes
    // its length out.
    if (std::bit_cast<uint32_t>(f.deltaSeconds) == std::bit_cast<uint32_t>(delta_))
        flags |= kSameDelta;
    else if (quanta)
        flags |= kQuantizedDelta;
    if (!f.events.empty()) flags |= kEvents;
    if (f.reachable != reachable_) flags |= kNetworkToggled;
    if (!f.answers.empty()) flags |= kAnswers;
    if (f.foreground) flags |= kFocus;
    if (f.checkpoint) flags |= kCheckpoint;
    if (f.sceneLoad) flags |= kMore;
    w.U8(flags);
    if (flags & kMore) w.U8(kSceneLoad);
    if (flags & kQuantizedDelta) w.Signed(*quanta - quanta_);
    if (!(flags & (kSameDelta | kQuantizedDelta))) w.F32(f.deltaSeconds);
    if (flags & kEvents) {
        w.Varint(f.events.size());
        for (const ReplayInputEvent& e : f.events) WriteEvent(w, e);
    }
    if (flags & kAnswers) WriteTickets(w, f.answers, ticket_);
    if (flags & kFocus) w.U8(*f.foreground);
    if (flags & kCheckpoint) w.Fixed(*f.checkpoint, 8);
    if (f.sceneLoad) w.Varint(*f.sceneLoad);
    // An exact repeat keeps the count; a raw length resets it to 0, as ReadFrame does, so that
    // later changes are measured from the same base.
    if (!(flags & kSameDelta)) quanta_ = quanta.value_or(0);
    delta_ = f.deltaSeconds;
    reachable_ = f.reachable;
}

std::string EncodeReplay(const ReplayStart& start, ReplayFrameEncoder& frames, const std::optional<ReplayEnd>& end) {
    ByteWriter w;
    w.bytes().append(kMagic);
    w.Varint(kReplayFormatVersion);
    WriteStart(w, start);
    if (frames.count() == 0) w.U8(1);  // no frames: the network byte still leads them
    w.bytes().append(frames.bytes());
    w.U8(kEndOfFrames);
    w.U8(end.has_value());
    if (end) {
        w.Fixed(end->digest, 8);
        w.Text(end->result);
    }
    // The digest is taken before Fixed appends, so it covers everything but itself.
    w.Fixed(Digest64(w.bytes()), kChecksumBytes);
    return std::move(w.bytes());
}

std::string EncodeReplay(const Replay& replay) {
    ReplayFrameEncoder frames;
    for (const ReplayFrame& f : replay.frames) frames.Add(f);
    return EncodeReplay(replay.start, frames, replay.end);
}

}  // namespace wl
