/*
 * Makes a scroll view stop on whole pages. Start picks the direction, lays the pages out and
 * stores for each the content position that centres it; the later moves all read that table.
 * Buttons, wheel steps and finished drags only choose a target through LerpToPage, and Update then
 * glides the content there. The page icons follow the page nearest to the content's actual
 * position, during drags and glides alike.
 */
#include "store/ScrollSnapRect.h"

#include <algorithm>
#include <limits>

#include "platform/core/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"

namespace wl {

namespace {

constexpr float kPageY = -70;  // pages sit a little below the view's middle, under the title

float SquaredDistance(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

// An object that is not set, or has no Button, is passed over, so the next and previous buttons
// are optional.
void BindClick(const Ref<GameObject>& object, Component* target, const std::string& method) {
    if (!object) return;
    if (auto* button = object->GetComponent<Button>()) button->Bind(target, method);
}

}  // namespace

// Only the last character counts: a name ending in 3 gives page 0, in 7 page 1, in 9 page 2. A
// final 0, a non-digit or an empty name gives the fallback.
int StartingPageOf(const std::string& currentSheep, int fallback) {
    if (currentSheep.empty() || currentSheep.back() < '0' || currentSheep.back() > '9') return fallback;
    const int n = currentSheep.back() - '0';
    if (n >= 1 && n <= 4) return 0;
    if (n >= 5 && n <= 8) return 1;
    if (n >= 9) return 2;
    return fallback;
}

ScrollSnapRect::ScrollSnapRect() {
    RegisterMethod("NextScreen", [this] { NextScreen(); });
    RegisterMethod("PreviousScreen", [this] { PreviousScreen(); });
}

void ScrollSnapRect::Start() {
    auto* scroll = GetComponent<ScrollRect>();
    // Leaving here keeps the container null and the page table empty, and the paging methods and
    // Update test for that and do nothing.
    if (!scroll || !scroll->content) {
        Debug::LogWarning("ScrollSnapRect: no scroll view with content on " + gameObject()->name);
        return;
    }
    _scrollRectComponent = scroll;
    _container = scroll->content;
    _pageCount = _container->childCount();
    if (scroll->horizontal && !scroll->vertical) {
        _horizontal = true;
    } else if (!scroll->horizontal && scroll->vertical) {
        _horizontal = false;
    } else {
        Debug::LogWarning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        _horizontal = true;
    }
    _lerp = false;
    // The order matters: the direction decides the layout, SetPage needs the finished page table,
    // and the icons are painted for the page it chose.
    SetPagePositions();
    SetPage(StartingPageOf(PlayerPrefs::GetString("currentSheep"), startingPage));
    InitPageSelection();
    if (_showPageSelection) SetPageSelection(_currentPage);
    BindClick(nextButton, this, "NextScreen");
    BindClick(prevButton, this, "PreviousScreen");
}

// Pages side by side (or stacked), each one view wide, the content exactly as wide as all of them.
void ScrollSnapRect::SetPagePositions() {
    const Vector2 view = gameObject()->RectSize();
    const int page = static_cast<int>(_horizontal ? view.x : view.y);
    const int length = page * _pageCount;
    _fastSwipeThresholdMaxLimit = static_cast<float>(page);
    RectTransform& content = _container->rectTransform();
    const Vector2 size = _container->RectSize();
    // sizeDelta is relative to the anchors, so the missing length is added to it instead of
    // assigned. The result is right whatever the anchors are.
    if (_horizontal)
        content.sizeDelta.x += static_cast<float>(length) - size.x;
    else
        content.sizeDelta.y += static_cast<float>(length) - size.y;
    _pagePositions.clear();
    for (int i = 0; i < _pageCount; ++i) {
        const int offset = page / 2 - length / 2 + i * page;  // whole units, halves toward zero
        GameObject* child = _container->GetChild(i);
        const Vector2 at =
            _horizontal ? Vector2{static_cast<float>(offset), kPageY} : Vector2{0, -static_cast<float>(offset)};
        child->rectTransform().anchoredPosition = at;
        // To centre a page the content moves opposite to the page's own offset. With a view 720
        // wide and three pages, the pages sit at -720, 0 and 720 and the content stops at 720, 0
        // and -720. kPageY is left out, so the content does not shift vertically.
        _pagePositions.push_back(_horizontal ? Vector2{-at.x, 0} : Vector2{0, -at.y});
    }
}

// The inner max keeps the upper bound at 0 when there are no pages; std::clamp must not get an
// upper bound below the lower one.
int ScrollSnapRect::ClampPage(int index) const { return std::clamp(index, 0, std::max(_pageCount - 1, 0)); }

Vector2 ScrollSnapRect::ContentPosition() const {
    return _container ? _container->rectTransform().anchoredPosition : Vector2{};
}

void ScrollSnapRect::SetPage(int index) {
    if (_pagePositions.empty()) return;
    _currentPage = ClampPage(index);
    _container->rectTransform().anchoredPosition = _pagePositions[static_cast<size_t>(_currentPage)];
}

// The current page changes at once, before the glide ends, so two quick presses of "next" advance
// two pages. An index past either end is clamped and glides back to the edge page.
void ScrollSnapRect::LerpToPage(int index) {
    if (_pagePositions.empty()) return;
    _currentPage = ClampPage(index);
    _lerpTo = _pagePositions[static_cast<size_t>(_currentPage)];
    _lerp = true;
}

void ScrollSnapRect::NextScreen() { LerpToPage(_currentPage + 1); }
void ScrollSnapRect::PreviousScreen() { LerpToPage(_currentPage - 1); }

int ScrollSnapRect::GetNearestPage() const {
    const Vector2 at = ContentPosition();
    float best = std::numeric_limits<float>::max();
    int nearest = _currentPage;
    for (size_t i = 0; i < _pagePositions.size(); ++i) {
        const float distance = SquaredDistance(at, _pagePositions[i]);
        if (distance < best) {  // strictly: a tie keeps the lower page
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void ScrollSnapRect::InitPageSelection() {
    _showPageSelection = false;
    // No page has index -1, so the first SetPageSelection call always paints the icons.
    _previousPageSelectionIndex = -1;
    _pageSelectionImages.clear();
    const GameObject* icons = pageSelectionIcons.get();
    if (!icons || !unselectedPage || !selectedPage || icons->childCount() != _pageCount) {
        Debug::LogWarning("Different count of pages and selection icons - will not show page selection");
        return;
    }
    _showPageSelection = true;
    for (int i = 0; i < icons->childCount(); ++i) {
        auto* image = icons->GetChild(i)->GetComponent<Image>();
        if (!image)
            Debug::LogWarning("Page selection icon at position " + std::to_string(i) + " is missing Image component");
        // A missing image is stored as well, so that an icon's index stays equal to its page
        // number.
        _pageSelectionImages.emplace_back(image);
    }
}

// The current page's icon shows the selected picture, the others the unselected one, each at
// the picture's own size.
void ScrollSnapRect::SetPageSelection(int index) {
    if (_previousPageSelectionIndex == index) return;
    for (size_t i = 0; i < _pageSelectionImages.size(); ++i) {
        Image* image = _pageSelectionImages[i].get();
        if (!image) continue;
        image->sprite = static_cast<int>(i) == index ? selectedPage : unselectedPage;
        image->rectTransform().sizeDelta = {static_cast<float>(image->sprite->width),
                                            static_cast<float>(image->sprite->height)};
    }
    _previousPageSelectionIndex = index;
}

void ScrollSnapRect::Update() {
    if (!_lerp || !_container) return;
    // Each frame covers a share of the remaining distance, a fifth when the product is 0.2. The
    // cap of 1 keeps a long frame from overshooting the target.
    const float t = std::min(decelerationRate * Time::deltaTime(), 1.f);
    const Vector2 at = ContentPosition();
    Vector2 next = at + (_lerpTo - at) * t;
    // The steps keep shrinking, so the glide ends by snapping once it is within half a unit (0.25
    // is that distance squared). Clearing the velocity keeps the scroll view from drifting off the
    // page afterwards.
    if (SquaredDistance(next, _lerpTo) < 0.25f) {
        next = _lerpTo;
        _lerp = false;
        if (_scrollRectComponent) _scrollRectComponent->velocity = {0, 0};
    }
    _container->rectTransform().anchoredPosition = next;
    if (_showPageSelection) SetPageSelection(GetNearestPage());
}

// Stops a running glide so that it does not pull against the finger, and makes the next OnDrag
// record a new start.
void ScrollSnapRect::OnBeginDrag(const PointerEventData&) {
    _lerp = false;
    _dragging = false;
}

// The first step of a drag notes when and where it began; the later ones keep the icons on the
// nearest page.
void ScrollSnapRect::OnDrag(const PointerEventData&) {
    if (!_dragging) {
        _dragging = true;
        _timeStamp = Engine::Current().time().realtimeSinceStartup;
        _startPosition = ContentPosition();
    } else if (_showPageSelection) {
        SetPageSelection(GetNearestPage());
    }
}

void ScrollSnapRect::OnEndDrag(const PointerEventData&) {
    const Vector2 at = ContentPosition();
    // Positive means forward in both directions: the content moved left, or up when the pages are
    // stacked.
    const float difference = _horizontal ? _startPosition.x - at.x : -(_startPosition.y - at.y);
    const double elapsed = Engine::Current().time().realtimeSinceStartup - _timeStamp;
    const float distance = std::abs(difference);
    // A quick swipe turns one page even if the nearest page is still the old one. A drag that is
    // slow, too short or at least a full page long settles on the nearest page.
    if (elapsed < fastSwipeThresholdTime && distance > static_cast<float>(fastSwipeThresholdDistance) &&
        distance < _fastSwipeThresholdMaxLimit) {
        if (difference > 0)
            NextScreen();
        else
            PreviousScreen();
    } else {
        LerpToPage(GetNearestPage());
    }
    _dragging = false;
}

void ScrollSnapRect::OnScroll(const PointerEventData& data) {
    // The vertical wheel wins over the horizontal one and is negated, so scrolling down goes
    // forward. Each event moves one page, however large its delta.
    const float notches = data.scrollDelta.y != 0 ? -data.scrollDelta.y : data.scrollDelta.x;
    if (notches > 0)
        NextScreen();
    else if (notches < 0)
        PreviousScreen();
}

}  // namespace wl
