/*
 * Holds one process-wide callback: SetPlayer replaces it, and Play calls it or logs when it is
 * empty.
 */
#include "platform/replay/WatchAgain.h"

#include "platform/core/Debug.h"
#include "platform/core/ProcessState.h"

namespace wl::WatchAgain {

namespace {
std::function<void()>& Player() {
    // Built on first call, so it already exists when kTracked's initializer passes it on.
    static std::function<void()> player;
    return player;
}
[[maybe_unused]] const bool kTracked = ProcessState::Track(Player());
}  // namespace

void SetPlayer(std::function<void()> play) { Player() = std::move(play); }

void Play() {
    if (Player())
        Player()();
    else
        Debug::Log("replay: nothing to watch it with in this run");
}

}  // namespace wl::WatchAgain
