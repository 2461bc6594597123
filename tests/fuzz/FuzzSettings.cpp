// The --config settings file: any text gives settings or an error naming the file, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/services/ServiceSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wl::fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wl;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ServiceSettingsResult result = ParseServiceSettings(text, "fuzz.json");
    if (!result.error.empty()) {
        fuzz::Require(result.error.starts_with("fuzz.json: "), "the error names the file");
        return 0;
    }
    const double timeout = result.settings.fetchTimeoutSeconds;
    fuzz::Require(timeout > 0 && timeout <= 120, "the fetch time-out is within its range");
    fuzz::Require(!result.settings.raw.dump().empty(), "the kept document can be written out again");
    return 0;
}
