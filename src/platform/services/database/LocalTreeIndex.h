#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/database/DatabaseQuery.h"

namespace wl {

class DatabaseTree;

/// What the embedded database knows about its tree's text besides the text itself, so that reads
/// of a large tree cost what they return rather than the tree:
///   - where large nodes stand (any value of at least kLargeNode bytes passed on the way to a
///     read), so a read walks past them without scanning them;
///   - for a large node that is read by child or queried, where each child's member starts, in
///     the text's (key) order, so one child is found by a binary search;
///   - for each child a query orders such a node by, the children sorted in the query's order, so
///     a query is two binary searches and its `limit` children.
/// Everything is offsets into the text, 4 bytes per child and order, built when first needed
/// (one pass over the node) and kept by every write (Written), or dropped when a write replaces
/// the node; at most kMostNodes nodes and kMostIndexed of them with children. Not thread-safe:
/// the store's lock covers it.
class LocalTreeIndex {
public:
    static constexpr size_t kLargeNode = 64 * 1024;
    static constexpr size_t kMostNodes = 32;
    static constexpr size_t kMostIndexed = 4;
    static constexpr size_t kMostOrders = 4;

    /// The node's text at `path`, as `tree.NodeView(path)`.
    std::string_view View(const DatabaseTree& tree, std::string_view path);
    /// What a server answers `query` on the node at `path`, as AnswerQuery on its text.
    std::string Answer(const DatabaseTree& tree, std::string_view path, const DatabaseQuery& query);
    /// `after` is `before` with `path` written: what is known is moved along, or forgotten.
    void Written(const DatabaseTree& before, const DatabaseTree& after, std::string_view path) noexcept;
    /// Forgets everything (the tree was loaded afresh).
    void Clear() { nodes_.clear(); }

private:
    struct Node {
        std::vector<std::string> keys;  // the path, as stored keys
        size_t start = 0, end = 0;      // the value's place in the text
        bool indexed = false;
        std::vector<uint32_t> spots;  // each child member's start, from `start`, in text order
        std::vector<std::pair<std::string, std::vector<uint32_t>>> orders;  // orderBy: spots' indices
    };
    // Where the value at `keys` stands (false: nothing is there), learning large nodes on the way.
    bool Locate(std::string_view text, const std::vector<std::string>& keys, std::pair<size_t, size_t>& span);
    Node* Find(const std::vector<std::string>& keys);
    Node* Remember(const std::vector<std::string>& keys, size_t start, size_t end);
    bool Index(std::string_view text, Node& node);
    const std::vector<uint32_t>* Order(std::string_view text, Node& node, const std::string& orderBy);
    void MoveChild(std::string_view before, std::string_view after, Node& node, const std::string& key,
                   std::ptrdiff_t delta);

    std::vector<std::unique_ptr<Node>> nodes_;  // kept in place: walks hold them
};

}  // namespace wl
