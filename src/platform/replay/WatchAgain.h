#pragma once
#include <functional>

namespace wl {

/// Watching the match just played once more, from its result screen. The application says how
/// (a window plays the replay of the match so far at twice its speed, the back key skips the
/// rest); where there is nothing to watch it with (headless) the request is only logged.
namespace WatchAgain {
void SetPlayer(std::function<void()> play);
void Play();
}  // namespace WatchAgain

}  // namespace wl
