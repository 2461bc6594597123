// HTML colour codes from remote settings: any text parses to a colour in range or is refused,
// leaving the colour untouched.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Math.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wl;
    const std::string code(reinterpret_cast<const char*>(data), size);
    const Color untouched{0.25f, 0.5f, 0.75f, 0.125f};
    Color color = untouched;
    if (!TryParseHtmlString(code, color)) {
        fuzz::Require(color == untouched, "a refused code leaves the colour untouched");
        return 0;
    }
    for (const float channel : {color.r, color.g, color.b, color.a})
        fuzz::Require(channel >= 0 && channel <= 1, "every channel is within 0 and 1");
    return 0;
}
