// The replay file: what is written reads back the same, a bad file is refused with its reason,
// and the shelf keeps the newest replays.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>

#include "platform/replay/ReplayCodec.h"
#include "platform/replay/ReplayShelf.h"
#include "platform/storage/ScratchDir.h"

namespace wl {
namespace {

ReplayFrame Frame(float seconds, bool reachable = true) {
    ReplayFrame f;
    f.deltaSeconds = seconds;
    f.reachable = reachable;
    return f;
}

// A small replay that gives the codec varied input: repeated, uneven and zero frame lengths, text
// beyond ASCII, and frames with and without events, answers or a checkpoint. The other tests start
// from it and change one thing.
Replay Sample() {
    Replay r;
    r.start.gameVersion = "1.2.3";
    r.start.seed = 7;
    r.start.randomState = "1 2 3";
    r.start.scene = "Main";
    r.start.prefsJson = R"({"a":1})";
    r.start.globalsJson = R"({"infoGetter.isGuest":true})";
    r.start.time = 1.5;
    r.frames = {Frame(1 / 60.f),       Frame(1 / 60.f), Frame(0.0167f), Frame(0.0171f, false),
                Frame(0.0169f, false), Frame(0.33f),    Frame(0.f)};
    r.frames[1].events = {{0, 360.5f, 640.25f, 0, "", 0, false}, {1, 360.5f, 640.25f, 0, "", 0, false}};
    r.frames[2].events = {{6, 0, 0, 0, "héllo", 0, false}, {7, 0, 0, 0, "", 3, true}, {4, 0, 0, 1, "", 0, false}};
    // Out of order and with a 0 among them, so a codec that sorted the tickets or dropped zeros
    // would be caught.
    r.frames[3].answers = {1, 3, 0, 2};
    r.frames[5].answers = {7};
    r.frames[4].foreground = false;
    r.frames[5].foreground = true;
    // All eight bytes differ, so a lost or swapped byte shows.
    r.frames[5].checkpoint = 0x0123456789abcdefull;
    r.frames[6].sceneLoad = 2;
    r.end = ReplayEnd{42, "Win"};
    return r;
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    struct Case {
        const char* name;
        Replay replay;
    };
    Replay cut = Sample();
    cut.end.reset();  // a crash leaves a match without an end
    Replay later = Sample();
    later.start.matchFrom = 4;
    for (const Case& c : {Case{"whole", Sample()}, Case{"cut short", cut}, Case{"after a run", later}}) {
        SCOPED_TRACE(c.name);
        const ReplayReadResult read = DecodeReplay(EncodeReplay(c.replay));
        ASSERT_EQ(read.error, "");
        EXPECT_EQ(read.replay.start, c.replay.start);
        EXPECT_EQ(read.replay.frames, c.replay.frames);
        EXPECT_EQ(read.replay.end, c.replay.end);
    }
}

// Bounds the file size for 14400 frames, which is four minutes at 60 a second. The start and end
// are those of Sample, so the size of a whole encoded Sample is a generous allowance for
// everything but the frames.
TEST(ReplayFile, FixedFramesTakeAByteAndWindowFramesTwo) {
    Replay fixed = Sample();
    fixed.frames.assign(14400, Frame(1 / 60.f));
    Replay window = fixed;
    for (size_t i = 0; i < window.frames.size(); ++i)
        window.frames[i].deltaSeconds = static_cast<float>((160 + (i * 7919) % 17) / 1e4);
    const size_t overhead = EncodeReplay(Sample()).size();
    EXPECT_LE(EncodeReplay(fixed).size(), overhead + 14400 + 8);
    EXPECT_LE(EncodeReplay(window).size(), overhead + 2 * 14400 + 8);
    // The two-byte form must also lose nothing: the frames come back equal, not merely close.
    EXPECT_EQ(DecodeReplay(EncodeReplay(window)).replay.frames, window.frames);
}

// Works on its own copy, so the good file can be patched again; the offset must lie inside the
// bytes.
std::string Patched(std::string bytes, size_t at, char value) {
    bytes[at] = value;
    return bytes;
}

// The checksum of everything before it, so that a test can write a file that passes it.
std::string Resealed(std::string bytes) {
    // Drops the old checksum, the last eight bytes, so the input must be at least that long. The
    // new one is written lowest byte first.
    bytes.resize(bytes.size() - 8);
    uint64_t sum = Digest64(bytes);
    for (int i = 0; i < 8; ++i, sum >>= 8) bytes.push_back(static_cast<char>(sum & 0xff));
    return bytes;
}

// Each case must fail for its own reason, which depends on the order of the decoder's checks. A
// changed byte already fails the checksum, so files meant to reach a later check are resealed.
// EncodeReplay writes out-of-range values as they are, which leaves refusing them to DecodeReplay.
TEST(ReplayFile, ABadFileIsRefusedWithItsReason) {
    const std::string good = EncodeReplay(Sample());
    Replay hostile = Sample();
    // Not a number compares false with every bound, so a plain "too small or too large" test would
    // let it through.
    hostile.frames[2].deltaSeconds = std::bit_cast<float>(0x7fc00000u);  // NaN
    Replay farAway = Sample();
    // Finite, so only a range check catches it.
    farAway.frames[1].events[0].x = 1e30f;
    Replay noFrames = Sample();
    noFrames.frames.clear();
    Replay badClock = Sample();
    badClock.start.timeScale = -1;
    Replay farTicket = Sample();
    farTicket.frames[3].answers = {ReplayLimits::kMaxTicket + 1};
    // The format version is at byte 8.
    const std::string otherVersion = Resealed(Patched(good, 8, 9));
    // The first format counted each frame's answers instead of naming them: it cannot be replayed
    // exactly, so it is refused like any other version.
    const std::string firstVersion = Resealed(Patched(good, 8, 1));
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The reason is matched as a part of the message. The huge file does not look like a replay
    // either, yet it must be refused for its size, so the size is judged first.
    const Case cases[] = {
        {"empty", "", "not a replay file"},
        {"another format", "{\"replay\": true}", "not a replay file"},
        {"truncated", good.substr(0, good.size() / 2), "checksum"},
        {"one byte edited", Patched(good, good.size() / 2, static_cast<char>(good[good.size() / 2] ^ 1)), "checksum"},
        {"another version", otherVersion, "version 9"},
        {"the first version", firstVersion, "replay format version 1 (this build reads version 2)"},
        {"a service answer's ticket out of range", Resealed(EncodeReplay(farTicket)), "service answers"},
        {"a frame length that is no number", Resealed(EncodeReplay(hostile)), "frame length"},
        {"a pointer far off the screen", Resealed(EncodeReplay(farAway)), "input event"},
        {"no frames", EncodeReplay(noFrames), "no frames"},
        {"a clock out of range", EncodeReplay(badClock), "clock"},
        {"huge", std::string(ReplayLimits::kMaxFileBytes + 1, 'W'), "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplayReadResult read = DecodeReplay(c.bytes);
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
        // A refused file leaves no half-read frames behind.
        EXPECT_TRUE(read.replay.frames.empty());
    }
}

// Of 25 stored replays the first five, 00 to 04, are dropped, and List gives the rest from oldest
// to newest. The leftover temporary file is neither listed nor counted among the twenty.
TEST(ReplayFile, TheShelfKeepsTheNewestTwentyAndIgnoresStrayTemps) {
    test::ScratchDir dir;
    std::filesystem::create_directories(ReplayShelf::Folder(dir.path()));
    test::WriteText(ReplayShelf::Folder(dir.path()) / "match-0.wlreplay.tmp", "half written");  // a kill's leftover
    std::string error;
    for (int i = 0; i < 25; ++i) {
        char name[32];
        // The padding to two digits makes the order by name the same as the order of storing.
        std::snprintf(name, sizeof name, "match-%02d.wlreplay", i);
        ASSERT_TRUE(ReplayShelf::Store(dir.path(), name, "bytes " + std::to_string(i), error)) << error;
    }
    const auto kept = ReplayShelf::List(dir.path());
    ASSERT_EQ(kept.size(), ReplayShelf::kReplaysKept);
    EXPECT_EQ(kept.front().filename(), "match-05.wlreplay");
    EXPECT_EQ(kept.back().filename(), "match-24.wlreplay");
    EXPECT_EQ(test::ReadText(kept.back()), "bytes 24");
}

TEST(ReplayFile, AStoreThatCannotWriteSaysWhyAndKeepsTheRest) {
    test::ScratchDir dir;
    std::string error;
    ASSERT_TRUE(ReplayShelf::Store(dir.path(), "match-1.wlreplay", "one", error));
    // A folder already has the temporary name, so no file can be written there and the store fails
    // whatever the user's permissions.
    std::filesystem::create_directories(ReplayShelf::Folder(dir.path()) / "match-2.wlreplay.tmp");
    EXPECT_FALSE(ReplayShelf::Store(dir.path(), "match-2.wlreplay", "two", error));
    EXPECT_FALSE(error.empty());
    // The earlier replay is still there, and the folder with the temporary name is not listed.
    EXPECT_EQ(ReplayShelf::List(dir.path()).size(), 1u);
}

}  // namespace
}  // namespace wl
