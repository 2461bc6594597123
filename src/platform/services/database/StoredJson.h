#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wl::stored_json {

/// The form the database keeps its values in, so that the text is the tree and costs no more than
/// its own size: compact JSON; the members of every object in byte order of their keys, each key
/// once (the last one written wins) and written with the fewest escapes; members of objects that
/// are null or objects of nothing are left out, as the database holds no such nodes (inside arrays
/// values stay as they are). Strings and numbers keep the text they were written with. Equal trees
/// written alike have equal text, so the text also serves as a node's version.

/// Checks `json` (grammar, nesting at most `maxDepth` deep, UTF-8 strings, numbers within the
/// double range) and appends its stored form to `out`. Returns "" or why the JSON was refused;
/// `nothing` is set when the value holds no node (null, or objects of nothing), and then nothing
/// is appended.
std::string Append(std::string_view json, int maxDepth, std::string& out, bool& nothing);

/// The end of the value that starts at `at` in valid JSON text (stored or not).
size_t SkipValue(std::string_view text, size_t at);

/// `key` (decoded) as the stored form writes it between its quotes.
std::string StoredKey(std::string_view key);

/// A path's keys as the stored text writes them, empty segments ("a//b", a leading "/") left out.
std::vector<std::string> StoredPath(std::string_view path);

/// One member of an object in stored text: offsets into that text.
struct Member {
    size_t start;            // the key's opening quote
    std::string_view key;    // as stored, without its quotes
    size_t valueStart, end;  // the value's first byte and the byte after it
};

/// Calls `each(const Member&)` for the members of the stored object that starts at `at`, in
/// order, until it returns false.
template <class Each>
void ForEachMember(std::string_view stored, size_t at, Each&& each) {
    size_t i = at + 1;
    while (i < stored.size() && stored[i] == '"') {
        const size_t keyEnd = SkipValue(stored, i);
        const Member member{i, stored.substr(i + 1, keyEnd - i - 2), keyEnd + 1, SkipValue(stored, keyEnd + 1)};
        if (!each(member)) return;
        i = member.end + 1;  // past the comma, or past the closing brace
    }
}

}  // namespace wl::stored_json
