#include "platform/services/database/FakeDatabaseRoot.h"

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
    std::vector<std::function<void()>> held;
    held.swap(held_);
    for (auto& answer : held) work_.Post(std::move(answer));
}

void FakeDatabaseRoot::GetValueOnce(const DatabaseReference& ref, DatabaseReader reader,
                                    const DatabaseReadBounds& bounds) {
    ++reads_;
    std::string error = readError_.empty() ? CheckPath(ref) : readError_;
    if (!error.empty()) {
        const DatabaseSnapshot nothing;
        Answer(DeliverRead(reader, error, nothing));
        return;
    }
    Answer(ReadText(reader, tree_.NodeText(ref.path), bounds));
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
    if (!tree_.Has(ref.path)) tree_.Set(ref.path, json);
}

}  // namespace wl
