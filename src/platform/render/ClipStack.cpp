#include "platform/render/ClipStack.h"

#include <algorithm>
#include <cmath>

namespace wl {

void ClipStack::Begin(Painter& painter, SDL_Rect canvasPixels) {
    painter_ = &painter;
    stack_.assign(1, canvasPixels);
    Apply();
}

void ClipStack::Push(Rect canvasRect) {
    // Canvas y runs up, window y down: the rectangle's top edge gives the window's top row.
    const Letterbox& box = painter_->letterbox();
    const Vector2 topLeft = box.CanvasToWindow({canvasRect.x, canvasRect.y + canvasRect.height});
    const Vector2 bottomRight = box.CanvasToWindow({canvasRect.x + canvasRect.width, canvasRect.y});
    const int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
    const int x1 = static_cast<int>(std::lround(bottomRight.x)), y1 = static_cast<int>(std::lround(bottomRight.y));
    const SDL_Rect& outer = stack_.back();
    const int left = std::max(x0, outer.x), top = std::max(y0, outer.y);
    const int right = std::min(x1, outer.x + outer.w), bottom = std::min(y1, outer.y + outer.h);
    stack_.push_back({left, top, std::max(0, right - left), std::max(0, bottom - top)});
    Apply();
}

void ClipStack::PushArea(SDL_Rect pixels) {
    stack_.push_back(pixels);
    Apply();
}

void ClipStack::Pop() {
    if (stack_.size() > 1) stack_.pop_back();
    Apply();
}

void ClipStack::Apply() const {
    if (empty()) return;                    // nothing is drawn inside an empty area, see empty()
    painter_->SetClipRect(&stack_.back());  // what was drawn inside the last area lands first
}

}  // namespace wl
