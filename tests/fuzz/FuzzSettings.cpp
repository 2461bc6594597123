// The --config settings file: any text gives settings (every number within its range) or an error
// naming the file, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/services/ServiceSettings.h"

// The fuzzer calls this once before the first input. Messages about refused settings would
// otherwise be repeated over a great many inputs and slow the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wl::fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wl;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The name is only a label for messages, no file of that name is opened.
    const ServiceSettingsResult result = ParseServiceSettings(text, "fuzz.json");
    if (!result.error.empty()) {
        fuzz::Require(result.error.starts_with("fuzz.json: "), "the error names the file");
        return 0;
    }
    const ServiceSettings& settings = result.settings;
    // Zero is refused for a time-out, while the latencies below may be zero. A NaN would fail
    // these comparisons too, so it cannot slip through as a number.
    fuzz::Require(settings.fetchTimeoutSeconds > 0 && settings.fetchTimeoutSeconds <= 120,
                  "the fetch time-out is within its range");
    fuzz::Require(settings.databaseTimeoutSeconds > 0 && settings.databaseTimeoutSeconds <= 120,
                  "the database time-out is within its range");
    const double redirect = settings.signIn.redirectTimeoutSeconds;
    fuzz::Require(redirect > 0 && redirect <= 3600, "the sign-in redirect time-out is within its range");
    // The test answer is optional, and its status is checked only when the settings contain one.
    if (settings.signIn.testAnswer)
        fuzz::Require(settings.signIn.testAnswer->status >= 0 && settings.signIn.testAnswer->status <= 99999,
                      "a test answer's status is within its range");
    // Both ad networks are held to the same ranges, so a limit applied to just one of them would
    // be noticed.
    for (const AdBehaviour* ads : {&settings.ads.admob, &settings.ads.zentra}) {
        fuzz::Require(ads->latencySeconds >= 0 && ads->latencySeconds <= 120, "an ad latency is within its range");
        fuzz::Require(ads->rewardSeconds >= 0 && ads->rewardSeconds <= 600, "a reward time is within its range");
        fuzz::Require(ads->fillRatio >= 0 && ads->fillRatio <= 1, "a fill ratio is within its range");
    }
    fuzz::Require(settings.ads.reviewLatencySeconds >= 0 && settings.ads.reviewLatencySeconds <= 120,
                  "the review latency is within its range");
    // Settings can be in range while the kept document cannot be written, so the write is tried
    // too.
    fuzz::Require(!result.settings.raw.dump().empty(), "the kept document can be written out again");
    return 0;
}
