#include "platform/services/database/DatabaseTree.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/services/JsonScan.h"
#include "platform/storage/BoundedJson.h"

namespace wl {

namespace {

std::vector<std::string> Segments(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The checking scan first, for its messages with byte offsets; the bounded parser then builds the
// tree and refuses, without throwing, what the scan lets through: numbers beyond the double range
// and strings that are not UTF-8. `levelsAbove` counts the path's segments above the value, so
// that the whole tree stays within the depth that Load accepts.
std::string ParseChecked(std::string_view text, nlohmann::json& out, size_t levelsAbove = 0) {
    JsonScan scan(text);
    if (!scan.Value(true)) return "not valid JSON: " + scan.error();
    if (levelsAbove > static_cast<size_t>(JsonScan::kMaxDepth))
        return "the path is deeper than " + std::to_string(JsonScan::kMaxDepth) + " levels";
    const int depth = JsonScan::kMaxDepth - static_cast<int>(levelsAbove);
    BoundedJson parsed = ParseBoundedJson(text, {text.size(), depth});
    if (!parsed.error.empty())
        return levelsAbove == 0 ? parsed.error
                                : parsed.error + " below a path of " + std::to_string(levelsAbove) + " levels";
    out = std::move(parsed.value);
    return {};
}

// Empty objects are no nodes: the database drops them, as it drops nulls.
void Prune(nlohmann::json& node) {
    if (!node.is_object()) return;
    for (auto it = node.begin(); it != node.end();) {
        Prune(*it);
        it = it->is_null() || (it->is_object() && it->empty()) ? node.erase(it) : std::next(it);
    }
}

}  // namespace

std::string DatabaseTree::NodeText(std::string_view path) const {
    const nlohmann::json* node = &root_;
    for (const std::string& part : Segments(path)) {
        if (!node->is_object() || !node->contains(part)) return "null";
        node = &(*node)[part];
    }
    return node->dump();
}

bool DatabaseTree::Has(std::string_view path) const { return NodeText(path) != "null"; }

std::string DatabaseTree::Set(std::string_view path, std::string_view json) {
    const std::vector<std::string> parts = Segments(path);
    nlohmann::json value;
    if (std::string error = ParseChecked(json, value, parts.size()); !error.empty()) return error;
    nlohmann::json* node = &root_;
    for (const std::string& part : parts) {
        if (!node->is_object()) *node = nlohmann::json::object();
        node = &(*node)[part];
    }
    *node = std::move(value);
    Prune(root_);
    if (root_.is_object() && root_.empty()) root_ = nullptr;
    return {};
}

std::string DatabaseTree::Load(std::string_view text) {
    nlohmann::json loaded;
    if (std::string error = ParseChecked(text, loaded); !error.empty()) return error;
    root_ = std::move(loaded);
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
