#pragma once
#include "platform/services/DatabaseRoot.h"

namespace wl {

/// Test double: a root the test may choose.
class FakeDatabaseRoot final : public DatabaseRoot {
public:
    DatabaseReference RootReference() const override { return root_; }

    /// Replaces the root handed out.
    void SetRoot(DatabaseReference root) { root_ = std::move(root); }

private:
    DatabaseReference root_{"memory://database", ""};
};

}  // namespace wl
