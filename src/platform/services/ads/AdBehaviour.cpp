/*
 * Turns the "ads" and "review" settings into checked values and draws whether a simulated ad load
 * fills. Each reader returns an error text, empty for success, and the callers put the section's
 * name in front as the text travels up. Everything is read into a scratch copy that replaces the
 * caller's settings only when both sections are well-formed. The fill rule read here is what
 * FillDecider later applies, load by load.
 */
#include "platform/services/ads/AdBehaviour.h"

#include <array>
#include <string_view>

#include "platform/services/SettingReaders.h"

namespace wl {

namespace {

constexpr double kLongestLatency = 120;  // beyond two minutes a latency is a typo
constexpr double kLongestReward = 600;

std::string ReadSeconds(const nlohmann::json& doc, const char* key, double longest, double& out) {
    if (!doc.contains(key)) return {};
    const auto& v = doc[key];
    // The range test is written positively and then negated, so a NaN is refused as well. Both
    // ends are allowed: 0 means no wait.
    if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= longest))
        return std::string("\"") + key + "\" must be a number of seconds from 0 to " +
               std::to_string(static_cast<int>(longest));
    out = v.get<double>();
    return {};
}

std::string ReadFill(const nlohmann::json& doc, AdBehaviour& b) {
    if (!doc.contains("fill")) return {};
    const auto& v = doc["fill"];
    if (v == "always") {
        b.fill = AdBehaviour::Fill::Always;
    } else if (v == "never") {
        b.fill = AdBehaviour::Fill::Never;
    } else if (v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1) {
        // A numeric 0 or 1 stays a ratio: it gives the same answers as "never" or "always" but
        // still uses up a draw per load.
        b.fill = AdBehaviour::Fill::Ratio;
        b.fillRatio = v.get<double>();
    } else {
        return "\"fill\" must be \"always\", \"never\" or a ratio from 0 to 1";
    }
    return {};
}

std::string ReadSeed(const nlohmann::json& doc, AdBehaviour& b) {
    if (!doc.contains("fill_seed")) return {};
    const auto& v = doc["fill_seed"];
    // 2.0 is refused because it is stored as a float. An unsigned value too big for long long
    // turns negative in the conversion and fails the first bound.
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 0xFFFFFFFFLL)
        return "\"fill_seed\" must be a whole number from 0 to 4294967295";
    b.fillSeed = static_cast<uint32_t>(v.get<long long>());
    return {};
}

std::string ReadBehaviour(const nlohmann::json& doc, AdBehaviour& b) {
    // The list is built before the loop starts, so all six readers run even after a failure, and
    // the first error in this order is reported. `b` may then be partly filled.
    for (const std::string& error :
         {ReadSeconds(doc, "latency_seconds", kLongestLatency, b.latencySeconds), ReadFill(doc, b), ReadSeed(doc, b),
          ReadSettingFlag(doc, "fail_to_open", b.failToOpen), ReadSettingFlag(doc, "init_fails", b.initFails),
          ReadSeconds(doc, "reward_seconds", kLongestReward, b.rewardSeconds)})
        if (!error.empty()) return error;
    return {};
}

std::string ReadNetwork(const nlohmann::json& ads, const char* key, AdBehaviour& b) {
    if (!ads.contains(key)) return {};
    if (!ads[key].is_object()) return std::string("\"ads\".\"") + key + "\" must be an object";
    const std::string error = ReadBehaviour(ads[key], b);
    // A latency of 200 for admob reads: "ads"."admob": "latency_seconds" must be a number of
    // seconds from 0 to 120.
    return error.empty() ? error : std::string("\"ads\".\"") + key + "\": " + error;
}

std::string ReadAds(const nlohmann::json& doc, AdSettings& out) {
    if (!doc.contains("ads")) return {};
    const auto& ads = doc["ads"];
    if (!ads.is_object()) return "\"ads\" must be an object";
    AdBehaviour common;
    if (std::string error = ReadBehaviour(ads, common); !error.empty()) return "\"ads\": " + error;
    // The common values must be copied before the overrides are read, since absent keys keep what
    // is there. With a common latency of 2 and an admob latency of 0, admob gets 0 and zentra 2.
    out.admob = out.zentra = common;
    if (std::string error = ReadNetwork(ads, "admob", out.admob); !error.empty()) return error;
    return ReadNetwork(ads, "zentra", out.zentra);
}

std::string ReadReview(const nlohmann::json& doc, AdSettings& out) {
    if (!doc.contains("review")) return {};
    const auto& review = doc["review"];
    if (!review.is_object()) return "\"review\" must be an object";
    std::string error = ReadSeconds(review, "latency_seconds", kLongestLatency, out.reviewLatencySeconds);
    if (error.empty()) error = ReadSettingFlag(review, "fails", out.reviewFails);
    return error.empty() ? error : "\"review\": " + error;
}

}  // namespace

std::string ReadAdSettings(const nlohmann::json& doc, AdSettings& out) {
    AdSettings read;
    if (std::string error = ReadAds(doc, read); !error.empty()) return error;
    if (std::string error = ReadReview(doc, read); !error.empty()) return error;
    // Reached only without errors. Sections that are absent put the defaults into `out`, replacing
    // what it held.
    out = read;
    return {};
}

bool FillDecider::NextFills() {
    switch (behaviour_.fill) {
        case AdBehaviour::Fill::Always: return true;
        case AdBehaviour::Fill::Never: return false;
        case AdBehaviour::Fill::Ratio: break;
    }
    // Our own mapping of the raw bits, so the draws are the same with every standard library.
    const double draw = static_cast<double>(draws_()) / 4294967296.0;
    // The draw lies in 0 … 1 with 1 excluded, so ratio 0 never fills and ratio 1 always does. A
    // raw 1073741824 gives 0.25, which fills at ratio 0.5.
    return draw < behaviour_.fillRatio;
}

}  // namespace wl
