#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace wl {

/// The process-wide values of the engine, its services and the game (the current engine, the
/// bound stored preferences, the services, the components' static fields, ...). A second world,
/// such as a replay watched from a result screen, runs in the same process beside the player's
/// own: each module registers its values once, and a ProcessWorld holds a whole other set of them,
/// exchanged with the ones in place around each of that world's frames.
namespace ProcessState {

/// One tracked value: makes a fresh copy (the value as the process started) and exchanges the
/// value in place with such a copy.
struct Entry {
    std::function<std::shared_ptr<void>()> fresh;
    std::function<void(void*)> exchange;
};
/// Registers an entry; returns true, to be kept in a namespace-scope constant.
bool Register(Entry entry);

/// Tracks `value`, whose state now (at static initialisation) is what a new world starts with. A
/// value that cannot be copied (it holds a pending task, say) starts a new world default-made.
template <class T>
bool Track(T& value) {
    std::function<std::shared_ptr<void>()> fresh;
    if constexpr (std::is_copy_constructible_v<T>) {
        fresh = [initial = value] { return std::shared_ptr<void>(std::make_shared<T>(initial)); };
    } else {
        fresh = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
    }
    return Register({std::move(fresh), [&value](void* other) { std::swap(value, *static_cast<T*>(other)); }});
}

}  // namespace ProcessState

/// Another set of every tracked process-wide value, starting as the process started. Swap()
/// exchanges it with the values in place: once to enter the world, once more to leave it. It must
/// be left (an even number of swaps) when destroyed.
class ProcessWorld {
public:
    ProcessWorld();
    ~ProcessWorld();
    ProcessWorld(const ProcessWorld&) = delete;
    ProcessWorld& operator=(const ProcessWorld&) = delete;

    void Swap();
    bool entered() const { return entered_; }

private:
    std::vector<std::shared_ptr<void>> values_;
    bool entered_ = false;
};

/// Enters `world` for the scope's length.
class InProcessWorld {
public:
    explicit InProcessWorld(ProcessWorld& world) : world_(world) { world_.Swap(); }
    ~InProcessWorld() { world_.Swap(); }
    InProcessWorld(const InProcessWorld&) = delete;
    InProcessWorld& operator=(const InProcessWorld&) = delete;

private:
    ProcessWorld& world_;
};

}  // namespace wl
