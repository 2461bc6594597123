/*
 * Drives a read, compute and conditional-write loop as a chain of callbacks on one shared object.
 * GetVersioned starts it, and a conflicting write feeds the node it reports straight into the next
 * attempt, without another read. The chain ends in Finish: on an error, an update that wants no
 * change, or a completed write.
 */
#include "platform/services/database/DatabaseTransaction.h"

#include <memory>

namespace wl {

namespace {

struct Transaction : std::enable_shared_from_this<Transaction> {
    DatabaseRoot& root;
    DatabaseReference ref;
    DatabaseUpdate update;
    int triesLeft;
    std::function<void(std::string)> done;

    Transaction(DatabaseRoot& r, DatabaseReference at, DatabaseUpdate u, int tries, std::function<void(std::string)> d)
        : root(r), ref(std::move(at)), update(std::move(u)), triesLeft(tries), done(std::move(d)) {}

    void Finish(const std::string& error) {
        if (done) done(error);
    }

    // One attempt on the node as it was read: the update, then the write if anything changes.
    void Attempt(const DatabaseVersioned& read) {
        if (!read.error.empty()) return Finish(read.error);
        std::optional<std::string> next;
        try {
            next = update(read.json);
        } catch (const std::exception& e) {
            return Finish(std::string("the update failed: ") + e.what());
        }
        if (!next) return Finish("");
        // Counts writes, not updates: with maxTries 2, two conflicting writes bring this to 0, and
        // the third attempt runs the update but writes nothing.
        if (triesLeft-- <= 0) return Finish("gave up: other clients kept changing " + ref.path);
        // The callback's share keeps this object alive until the answer arrives.
        root.SetIfVersion(ref, *next, read.etag, [self = shared_from_this()](DatabaseConditionalWrite write) {
            if (write.conflict) return self->Attempt(write.current);
            self->Finish(write.error);
        });
    }
};

}  // namespace

void RunDatabaseTransaction(DatabaseRoot& root, const DatabaseReference& ref, DatabaseUpdate update, int maxTries,
                            std::function<void(std::string error)> done) {
    auto transaction = std::make_shared<Transaction>(root, ref, std::move(update), maxTries, std::move(done));
    root.GetVersioned(ref, [transaction](DatabaseVersioned read) { transaction->Attempt(read); });
}

}  // namespace wl
