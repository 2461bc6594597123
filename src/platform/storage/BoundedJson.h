#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

/// How much outside JSON may ask of us. The depth bound also keeps every later recursive walk of
/// the value (copy, dump, comparison) far from the end of the stack.
struct JsonLimits {
    std::size_t maxBytes = 1 << 20;
    int maxDepth = 32;  // objects and arrays inside each other; the outermost one is depth 1
};

/// A parsed value, or why there is none.
struct BoundedJson {
    nlohmann::json value;  // null when `error` is set
    std::string error;     // empty on success; short and printable, never the whole input
};

/// Parses JSON that came from outside (files, servers, other clients). Never throws: text over the
/// size limit, nesting over the depth limit, numbers beyond the double range, invalid UTF-8 and
/// syntax errors all come back as an error text.
BoundedJson ParseBoundedJson(std::string_view text, const JsonLimits& limits);

/// A member of an object that could not be kept, and why (e.g. "a number beyond the double range").
struct DroppedMember {
    std::string key;  // whole: shorten it before quoting it
    std::string reason;
};

/// A document that is one object of independent entries, judged member by member.
struct BoundedMembers {
    nlohmann::json value;                // the document without its dropped members; null on error
    std::vector<DroppedMember> dropped;  // members whose value was nested too deep or out of range
    std::string error;                   // as ParseBoundedJson's, for what no member can be blamed for
};

/// ParseBoundedJson for stored entries and remote values: a member of the top-level object whose
/// value nests deeper than the limit or holds a number beyond the double range costs only itself.
/// Everything else (size, syntax, text that is not UTF-8, a top level that is too deep) fails
/// the whole document as with ParseBoundedJson.
BoundedMembers ParseBoundedJsonMembers(std::string_view text, const JsonLimits& limits);

/// An integer value in the int range; nullopt for anything else (fractions, larger numbers, text).
std::optional<int> JsonInt(const nlohmann::json& value);

/// `text` cut to at most `maxBytes` (on a UTF-8 boundary) with "..." appended when cut, so that a
/// message quoting outside text stays one readable line.
std::string ShortenedForMessage(std::string_view text, std::size_t maxBytes = 80);

}  // namespace wl
