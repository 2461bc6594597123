// The replay file: any content gives a replay or a short reason, never a crash or a hang; what
// is read writes back to a file that reads as the same replay.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/replay/ReplayCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wl;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Inputs rarely carry a right checksum; the same bytes resealed reach the parser behind it.
    for (const bool reseal : {false, true}) {
        std::string input = bytes;
        if (reseal) {
            uint64_t sum = Digest64(input);
            for (int i = 0; i < 8; ++i, sum >>= 8) input.push_back(static_cast<char>(sum & 0xff));
        }
        const ReplayReadResult read = DecodeReplay(input);
        if (!read.error.empty()) {
            fuzz::Require(read.error.size() < 400 && read.replay.frames.empty(), "a refused file has a short reason");
            continue;
        }
        const ReplayReadResult again = DecodeReplay(EncodeReplay(read.replay));
        fuzz::Require(again.error.empty(), "a written replay reads back");
        fuzz::Require(again.replay.start == read.replay.start && again.replay.end == read.replay.end,
                      "a written replay keeps its start and end");
        fuzz::Require(again.replay.frames == read.replay.frames, "a written replay keeps its frames");
    }
    return 0;
}
