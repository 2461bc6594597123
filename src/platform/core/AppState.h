#pragma once
#include <functional>

namespace wl {

/// Whether the player has the game in front of them. The window reports changes (minimised or
/// focus lost: background; restored or focused again: foreground), as a phone reports leaving
/// and returning to the app.
enum class AppState { Background, Foreground };

/// Who hears app state changes. Main thread only; the process starts in the foreground.
namespace AppStateEvents {
using Listener = std::function<void(AppState)>;
/// Adds a listener; the returned id removes it again.
int Subscribe(Listener listener);
void Unsubscribe(int id);
/// The window's report. A report of the state the app is already in changes nothing.
void Report(AppState state);
AppState Current();
/// While held, the window's reports change nothing: a replay plays the recorded ones instead,
/// through ReportFromReplay.
void SetHeld(bool held);
void ReportFromReplay(AppState state);
/// Back to the foreground with no listeners (between tests).
void ResetForTests();
}  // namespace AppStateEvents

}  // namespace wl
