#pragma once
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Sprite.h"
#include "platform/ui/PointerEvents.h"

namespace wl {

class Image;
class ScrollRect;

/// Turns a scroll view into a row (or column) of whole pages: a drag ends on the nearest page,
/// a quick swipe moves one page on, the page buttons glide one page, and page icons show where
/// the view is. Sits on the scroll view's object; the pages are the children of its content.
class ScrollSnapRect : public Component,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler,
                       public IScrollHandler {
    WL_COMPONENT(ScrollSnapRect)
public:
    ScrollSnapRect();

    /// The page shown first when the stored selection does not say.
    int startingPage = 0;
    /// A drag shorter than this (seconds) and longer than the distance is a swipe.
    float fastSwipeThresholdTime = 0.3f;
    int fastSwipeThresholdDistance = 100;
    /// How fast the glide closes in on its page (per second).
    float decelerationRate = 10;
    /// Page icons: a container with one child image per page, and the two pictures.
    Ref<GameObject> pageSelectionIcons;
    SpriteRef unselectedPage;
    SpriteRef selectedPage;
    Ref<GameObject> nextButton;
    Ref<GameObject> prevButton;

    void Start() override;
    void Update() override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    /// The wheel turns the pages one at a time.
    void OnScroll(const PointerEventData& data) override;

    void NextScreen();
    void PreviousScreen();

    int currentPage() const { return _currentPage; }
    bool gliding() const { return _lerp; }
    /// Where the content stands when page `index` is shown.
    Vector2 pagePosition(int index) const { return _pagePositions.at(static_cast<size_t>(index)); }
    /// The page whose position is nearest the content's (ties to the lower index).
    int GetNearestPage() const;

private:
    void SetPagePositions();
    void SetPage(int index);
    void InitPageSelection();
    void SetPageSelection(int index);
    void LerpToPage(int index);
    Vector2 ContentPosition() const;
    int ClampPage(int index) const;

    Ref<ScrollRect> _scrollRectComponent;
    Ref<GameObject> _container;
    bool _horizontal = true;
    int _pageCount = 0;
    int _currentPage = 0;
    bool _lerp = false;
    Vector2 _lerpTo;
    std::vector<Vector2> _pagePositions;
    float _fastSwipeThresholdMaxLimit = 0;
    bool _dragging = false;
    double _timeStamp = 0;
    Vector2 _startPosition;
    bool _showPageSelection = false;
    int _previousPageSelectionIndex = -1;
    std::vector<Ref<Image>> _pageSelectionImages;
};

/// The page the stored selection "currentSheep" lies on (its last character, as a number n:
/// 1 … 4 → 0, 5 … 8 → 1, 9 … 12 → 2), or `fallback` when it says nothing.
int StartingPageOf(const std::string& currentSheep, int fallback);

}  // namespace wl
