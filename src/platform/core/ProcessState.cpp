/*
 * Holds the registry of tracked values and exchanges a world's copies with them by index.
 */
#include "platform/core/ProcessState.h"

#include <cassert>

namespace wl {

namespace {
std::vector<ProcessState::Entry>& Entries() {
    // Built on first call, so registration works in any static initialisation order.
    static std::vector<ProcessState::Entry> entries;
    return entries;
}
}  // namespace

bool ProcessState::Register(Entry entry) {
    Entries().push_back(std::move(entry));
    return true;
}

ProcessWorld::ProcessWorld() {
    for (const ProcessState::Entry& entry : Entries()) values_.push_back(entry.fresh());
}

ProcessWorld::~ProcessWorld() { assert(!entered_ && "a process world destroyed while entered"); }

void ProcessWorld::Swap() {
    const std::vector<ProcessState::Entry>& entries = Entries();
    // An entry registered after this world was built has no copy here and is not exchanged.
    for (size_t i = 0; i < values_.size(); ++i) entries[i].exchange(values_[i].get());
    entered_ = !entered_;
}

}  // namespace wl
