/*
 * Counts clicks through a method registered by name for buttons to bind, and rewrites the label
 * after each.
 */
#include "scenes/sample/ClickCounter.h"

namespace wl {

void ClickCounter::Awake() {
    RegisterMethod("OnCountClick", [this] { OnCountClick(); });
    Show();
}

void ClickCounter::OnCountClick() {
    ++count_;
    Show();
}

void ClickCounter::Show() {
    if (label) label->text = "Clicks: " + std::to_string(count_);
}

}  // namespace wl
