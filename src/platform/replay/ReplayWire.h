#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wl::replay_wire {

// How a replay file is laid out: the magic, the format version, the start state, the initial
// network, the frames, the end marker and the end, then a checksum over everything before it.
inline constexpr std::string_view kMagic = "WLREPLAY";
inline constexpr size_t kChecksumBytes = 8;

// A frame's first byte. A window's frame lengths are whole tenths of a millisecond, so most of
// them differ from the one before by a few of those; fixed frames repeat exactly.
inline constexpr uint8_t kSameDelta = 0x01;
inline constexpr uint8_t kQuantizedDelta = 0x02;  // a zigzag varint: the change in tenths of a ms
inline constexpr uint8_t kEvents = 0x04;
inline constexpr uint8_t kNetworkToggled = 0x08;
inline constexpr uint8_t kAnswers = 0x10;
inline constexpr uint8_t kFocus = 0x20;
inline constexpr uint8_t kCheckpoint = 0x40;
inline constexpr uint8_t kMore = 0x80;         // a second flags byte follows
inline constexpr uint8_t kEndOfFrames = 0xFF;  // never a frame's: it would have two lengths
// The second flags byte.
inline constexpr uint8_t kSceneLoad = 0x01;  // a varint: the build index
inline constexpr double kQuantum = 10000.0;  // frame-length steps per second

}  // namespace wl::replay_wire
