/*
 * Turns a GhostRecord into JSON text and back. ParseGhost applies the size and depth limits first,
 * then ReadGhost checks the fields and passes each pair to ReadSend. The readers report failure as
 * a text, and an empty text means success. One bad send refuses the whole record.
 */
#include "battle/GhostRecord.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/storage/BoundedJson.h"

namespace wl {

namespace {

// A ghost is an object holding one array of pairs: three levels are all it ever needs.
constexpr JsonLimits kGhostLimits{GhostRecord::kMaxBytes, 3};

// A database that keeps arrays as objects keyed "0", "1", … hands them back that way: such an
// object reads as the array it stands for; any other object is no array.
std::optional<nlohmann::json> AsArray(const nlohmann::json& value) {
    if (value.is_array()) return value;
    if (!value.is_object()) return std::nullopt;
    nlohmann::json array = nlohmann::json::array();
    // {"0": a, "1": b} becomes [a, b]. {"0": a, "2": b} also has size 2 but lacks "1", so it is no
    // array. An empty object gives an empty array.
    for (size_t index = 0; index < value.size(); ++index) {
        const auto item = value.find(std::to_string(index));
        if (item == value.end()) return std::nullopt;
        array.push_back(*item);
    }
    return array;
}

std::string ReadSend(const nlohmann::json& stored, int64_t earliest, GhostSend& out) {
    const std::optional<nlohmann::json> read = AsArray(stored);
    // When the value is no array, the original is kept here so that the shape test below refuses
    // it.
    const nlohmann::json& pair = read ? *read : stored;
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() || !pair[1].is_number_integer())
        return "a send is not [milliseconds, lane]";
    // An unsigned number too large for int64_t turns negative here, so the range checks below
    // still refuse it.
    const auto ms = pair[0].get<int64_t>();
    const auto lane = pair[1].get<int64_t>();
    // Equal times pass: after a send at 1500, another at 1500 is accepted and one at 1499 is not.
    if (ms < earliest || ms > GhostRecord::kLongestMs) return "a send's time is out of range or out of order";
    // Tested before the narrowing to int, since 4294967297 would otherwise end up as lane 1.
    if (lane < 1 || lane > 5) return "a send's lane is not 1 to 5";
    out = {ms, static_cast<int>(lane)};
    return "";
}

// Fills `ghost` as it goes, so after an error it may hold part of the sends and the caller must
// drop it.
std::string ReadGhost(const nlohmann::json& doc, GhostRecord& ghost) {
    if (!doc.is_object()) return "not an object";
    const auto found = doc.find("sends");
    // The count is tested before AsArray, so an oversized list is never copied.
    if (found == doc.end() || found->size() > GhostRecord::kMaxSends) {
        if (found != doc.end() && (found->is_array() || found->is_object())) return "more than 400 sends";
        return "no \"sends\" array";
    }
    const std::optional<nlohmann::json> sends = AsArray(*found);
    if (!sends) return "no \"sends\" array";
    const auto result = doc.find("result");
    if (result == doc.end() || !result->is_string() || (*result != "win" && *result != "loose"))
        return "\"result\" is not \"win\" or \"loose\"";
    const auto life = doc.find("life");
    if (life == doc.end() || !life->is_number() || !(life->get<double>() >= 0 && life->get<double>() <= 100))
        return "\"life\" is not a number from 0 to 100";
    ghost.result = result->get<std::string>();
    ghost.life = life->get<float>();
    // Starting at 0 refuses a negative time in the first send.
    int64_t earliest = 0;
    for (const auto& pair : *sends) {
        GhostSend send;
        if (std::string error = ReadSend(pair, earliest, send); !error.empty()) return error;
        earliest = send.ms;
        ghost.sends.push_back(send);
    }
    return "";
}

}  // namespace

std::string GhostRecord::ToJson() const {
    nlohmann::json pairs = nlohmann::json::array();
    // The first element is a number, so the braces build a two-element array and not an object
    // member.
    for (const GhostSend& send : sends) pairs.push_back({send.ms, send.lane});
    // Life is rounded on the way out: 12.4 is read back as 12, so a record with a fractional life
    // does not compare equal after a round trip.
    return nlohmann::json{{"sends", std::move(pairs)}, {"result", result}, {"life", std::round(life)}}.dump();
}

GhostParse ParseGhost(std::string_view text) {
    BoundedJson doc = ParseBoundedJson(text, kGhostLimits);
    if (!doc.error.empty()) return {std::nullopt, doc.error};
    GhostRecord ghost;
    if (std::string error = ReadGhost(doc.value, ghost); !error.empty()) return {std::nullopt, error};
    return {std::move(ghost), ""};
}

}  // namespace wl
