/*
 * Serves reads, queries, plain and conditional writes and seeding from one JSON tree that is held
 * in memory and mirrored in a file. A request takes a ticket on the calling thread and goes to a
 * worker, where Store::InTurn lets requests through in ticket order, whichever worker starts
 * first. Inside its turn a request loads the file if that has not been done yet, then reads
 * through the index or goes through Store::Write, which puts the new text on disk before the one
 * in memory is replaced. Results are copied or shared out of the turn, so answering happens with
 * the lock free.
 */
#include "platform/services/database/LocalDatabase.h"

#include <condition_variable>
#include <mutex>

#include "platform/core/Debug.h"
#include "platform/services/database/DatabaseQuery.h"
#include "platform/services/database/DatabaseSnapshotText.h"
#include "platform/services/database/DatabaseTree.h"
#include "platform/services/database/LocalTreeIndex.h"
#include "platform/storage/AtomicFile.h"
#include "platform/system/Application.h"

namespace wl {

// The tree in memory, read from the file on first use. Operations run one at a time in the
// order they were asked for (a write and then a read see the write), each with its ticket.
struct LocalDatabase::Store {
    std::mutex mutex;
    std::condition_variable turn;
    // The next ticket to hand out. The requesting methods raise it without the mutex, so they must
    // be called from one thread; `serving` changes only under the mutex.
    uint64_t issued = 0;
    uint64_t serving = 0;
    std::filesystem::path file;
    // Stays false after a failed read, so the next operation tries the file again.
    bool loaded = false;
    DatabaseTree tree;
    LocalTreeIndex index;  // where the tree's large nodes and their children stand

    // A broken file is moved aside (kept for a look) and the store starts empty; a file that
    // cannot be read at all is an error and the store refuses to work rather than start afresh.
    std::string Load() {
        if (loaded) return {};
        std::string error;
        bool tooLarge = false;
        const auto text = ReadFileText(file, error, kLargestTreeFile, FileKinds::RegularOnly, &tooLarge);
        // A file over the limit (512 << 20, or 536,870,912 bytes) is treated as a broken one
        // below; other read errors leave the file where it is.
        if (!error.empty() && !tooLarge) return error;
        if (text) error = tree.Load(*text);
        if (!error.empty()) {
            std::filesystem::path aside = file;
            aside += ".broken";
            std::error_code ignored;
            std::filesystem::rename(file, aside, ignored);
            Debug::LogWarning("local database " + file.string() + " cannot be used (" + error + "); moved to " +
                              aside.string() + ", starting empty");
            tree = DatabaseTree();
        }
        // The index holds byte positions, and those found in another text would point at the wrong
        // bytes.
        index.Clear();
        loaded = true;
        return {};
    }

    // Runs `work` under the lock once every operation asked for before it has run.
    template <class Work>
    void InTurn(uint64_t ticket, Work&& work) {
        std::unique_lock lock(mutex);
        // If a write has ticket 4 and a read ticket 5, the read's worker may start first but
        // sleeps until `serving` is 5. A ticket that never came here would block the later ones
        // for good, so requests with a bad path take their turn too.
        turn.wait(lock, [&] { return serving == ticket; });
        try {
            // An exception must not get past the count below, or later tickets would wait for
            // ever.
            work();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("local database: ") + e.what());
        }
        ++serving;
        // Wakes all the waiters, as each waits for its own number and notify_one could pick one
        // whose turn has not come.
        turn.notify_all();
    }

    // Call it only inside a turn. Returns an error text, empty on success; when the change or the
    // file write fails, the tree in memory stays as it was.
    std::string Write(const std::string& path, const std::string& json) {
        Application::AwaitDeviceIdOnDisk();  // the record may carry a first start's new identifier
        if (std::string error = Load(); !error.empty()) return error;
        DatabaseTree changed;
        if (std::string error = tree.Changed(path, json, changed); !error.empty()) return error;
        std::string error;
        if (!WriteFileAtomically(file, changed.Text(), error)) return error;
        // Compares the old and the new text, so it must come before the move that gives the old
        // one up.
        index.Written(tree, changed, path);
        tree = std::move(changed);
        return {};
    }
};

LocalDatabase::LocalDatabase(std::filesystem::path directory, MainThreadQueue& queue)
    : directory_(std::move(directory)), store_(std::make_shared<Store>()), work_(queue) {
    // Built from the member, because the parameter has been moved from by now.
    store_->file = TreeFile(directory_);
}

LocalDatabase::~LocalDatabase() = default;

std::filesystem::path LocalDatabase::TreeFile(const std::filesystem::path& directory) {
    return directory / "tree.json";
}

DatabaseReference LocalDatabase::RootReference() const { return {directory_.string(), ""}; }

void LocalDatabase::GetValueOnce(const DatabaseReference& ref, DatabaseReader reader,
                                 const DatabaseReadBounds& bounds) {
    Read(ref, std::nullopt, std::move(reader), bounds);
}

void LocalDatabase::QueryOnce(const DatabaseReference& ref, const DatabaseQuery& query, DatabaseReader reader,
                              const DatabaseReadBounds& bounds) {
    Read(ref, query, std::move(reader), bounds);
}

