#include "platform/services/database/DatabaseTree.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/services/JsonScan.h"
#include "platform/services/database/StoredJson.h"

namespace wl {

namespace {

// Where a path's node stands in the text, one level per key: the node holding the key, and the
// member of that key in it or where such a member would go.
struct Level {
    size_t nodeStart = 0, nodeEnd = 0;
    bool isObject = false;
    bool found = false;
    size_t members = 0;
    stored_json::Member member{};  // when found
    size_t insertAt = 0;           // when not: the following member's key, or the closing brace
    bool insertLast = false;       // ... which is the closing brace
};

// The levels of `keys` in `text`, as far as the path exists (the last one is where it stops).
std::vector<Level> Walk(std::string_view text, const std::vector<std::string>& keys) {
    std::vector<Level> levels;
    size_t start = 0, end = text.size();
    for (const std::string& key : keys) {
        Level& level = levels.emplace_back();
        level.nodeStart = start;
        level.nodeEnd = end;
        level.isObject = text[start] == '{';
        if (!level.isObject) break;
        level.insertAt = end - 1;
        level.insertLast = true;
        stored_json::ForEachMember(text, start, [&](const stored_json::Member& m) {
            ++level.members;
            if (m.key == key) {
                level.found = true;
                level.member = m;
            } else if (level.insertLast && !level.found && m.key > std::string_view(key)) {
                level.insertAt = m.start;
                level.insertLast = false;
            }
            return true;
        });
        if (!level.found) break;
        start = level.member.valueStart;
        end = level.member.end;
    }
    return levels;
}

// A change of the text: the range [from, to) becomes `prefix`, the new value, `suffix`.
struct Splice {
    size_t from = 0, to = 0;
    std::string prefix, suffix;
};

// Where a value that holds something goes: into the found member, into a new member, or in place
// of a node that is no object (then made one).
Splice PutSplice(std::string_view text, const std::vector<std::string>& keys, const std::vector<Level>& levels) {
    if (keys.empty()) return {0, text.size(), "", ""};
    const Level& last = levels.back();
    const size_t k = levels.size() - 1;
    if (last.found) return {last.member.valueStart, last.member.end, "", ""};
    Splice splice;
    size_t first = k;  // the first key to be made a new member
    if (last.isObject) {
        splice.from = splice.to = last.insertAt;
        splice.prefix = last.insertLast && last.members > 0 ? "," : "";
        splice.prefix += "\"" + keys[k] + "\":";
        first = k + 1;
    } else {
        splice.from = last.nodeStart;
        splice.to = last.nodeEnd;
    }
    for (size_t i = first; i < keys.size(); ++i) splice.prefix += "{\"" + keys[i] + "\":";
    splice.suffix.assign(keys.size() - first, '}');
    if (last.isObject && !last.insertLast) splice.suffix += ',';
    return splice;
}

// Removing the node: its member goes, and so does every object above it that it leaves empty.
// Nothing changes when the path holds nothing already.
Splice RemoveSplice(std::string_view text, const std::vector<Level>& levels) {
    if (levels.empty()) return {0, text.size(), "null", ""};
    if (!levels.back().found) return {0, 0, "", ""};
    for (size_t i = levels.size(); i-- > 0;) {
        const Level& level = levels[i];
        if (level.members == 1) continue;  // its object goes too
        const stored_json::Member& m = level.member;
        if (text[m.end] == ',') return {m.start, m.end + 1, "", ""};
        return {m.start - 1, m.end, "", ""};
    }
    return {0, text.size(), "null", ""};
}

void AppendSpliced(std::string_view text, const Splice& splice, std::string& out) {
    out.append(text.substr(0, splice.from));
    out += splice.prefix;
}

}  // namespace

std::shared_ptr<const std::string> DatabaseTree::Null() {
    static const auto null = std::make_shared<const std::string>("null");
    return null;
}

std::string_view DatabaseTree::NodeView(std::string_view path) const {
    const std::string_view text = *text_;
    const std::vector<std::string> keys = stored_json::StoredPath(path);
    const std::vector<Level> levels = Walk(text, keys);
    if (keys.empty()) return text;
    if (!levels.back().found) return "null";
    const stored_json::Member& m = levels.back().member;
    return text.substr(m.valueStart, m.end - m.valueStart);
}

std::string DatabaseTree::Changed(std::string_view path, std::string_view json, DatabaseTree& changed) const {
    const std::string_view text = *text_;
    const std::vector<std::string> keys = stored_json::StoredPath(path);
    if (keys.size() > static_cast<size_t>(JsonScan::kMaxDepth))
        return "the path is deeper than " + std::to_string(JsonScan::kMaxDepth) + " levels";
    const std::vector<Level> levels = Walk(text, keys);
    const Splice put = PutSplice(text, keys, levels);
    std::string out;
    out.reserve(text.size() - (put.to - put.from) + put.prefix.size() + json.size() + put.suffix.size());
    AppendSpliced(text, put, out);
    bool nothing = false;
    std::string error = stored_json::Append(json, JsonScan::kMaxDepth - static_cast<int>(keys.size()), out, nothing);
    // The path's levels count against the value's nesting: say so when that is what refused it.
    if (!error.empty() && !keys.empty() && error.rfind("nested deeper", 0) == 0)
        return error + " below a path of " + std::to_string(keys.size()) + " levels";
    if (!error.empty()) return error;
    if (nothing) {
        const Splice remove = RemoveSplice(text, levels);
        out.clear();
        AppendSpliced(text, remove, out);
        out.append(text.substr(remove.to));
    } else {
        out += put.suffix;
        out.append(text.substr(put.to));
    }
    changed.text_ = std::make_shared<const std::string>(std::move(out));
    return {};
}

std::string DatabaseTree::Set(std::string_view path, std::string_view json) {
    DatabaseTree changed;
    if (std::string error = Changed(path, json, changed); !error.empty()) return error;
    text_ = std::move(changed.text_);
    return {};
}

std::string DatabaseTree::Load(std::string_view text) {
    std::string stored;
    stored.reserve(text.size());  // the stored form is never longer; growing would copy it
    bool nothing = false;
    if (std::string error = stored_json::Append(text, JsonScan::kMaxDepth, stored, nothing); !error.empty())
        return error;
    text_ = nothing ? Null() : std::make_shared<const std::string>(std::move(stored));
    return {};
}

std::string DatabaseTree::VersionOf(std::string_view nodeText) {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char c : nodeText) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace wl
