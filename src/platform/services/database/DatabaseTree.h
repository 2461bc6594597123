#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace wl {

/// A whole database held as the text of one JSON tree in its stored form (see StoredJson.h),
/// addressed by slash-separated paths. A node is a view of the text and a write splices the
/// text, so the tree costs its own size, and a write twice that while both texts exist. The local
/// store keeps its file this way and the test double its memory. A text is never changed once
/// made (a write makes the next one), so readers may share it beyond the owner's lock.
/// Not thread-safe: owners lock.
class DatabaseTree {
public:
    /// The node's JSON text ("null" when nothing is there).
    std::string NodeText(std::string_view path) const { return std::string(NodeView(path)); }
    /// The same as a view of the tree's text, valid until the tree changes.
    std::string_view NodeView(std::string_view path) const;
    /// The version tag of a node's JSON text: equal texts, equal tags.
    static std::string VersionOf(std::string_view nodeText);
    /// Whether anything is stored at `path`.
    bool Has(std::string_view path) const { return NodeView(path) != "null"; }
    /// Replaces the node with the JSON `json` (null removes it). Returns "" or why the JSON was
    /// refused (broken, or nested deeper than the database reads).
    std::string Set(std::string_view path, std::string_view json);
    /// As Set, but into `changed`, leaving this tree as it is (a store writes the change to its
    /// file before it takes it).
    std::string Changed(std::string_view path, std::string_view json, DatabaseTree& changed) const;

    /// The whole tree as text, and back. Load returns "" or why the text was refused.
    const std::string& Text() const { return *text_; }
    std::string Load(std::string_view text);
    /// The text itself, for a reader that keeps views of it (NodeView's among them) after the
    /// tree has changed: this text stays as it is while anything holds it.
    std::shared_ptr<const std::string> SharedText() const { return text_; }

private:
    static std::shared_ptr<const std::string> Null();
    std::shared_ptr<const std::string> text_ = Null();
};

}  // namespace wl