void LocalDatabase::Read(const DatabaseReference& ref, std::optional<DatabaseQuery> query, DatabaseReader reader,
                         const DatabaseReadBounds& bounds) {
    std::string check = CheckPath(ref);
    // A bad path is reported ahead of a bad query.
    if (check.empty() && query) check = query->Check();
    // The ticket is taken while the captures are made, on the calling thread, so the order is that
    // of the requests and not of the workers. The shared store stays alive for work that outlasts
    // this object.
    work_.Run([store = store_, ticket = store_->issued++, path = ref.path, check = std::move(check),
               query = std::move(query), reader = std::move(reader), bounds] {
        std::string answer, error = check;
        std::shared_ptr<const std::string> tree;
        std::string_view node;
        // Reads need the turn as well: looking up a node adds to the index.
        store->InTurn(ticket, [&] {
            if (!error.empty()) return;
            if (!(error = store->Load()).empty()) return;
            error = "cannot read the local database";  // if the answer cannot be made
            // What a server would send, made from the tree itself rather than a copy of the node:
            // a whole read shares the tree's text, which no later write changes.
            if (query) {
                answer = store->index.Answer(store->tree, path, *query);
            } else {
                // `node` is a view into this text; sharing the text keeps the view valid once a
                // later write has given the store a new tree.
                tree = store->tree.SharedText();
                node = store->index.View(store->tree, path);
            }
            error.clear();
        });
        // The reader is passed on after the turn, so a long read does not hold up the next ticket.
        if (error.empty() && query) return ReadText(reader, std::move(answer), &*query, bounds);
        if (error.empty()) return ReadSharedText(reader, std::move(tree), node, bounds);
        const DatabaseSnapshot nothing;
        return DeliverRead(reader, error, nothing);
    });
}

void LocalDatabase::GetVersioned(const DatabaseReference& ref, std::function<void(DatabaseVersioned)> done) {
    work_.Run([store = store_, ticket = store_->issued++, path = ref.path, check = CheckPath(ref),
               done = std::move(done)]() -> std::function<void()> {
        DatabaseVersioned read{check, "", ""};
        store->InTurn(ticket, [&] {
            if (!read.error.empty()) return;
            read.error = "cannot read the local database";
            read.error = store->Load();
            // Copied, since the answer is delivered after the turn, when the text may be replaced.
            // A node that does not exist reads as `null`, so it has a version too.
            read.json = std::string(store->index.View(store->tree, path));
            read.etag = DatabaseTree::VersionOf(read.json);
        });
        return [done, read] {
            if (done) done(read);
        };
    });
}

void LocalDatabase::SetIfVersion(const DatabaseReference& ref, std::string json, std::string etag,
                                 std::function<void(DatabaseConditionalWrite)> done) {
    work_.Run([store = store_, ticket = store_->issued++, path = ref.path, check = CheckPath(ref),
               json = std::move(json), etag = std::move(etag), done = std::move(done)]() -> std::function<void()> {
        DatabaseConditionalWrite write{check};
        store->InTurn(ticket, [&] {
            if (!write.error.empty()) return;
            write.error = "cannot write the local database";
            if ((write.error = store->Load()).empty()) {
                // The comparison and the write share one turn, so no other request can change the
                // node between them.
                const std::string now(store->index.View(store->tree, path));
                if (DatabaseTree::VersionOf(now) != etag) {
                    // A conflict leaves `error` empty and hands back the present JSON with its
                    // version, from which the caller can try again.
                    write.conflict = true;
                    write.current = {"", DatabaseTree::VersionOf(now), now};
                } else {
                    write.error = store->Write(path, json);
                }
            }
        });
        return [done, write] {
            if (done) done(write);
        };
    });
}

void LocalDatabase::SetRawJsonValue(const DatabaseReference& ref, std::string json,
                                    std::function<void(std::string error)> done) {
    work_.Run([store = store_, ticket = store_->issued++, path = ref.path, check = CheckPath(ref),
               json = std::move(json), done = std::move(done)]() -> std::function<void()> {
        std::string error = check;
        store->InTurn(ticket, [&] {
            if (!error.empty()) return;
            // If Write throws, the assignment below does not happen and `done` gets this text.
            error = "cannot write the local database";
            error = store->Write(path, json);
        });
        return [done, error] {
            if (done) done(error);
        };
    });
}

void LocalDatabase::SeedIfMissing(const DatabaseReference& ref, std::string json) {
    work_.Run([store = store_, ticket = store_->issued++, path = ref.path,
               json = std::move(json)]() -> std::function<void()> {
        store->InTurn(ticket, [&] {
            std::string error = store->Load();
            // Test and write share a turn, so the second of two seeds for one path sees what the
            // first wrote.
            if (error.empty() && !store->tree.Has(path)) error = store->Write(path, json);
            if (!error.empty()) Debug::LogWarning("cannot seed the local database: " + error);
        });
        // Nothing to deliver: a seed has no callback, and its failure is only logged.
        return {};
    });
}

}  // namespace wl
