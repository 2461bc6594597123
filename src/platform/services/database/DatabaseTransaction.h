#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/services/database/DatabaseRoot.h"

namespace wl {

/// Works out a node's new JSON from its current JSON ("null" when nothing is there); nullopt
/// leaves the node as it is.
using DatabaseUpdate = std::function<std::optional<std::string>(const std::string& current)>;

/// Changes the node at `ref` as `update` says, safely against other clients writing it at the
/// same time: reads it with its version, writes the update only if the version is unchanged, and
/// on a conflict works out the update again from what is there now, at most `maxTries` writes in
/// all. `done` gets "" or why it failed (gave up included) on the main thread. The root must
/// outlive the transaction.
void RunDatabaseTransaction(DatabaseRoot& root, const DatabaseReference& ref, DatabaseUpdate update, int maxTries,
                            std::function<void(std::string error)> done);

}  // namespace wl
