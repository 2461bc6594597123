/*
 * Keeps one process-wide list of recent toasts and an optional presenter. Show records a toast
 * before presenting it, so the presenter already finds it in Recent().
 */
#include "platform/system/Toast.h"

#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"

namespace wl {

namespace {

struct ToastState {
    Toast::Presenter presenter;
    std::vector<ToastRecord> recent;
};

// Built on first use, so the tracking below and calls made during static initialisation find a
// constructed object.
ToastState& State() {
    static ToastState state;
    return state;
}
[[maybe_unused]] const bool kTracked = ProcessState::Track(State());

double GameTime() { return Engine::HasCurrent() ? Engine::Current().time().time : 0.0; }

}  // namespace

void Toast::Show(const std::string& text) {
    ToastState& state = State();
    state.recent.push_back({text, GameTime()});
    // Each call adds one entry, so dropping one is enough: the 17th toast pushes out the first.
    if (state.recent.size() > kRecentLimit) state.recent.erase(state.recent.begin());
    if (state.presenter) state.presenter(text);
}

void Toast::SetPresenter(Presenter presenter) { State().presenter = std::move(presenter); }

const std::vector<ToastRecord>& Toast::Recent() { return State().recent; }

void Toast::ClearRecent() { State().recent.clear(); }

}  // namespace wl
