// The script parser: any text gives commands or one "script:LINE: reason" error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/Script.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wl;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ScriptParseResult parsed = ParseScript(text);
    fuzz::Require(parsed.error.empty() || (parsed.commands.empty() && parsed.error.starts_with("script:")),
                  "a failed parse has no commands and names its line");
    fuzz::Require(parsed.error.size() < 400, "an error message stays one short line");
    return 0;
}
