// The remote configuration document: any answer gives values (each within its size limit) or an
// error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/services/remote_config/RemoteConfigValues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wl;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const RemoteConfigDocument doc = ParseRemoteConfigDocument(text);
    fuzz::Require(doc.error.empty() || doc.values.empty(), "a rejected document gives no values");
    fuzz::Require(doc.error.size() < 400, "an error message stays one short line");
    for (const auto& [key, value] : doc.values) {
        fuzz::Require(value.size() <= kRemoteConfigValueLimit, "every kept value is within the limit");
        ReadRemoteConfigBool(value);
    }
    return 0;
}
