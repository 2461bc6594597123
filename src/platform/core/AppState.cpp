/*
 * Holds one app state for the whole process and calls the subscribed listeners when it changes.
 * Window reports are dropped while held; replayed ones skip that check and join the same delivery.
 */
#include "platform/core/AppState.h"

#include <map>

#include "platform/core/ProcessState.h"

namespace wl::AppStateEvents {

namespace {
struct State {
    AppState current = AppState::Foreground;
    std::map<int, Listener> listeners;
    int nextId = 1;
    bool held = false;
};

State& Shared() {
    static State state;
    return state;
}
[[maybe_unused]] const bool kTracked = ProcessState::Track(Shared());
}  // namespace

int Subscribe(Listener listener) {
    State& s = Shared();
    s.listeners[s.nextId] = std::move(listener);
    return s.nextId++;
}

void Unsubscribe(int id) { Shared().listeners.erase(id); }

namespace {
void Deliver(AppState state) {
    State& s = Shared();
    if (state == s.current) return;
    // Stored before the calls, so Current() gives the new state inside a listener.
    s.current = state;
    // A copy: a listener may subscribe or unsubscribe while it hears the change.
    const auto listeners = s.listeners;
    // A listener removed during this round is still called; one added first hears the next change.
    for (const auto& [id, listener] : listeners)
        if (listener) listener(state);
}
}  // namespace

void Report(AppState state) {
    if (!Shared().held) Deliver(state);
}

void SetHeld(bool held) { Shared().held = held; }

void ReportFromReplay(AppState state) { Deliver(state); }

AppState Current() { return Shared().current; }

void ResetForTests() { Shared() = State{}; }

}  // namespace wl::AppStateEvents
