#pragma once
#include <functional>
#include <string>
#include <vector>

namespace wl {

/// A short toast that was asked for, with the game time at which it was asked for.
struct ToastRecord {
    std::string text;
    double time = 0;
};

/// The stand-in for Android's toast bridge. Every toast is recorded (the scene dump and tests read
/// the recent ones); the desktop window installs a presenter that draws it. Headless there is no
/// presenter and the record is all there is. Main thread only.
class Toast {
public:
    Toast() = delete;

    /// How many toasts Recent() keeps; older ones are dropped first.
    static constexpr size_t kRecentLimit = 16;

    /// Shows `text` as a short toast: records it and hands a copy to the presenter, if any.
    static void Show(const std::string& text);
    /// What shows a toast; nullptr removes it.
    using Presenter = std::function<void(const std::string& text)>;
    static void SetPresenter(Presenter presenter);
    /// The most recent toasts, oldest first.
    static const std::vector<ToastRecord>& Recent();
    /// Forgets the recorded toasts (tests, a fresh run).
    static void ClearRecent();
};

}  // namespace wl
