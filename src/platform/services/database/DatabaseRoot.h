#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/database/KeyArena.h"
#include "platform/services/database/SnapshotText.h"

namespace wl {

/// A place in the database: the database's root (an http(s) REST address or a local store
/// directory) and a slash-separated path below it. A small value, cheap to copy.
struct DatabaseReference {
    std::string baseUrl;
    std::string path;  // "" at the root, else e.g. "leaderboard/device-id"

    /// The reference one level (or, with slashes, several levels) further down.
    DatabaseReference Child(std::string_view name) const;
    /// The full address: baseUrl, then the path.
    std::string Location() const;

    bool operator==(const DatabaseReference&) const = default;
};

/// One child of a node: its key and its value as raw JSON text.
struct DatabaseChild {
    std::string_view key;
    std::string_view value;
};

/// A node read once: its children in the database's key order (keys that are 32-bit integers
/// first, ascending by value, then the others in byte order). The views point into the snapshot's
/// text (its own, or the store's, shared), so a snapshot is never copied or moved; readers get it
/// by reference.
struct DatabaseSnapshot {
    DatabaseSnapshot() = default;
    DatabaseSnapshot(const DatabaseSnapshot&) = delete;
    DatabaseSnapshot& operator=(const DatabaseSnapshot&) = delete;

    bool exists = false;  // false when the node holds nothing (JSON null)
    std::vector<DatabaseChild> children;
    SnapshotText text;   // the node's whole JSON text
    KeyArena names;      // keys that had escapes, decoded, and array indices
    size_t skipped = 0;  // children left out by the read's bounds
};

/// What a reader can use of a node, so that a hostile answer costs no more than it can mean.
/// Children beyond these are not built; `skipped` in the snapshot counts them.
struct DatabaseReadBounds {
    size_t maxChildren = SIZE_MAX;    // children taken; the rest are skipped
    size_t maxChildBytes = SIZE_MAX;  // a child whose JSON text is longer is skipped
    bool objectChildrenOnly = false;  // children that are not objects (or are arrays) are skipped
    // With a reader that builds a row of about this many bytes per child: children beyond one per
    // this many bytes of the node's text are skipped, so that tiny children cannot multiply the
    // memory an answer takes. 0: no such bound.
    size_t bytesPerChild = 0;
};

/// What a read hands to its reader on the worker: an error text (empty on success) and the node.
struct DatabaseRead {
    std::string error;
    const DatabaseSnapshot& snapshot;
};

/// Runs on a worker with the finished read and returns what the main thread does with the
/// result (may be empty). Heavy work on the snapshot (parsing, ranking) belongs here.
using DatabaseReader = std::function<std::function<void()>(const DatabaseRead& read)>;

struct DatabaseQuery;

/// A node's value with its version: the text of the JSON and a tag that changes whenever it does.
struct DatabaseVersioned {
    std::string error;  // why it could not be read; then nothing else is set
    std::string etag;
    std::string json;  // "null" when nothing is there
};

/// How a conditional write ended: written, refused because the node changed since its version
/// was read (`conflict`, with the value that is there now), or failed.
struct DatabaseConditionalWrite {
    std::string error;
    bool conflict = false;
    DatabaseVersioned current;  // with a conflict: what is there now
};

/// The game's database: hands out its root and reads and writes nodes. Continuations of reads
/// and writes run on the main thread.
class DatabaseRoot {
public:
    virtual ~DatabaseRoot() = default;

    /// The root reference of the default database.
    virtual DatabaseReference RootReference() const = 0;

    /// Reads the node at `ref` once; `reader` runs on a worker with its children within `bounds`.
    virtual void GetValueOnce(const DatabaseReference& ref, DatabaseReader reader,
                              const DatabaseReadBounds& bounds = {}) = 0;
    /// Replaces the node at `ref` with the JSON `json`; `done` gets "" or the failure's text on
    /// the main thread.
    virtual void SetRawJsonValue(const DatabaseReference& ref, std::string json,
                                 std::function<void(std::string error)> done) = 0;
    /// Reads the children of the node at `ref` that `query` asks for, in its order; `reader` runs
    /// on a worker with them. Where the database cannot answer queries the whole node is read
    /// and narrowed here, with the same result.
    virtual void QueryOnce(const DatabaseReference& ref, const DatabaseQuery& query, DatabaseReader reader,
                           const DatabaseReadBounds& bounds = {}) = 0;
    /// Reads the node at `ref` with its version; `done` runs on the main thread.
    virtual void GetVersioned(const DatabaseReference& ref, std::function<void(DatabaseVersioned)> done) = 0;
    /// Replaces the node at `ref` with `json` only if its version is still `etag`; `done` runs on
    /// the main thread.
    virtual void SetIfVersion(const DatabaseReference& ref, std::string json, std::string etag,
                              std::function<void(DatabaseConditionalWrite)> done) = 0;

    /// Writes `json` at `ref` only if nothing is there yet. A local store is seeded this way on
    /// first use; a remote database ignores it, its records come from its players.
    virtual void SeedIfMissing(const DatabaseReference& ref, std::string json) = 0;

    /// Reads and writes whose answer has not reached the main-thread queue yet.
    virtual int PendingRequests() const = 0;
};

/// Whether `key` may name a node: 1 to 768 bytes, none of . $ # [ ] / and no control character.
bool IsValidDatabaseKey(std::string_view key);

}  // namespace wl
