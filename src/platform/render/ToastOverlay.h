#pragma once
#include <deque>
#include <string>

namespace wl {

struct DrawContext;

/// The desktop stand-in for Android's short toast: a dark pill with white text near the bottom
/// of the canvas for about two seconds. Toasts asked for while one shows wait their turn, each
/// with its own text.
class ToastOverlay {
public:
    static constexpr double kShowSeconds = 2.0;

    void Show(const std::string& text) { waiting_.push_back(text); }
    /// `now` is real time in seconds (toasts ignore the game's time scale).
    void Draw(DrawContext& ctx, double now);

private:
    std::deque<std::string> waiting_;  // the front one is showing once shownAt_ is set
    double shownAt_ = -1;              // real time the front toast first showed; -1 before that
};

}  // namespace wl
