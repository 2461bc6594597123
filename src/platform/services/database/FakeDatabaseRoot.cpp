/*
 * Plays a database in memory: tree_ holds the data, and reads and writes act on it during the call
 * itself. What follows for the caller goes through Answer, which posts it to work_ or, while
 * holding_ is set, keeps it until Release. In calls that answer, a non-empty readError_ or
 * writeError_ stands in for the path check's result, so they fail before the tree is touched.
 */
#include "platform/services/database/FakeDatabaseRoot.h"

#include "platform/services/database/DatabaseQuery.h"
#include "platform/services/database/DatabaseSnapshotText.h"

namespace wl {

void FakeDatabaseRoot::Answer(std::function<void()> answer) {
    if (!answer) return;
    if (holding_)
        held_.push_back(std::move(answer));
    else
        work_.Post(std::move(answer));
}

void FakeDatabaseRoot::Release() {
    holding_ = false;
    // Swapped out before posting, so the list being walked cannot change; answers go out in the
    // order they were held.
    std::vector<std::function<void()>> held;
    held.swap(held_);
    for (auto& answer : held) work_.Post(std::move(answer));
}

void FakeDatabaseRoot::GetValueOnce(const DatabaseReference& ref, DatabaseReader reader,
                                    const DatabaseReadBounds& bounds) {
    Read(ref, nullptr, reader, bounds);
}

void FakeDatabaseRoot::QueryOnce(const DatabaseReference& ref, const DatabaseQuery& query, DatabaseReader reader,
                                 const DatabaseReadBounds& bounds) {
    Read(ref, &query, reader, bounds);
}

void FakeDatabaseRoot::Read(const DatabaseReference& ref, const DatabaseQuery* query, const DatabaseReader& reader,
                            const DatabaseReadBounds& bounds) {
    ++reads_;
    // Queries and versioned reads count in reads_ but leave no path here.
    if (!query) readPaths_.push_back(ref.path);
    std::string error = readError_.empty() ? CheckPath(ref) : readError_;
    if (error.empty() && query) error = query->Check();
    if (!error.empty()) {
        const DatabaseSnapshot nothing;
        Answer(DeliverRead(reader, error, nothing));
        return;
    }
    // What a server would send: the node, or only what the query asks for.
    std::string text = query ? AnswerQuery(tree_.NodeView(ref.path), *query) : tree_.NodeText(ref.path);
    // The reader runs here, within the call, even while answers are held; only the function it
    // returns waits. The query is passed on because FillSnapshot sorts the children by key, and
    // ApplyQuery then puts them in the query's order.
    Answer(ReadText(reader, std::move(text), query, bounds));
}

void FakeDatabaseRoot::GetVersioned(const DatabaseReference& ref, std::function<void(DatabaseVersioned)> done) {
    ++reads_;
    DatabaseVersioned read{readError_.empty() ? CheckPath(ref) : readError_, "", ""};
    if (read.error.empty()) {
        read.json = tree_.NodeText(ref.path);
        // The tag depends on the text alone: a node changed from 1 to 2 and back to 1 has its
        // first tag again.
        read.etag = DatabaseTree::VersionOf(read.json);
    }
    Answer([done = std::move(done), read] {
        if (done) done(read);
    });
}

void FakeDatabaseRoot::SetIfVersion(const DatabaseReference& ref, std::string json, std::string etag,
                                    std::function<void(DatabaseConditionalWrite)> done) {
    // Recorded before any check, so refused and conflicting writes are listed too.
    writes_.emplace_back(ref.path, json);
    DatabaseConditionalWrite write{writeError_.empty() ? CheckPath(ref) : writeError_};
    if (write.error.empty()) {
        const std::string now = tree_.NodeText(ref.path);
        if (DatabaseTree::VersionOf(now) != etag) {
            write.conflict = true;
            write.current = {"", DatabaseTree::VersionOf(now), now};
        } else {
            write.error = tree_.Set(ref.path, json);
        }
    }
    Answer([done = std::move(done), write] {
        if (done) done(write);
    });
}

void FakeDatabaseRoot::SetRawJsonValue(const DatabaseReference& ref, std::string json,
                                       std::function<void(std::string error)> done) {
    writes_.emplace_back(ref.path, json);
    std::string error = writeError_.empty() ? CheckPath(ref) : writeError_;
    if (error.empty()) error = tree_.Set(ref.path, json);
    Answer([done = std::move(done), error] {
        if (done) done(error);
    });
}

void FakeDatabaseRoot::SeedIfMissing(const DatabaseReference& ref, std::string json) {
    // Seeding leaves no entry in writes_ and sends no answer.
    if (!tree_.Has(ref.path)) tree_.Set(ref.path, json);
}

}  // namespace wl
