#include "platform/storage/BoundedJson.h"

#include <climits>
#include <exception>
#include <optional>

namespace wl {

namespace {

using nlohmann::json;

// The library's own tree builder, with the depth counted on the way in. The builder keeps its
// stack on the heap, so the parse itself never recurses; only what we build could be too deep.
// Judging members one by one, a value too deep is skipped (its events never reach the tree) and
// its member is remembered; the caller then removes the member.
class DepthBoundedBuilder {
public:
    DepthBoundedBuilder(json& result, int maxDepth, bool perMember)
        : builder_(result, false), maxDepth_(maxDepth), perMember_(perMember) {}

    bool null() { return skipping() || builder_.null(); }
    bool boolean(bool value) { return skipping() || builder_.boolean(value); }
    bool number_integer(json::number_integer_t value) { return skipping() || builder_.number_integer(value); }
    bool number_unsigned(json::number_unsigned_t value) { return skipping() || builder_.number_unsigned(value); }
    bool number_float(json::number_float_t value, const std::string& text) {
        return skipping() || builder_.number_float(value, text);
    }
    bool string(std::string& value) { return skipping() || builder_.string(value); }
    bool binary(json::binary_t& value) { return skipping() || builder_.binary(value); }
    bool start_object(std::size_t size) { return Enter() && (skipping() || builder_.start_object(size)); }
    bool key(std::string& value) {
        if (depth_ == 1) {
            member_ = value;
            inMember_ = true;
        }
        return skipping() || builder_.key(value);
    }
    bool end_object() { return Leave() || builder_.end_object(); }
    bool start_array(std::size_t size) { return Enter() && (skipping() || builder_.start_array(size)); }
    bool end_array() { return Leave() || builder_.end_array(); }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        error_ = Describe(e);
        errorPosition_ = position;
        errorToken_ = token;
        overflow_ = e.id == 406;  // number overflow: the token is a number beyond the double range
        return false;
    }

    const std::string& error() const { return error_; }
    // Where a number beyond the double range stands in the text, when that ended the parse.
    std::optional<std::pair<std::size_t, std::size_t>> Overflow() const {
        if (!overflow_ || errorToken_.size() > errorPosition_) return std::nullopt;
        return std::pair{errorPosition_ - errorToken_.size(), errorToken_.size()};
    }
    // The member of the top-level object being read (the last key at the first level), if any.
    const std::string* member() const { return inMember_ && depth_ >= 1 ? &member_ : nullptr; }
    const std::vector<DroppedMember>& tooDeep() const { return tooDeep_; }

private:
    bool skipping() const { return skipFrom_ > 0; }
    bool Enter() {
        if (++depth_ <= maxDepth_ || skipping()) return true;
        if (perMember_ && inMember_ && depth_ > 1) {
            skipFrom_ = depth_;
            tooDeep_.push_back({member_, "a value nested deeper than " + std::to_string(maxDepth_) + " levels"});
            return true;
        }
        error_ = "nested deeper than " + std::to_string(maxDepth_) + " levels";
        return false;
    }
    // True while the closing bracket belongs to a skipped value (then the tree never sees it).
    bool Leave() {
        const bool skipped = skipping();
        if (depth_-- == skipFrom_) skipFrom_ = 0;
        return skipped;
    }
    // The library's message without its "[json.exception...]" tag and with the offending token
    // cut short: a five-megabyte number must not come back whole in a log line.
    static std::string Describe(const nlohmann::detail::exception& e) {
        std::string_view what = e.what();
        if (const auto tagEnd = what.find("] "); what.starts_with("[json.exception") && tagEnd != what.npos)
            what.remove_prefix(tagEnd + 2);
        return "not valid JSON (" + ShortenedForMessage(what, 160) + ")";
    }

    nlohmann::detail::json_sax_dom_parser<json> builder_;
    const int maxDepth_;
    const bool perMember_;
    int depth_ = 0;
    int skipFrom_ = 0;  // the depth at which a skipped value began, 0 when none is being skipped
    std::string member_;
    bool inMember_ = false;
    std::vector<DroppedMember> tooDeep_;
    std::string error_;
    std::size_t errorPosition_ = 0;
    std::string errorToken_;
    bool overflow_ = false;
};

}  // namespace

BoundedJson ParseBoundedJson(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) return {json(), "larger than " + std::to_string(limits.maxBytes) + " bytes"};
    BoundedJson result;
    try {
        DepthBoundedBuilder builder(result.value, limits.maxDepth, false);
        const bool ok = json::sax_parse(text.begin(), text.end(), &builder);
        if (!ok) result.error = builder.error().empty() ? "not valid JSON" : builder.error();
    } catch (const std::exception& e) {
        // Only memory exhaustion is left here; the builder reports every input problem itself.
        result.error = std::string("cannot be parsed: ") + e.what();
    }
    if (!result.error.empty()) result.value = json();
    return result;
}

BoundedMembers ParseBoundedJsonMembers(std::string_view text, const JsonLimits& limits) {
    // A number beyond the double range ends the library's parse. Its member's value is written
    // over with null in a copy of the text, which is then parsed again: a few times at most.
    constexpr int kMostOverflows = 16;
    BoundedMembers result;
    if (text.size() > limits.maxBytes) {
        result.error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return result;
    }
    std::string patched;
    std::string_view current = text;
    std::vector<DroppedMember> overflowed;
    try {
        for (int attempt = 0;; ++attempt) {
            json value;
            DepthBoundedBuilder builder(value, limits.maxDepth, true);
            if (json::sax_parse(current.begin(), current.end(), &builder)) {
                result.dropped = std::move(overflowed);
                result.dropped.insert(result.dropped.end(), builder.tooDeep().begin(), builder.tooDeep().end());
                if (value.is_object())
                    for (const DroppedMember& member : result.dropped) value.erase(member.key);
                result.value = std::move(value);
                return result;
            }
            const auto overflow = builder.Overflow();
            const bool isNumber =
                overflow && overflow->second >= 4 && overflow->first + overflow->second <= current.size() &&
                current.substr(overflow->first, overflow->second).find_first_not_of("0123456789+-.eE") ==
                    std::string_view::npos;
            if (!isNumber || !builder.member() || attempt == kMostOverflows) {
                result.error = builder.error().empty() ? "not valid JSON" : builder.error();
                break;
            }
            overflowed.push_back({*builder.member(), "a number beyond the double range"});
            if (patched.empty()) patched.assign(text);
            patched.replace(overflow->first, overflow->second, "null" + std::string(overflow->second - 4, ' '));
            current = patched;
        }
    } catch (const std::exception& e) {
        result.error = std::string("cannot be parsed: ") + e.what();
    }
    result.dropped.clear();
    return result;
}

std::optional<int> JsonInt(const json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<json::number_unsigned_t>();
        if (number <= static_cast<json::number_unsigned_t>(INT_MAX)) return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<json::number_integer_t>();
        if (number >= INT_MIN && number <= INT_MAX) return static_cast<int>(number);
    }
    return std::nullopt;
}

std::string ShortenedForMessage(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t cut = maxBytes;
    // Back up over UTF-8 continuation bytes so that no character is split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

}  // namespace wl
