#include "platform/storage/BoundedJson.h"

#include <climits>
#include <exception>

namespace wl {

namespace {

using nlohmann::json;

// The library's own tree builder, with the depth counted on the way in. The builder keeps its
// stack on the heap, so the parse itself never recurses; only what we build could be too deep.
class DepthBoundedBuilder {
public:
    DepthBoundedBuilder(json& result, int maxDepth) : builder_(result, false), maxDepth_(maxDepth) {}

    bool null() { return builder_.null(); }
    bool boolean(bool value) { return builder_.boolean(value); }
    bool number_integer(json::number_integer_t value) { return builder_.number_integer(value); }
    bool number_unsigned(json::number_unsigned_t value) { return builder_.number_unsigned(value); }
    bool number_float(json::number_float_t value, const std::string& text) {
        return builder_.number_float(value, text);
    }
    bool string(std::string& value) { return builder_.string(value); }
    bool binary(json::binary_t& value) { return builder_.binary(value); }
    bool start_object(std::size_t size) { return Enter() && builder_.start_object(size); }
    bool key(std::string& value) { return builder_.key(value); }
    bool end_object() { return Leave() && builder_.end_object(); }
    bool start_array(std::size_t size) { return Enter() && builder_.start_array(size); }
    bool end_array() { return Leave() && builder_.end_array(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = Describe(e);
        return false;
    }

    const std::string& error() const { return error_; }

private:
    bool Enter() {
        if (++depth_ <= maxDepth_) return true;
        error_ = "nested deeper than " + std::to_string(maxDepth_) + " levels";
        return false;
    }
    bool Leave() {
        --depth_;
        return true;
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
    int depth_ = 0;
    std::string error_;
};

}  // namespace

BoundedJson ParseBoundedJson(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) return {json(), "larger than " + std::to_string(limits.maxBytes) + " bytes"};
    BoundedJson result;
    try {
        DepthBoundedBuilder builder(result.value, limits.maxDepth);
        const bool ok = json::sax_parse(text.begin(), text.end(), &builder);
        if (!ok) result.error = builder.error().empty() ? "not valid JSON" : builder.error();
    } catch (const std::exception& e) {
        // Only memory exhaustion is left here; the builder reports every input problem itself.
        result.error = std::string("cannot be parsed: ") + e.what();
    }
    if (!result.error.empty()) result.value = json();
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
