// The stored-preferences file: any content gives the usable entries or a reason, never a crash;
// what is kept writes back to a file that reads as the same values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/storage/PrefsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wl;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string reason;
    const std::optional<ParsedPrefs> parsed = ParsePrefs(text, reason);
    if (!parsed) {
        fuzz::Require(!reason.empty() && reason.size() < 400, "a rejected file has a short reason");
        return 0;
    }
    const std::string written = PrefsToJson(parsed->values);
    const std::optional<ParsedPrefs> again = ParsePrefs(written, reason);
    fuzz::Require(again && again->dropped.empty(), "a written file loads whole");
    fuzz::Require(again->values == parsed->values, "a written file loads as the same values");
    return 0;
}
