#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace wl {

/// A whole database held as one JSON tree, addressed by slash-separated paths. The local store
/// keeps its file this way and the test double its memory. Not thread-safe: owners lock.
class DatabaseTree {
public:
    /// The node's JSON text ("null" when nothing is there).
    std::string NodeText(std::string_view path) const;
    /// The version tag of a node's JSON text: equal texts, equal tags.
    static std::string VersionOf(std::string_view nodeText);
    /// Whether anything is stored at `path`.
    bool Has(std::string_view path) const;
    /// Replaces the node with the JSON `json` (null removes it). Returns "" or why the JSON was
    /// refused (broken, or nested deeper than the database reads).
    std::string Set(std::string_view path, std::string_view json);

    /// The whole tree as text, and back. Load returns "" or why the text was refused.
    std::string Text() const { return root_.dump(); }
    std::string Load(std::string_view text);

private:
    nlohmann::json root_ = nullptr;
};

}  // namespace wl
