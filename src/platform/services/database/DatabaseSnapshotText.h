#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/database/DatabaseRoot.h"

namespace wl {

/// Fills `snapshot.children` from `snapshot.text` (the node's JSON): an object's members or an
/// array's non-null elements (keys "0", "1", …), put in the database's key order; a later
/// duplicate key replaces an earlier one. Returns "" or why the text is not a node.
std::string FillSnapshot(DatabaseSnapshot& snapshot, const DatabaseReadBounds& bounds = {});

/// The database's key order: true when `a` comes before `b`.
bool DatabaseKeyLess(std::string_view a, std::string_view b);

}  // namespace wl

namespace wl {

/// Hands a finished read to its reader on the worker; a reader that throws loses its result
/// (logged), never the worker.
std::function<void()> DeliverRead(const DatabaseReader& reader, const std::string& error,
                                  const DatabaseSnapshot& snapshot);

struct DatabaseQuery;

/// Reads `text` (taken over) as a node and hands it to `reader`: the shared end of every read.
/// With `query` the children are narrowed to what it asks for, in its order.
/// Children outside `bounds` are skipped as FillSnapshot skips them.
std::function<void()> ReadText(const DatabaseReader& reader, std::string text, const DatabaseQuery* query = nullptr,
                               const DatabaseReadBounds& bounds = {});
/// The same for a node that is `part` of a text shared with its store (see SnapshotText): read
/// where it lies, without a copy.
std::function<void()> ReadSharedText(const DatabaseReader& reader, std::shared_ptr<const std::string> whole,
                                     std::string_view part, const DatabaseReadBounds& bounds = {});

/// "" when every segment of the reference's path is a valid key, else why not.
std::string CheckPath(const DatabaseReference& ref);

}  // namespace wl
