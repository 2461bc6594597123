/*
 * Checks which object a canvas point hits and which button a press there belongs to, then how a
 * clicked button runs its bound operations and listeners. Each hit case starts from the same two
 * overlapping buttons, changes the scene through its arrange function and queries UIHit at one
 * point. The two answers can differ: an object may be topmost without leading to a clickable
 * button, and then it blocks the press from whatever lies below.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/RectMask2D.h"
#include "platform/ui/UIHit.h"
#include "platform/ui/UiFixture.h"

namespace wl::test {
namespace {

// Two overlapping 200 × 200 buttons: Low (x −100 … 100) and High, its later sibling (x −50 … 150).
struct Layout {
    GameObject* low;
    GameObject* high;
};

// The panel spans x −360 … 360 and y −640 … 640, so it covers both buttons at every point where a
// case uses it.
GameObject* AddPanel(bool raycastTarget) {
    GameObject* panel = MakeImage("Panel", {0, 0}, {720, 1280});
    panel->GetComponent<Image>()->raycastTarget = raycastTarget;
    return panel;
}

struct HitCase {
    const char* name;
    // Runs once both buttons exist, so a panel it creates comes later and lies over them.
    std::function<void(Layout&)> arrange;
    Vector2 point;
    const char* button;   // expected ButtonAt, nullptr for none
    const char* topMost;  // expected TopMost, nullptr for none
};

const HitCase kHitCases[] = {
    {"later sibling is on top", [](Layout&) {}, {0, 0}, "High", "High"},
    {"only the lower one reaches here", [](Layout&) {}, {-80, 0}, "Low", "Low"},
    {"outside every rectangle", [](Layout&) {}, {300, 300}, nullptr, nullptr},
    {"a child graphic hands the press to its button",
     [](Layout& l) {
         // The icon is centred in High, so it spans x 25 … 75 on the canvas and contains the point
         // at 50. It is the topmost hit itself, while the button is found through its parent.
         MakeImage("Icon", {0, 0}, {50, 50}, l.high)->GetComponent<Image>()->raycastTarget = true;
     },
     {50, 0},
     "High",
     "Icon"},
    {"a raycast-target panel above blocks", [](Layout&) { AddPanel(true); }, {0, 0}, nullptr, "Panel"},
    {"a plain panel above lets the press through", [](Layout&) { AddPanel(false); }, {0, 0}, "High", "High"},
    {"a group that does not block raycasts lets it through",
     [](Layout&) { AddPanel(true)->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
     {0, 0},
     "High",
     "High"},
    {"a group that does not block raycasts hides its buttons",
     [](Layout& l) { l.high->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
     {0, 0},
     "Low",
     "Low"},
    {"a non-interactable button is not clickable and still covers",
     [](Layout& l) { l.high->GetComponent<Button>()->interactable = false; },
     {0, 0},
     nullptr,
     "High"},
    {"a non-interactable group above the button",
     [](Layout& l) {
         GameObject* group = GameObject::Create("Group");
         // The flag reaches buttons below the group in the hierarchy: High still covers Low, but
         // neither of them gets the press.
         group->AddComponent<CanvasGroup>()->interactable = false;
         l.high->SetParent(group);
     },
     {0, 0},
     nullptr,
     "High"},
    {"an inactive button is skipped", [](Layout& l) { l.high->SetActive(false); }, {0, 0}, "Low", "Low"},
    {"a disabled button with a plain image catches nothing",
     [](Layout& l) { l.high->GetComponent<Button>()->set_enabled(false); },
     {0, 0},
     "Low",
     "Low"},
    {"the persistent scene lies on top",
     [](Layout& l) { Engine::Current().DontDestroyOnLoad(l.low); },
     {0, 0},
     "Low",
     "Low"},
    {"the world rectangle follows the scale",
     [](Layout& l) {
         // Doubling the width around the centre at x 50 makes High span −150 … 250, so 240 falls
         // inside; unscaled it ends at 150.
         l.high->rectTransform().localScale = {2, 2, 1};
     },
     {240, 0},
     "High",
     "High"},
    {"a button scaled to nothing covers nothing",
     [](Layout& l) {
         l.high->rectTransform().localScale = {0, 0, 1};
     },
     {0, 0},
     "Low",
     "Low"},
    {"a mask keeps the pointer from its children outside it",
     [](Layout& l) {
         GameObject* view = MakeImage("View", {-150, 0}, {200, 200});  // x −250 … −50
         view->AddComponent<RectMask2D>();
         // High's offset of 50 now counts from the view's centre at −150, which moves it to x −200
         // … 0. The point at 0 is past the mask's right edge at −50, so the press goes to Low.
         l.high->SetParent(view);
     },
     {0, 0},
     "Low",
     "Low"},
    {"inside the mask its children still take the press",
     [](Layout& l) {
         GameObject* view = MakeImage("View", {-150, 0}, {200, 200});
         view->AddComponent<RectMask2D>();
         l.high->SetParent(view);  // now at x −200 … 0 on the canvas
     },
     {-75, 0},
     "High",
     "High"},
};

TEST(ButtonHit, TopMostCatcherDecides) {
    for (const HitCase& c : kHitCases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case keeps the objects of one arrangement out of the next.
        Engine engine;
        Layout layout{MakeButton("Low", {0, 0}, {200, 200}), MakeButton("High", {50, 0}, {200, 200})};
        c.arrange(layout);
        const Button* button = UIHit::ButtonAt(c.point);
        const GameObject* top = UIHit::TopMost(c.point);
        // A missing hit becomes the word "none", so a wrong answer prints as two readable names.
        EXPECT_EQ(button ? button->name() : "none", c.button ? c.button : "none");
        EXPECT_EQ(top ? top->name : "none", c.topMost ? c.topMost : "none");
    }
}

TEST(ButtonClick, RunsOperationsInOrderThenListeners) {
    Engine engine;
    GameObject* host = GameObject::Create("Host");
    auto* counter = host->AddComponent<ClickCounter>();
    GameObject* doomed = GameObject::Create("Doomed");
    auto* gone = doomed->AddComponent<ClickCounter>();
    auto* button = host->AddComponent<Button>();
    button->Bind(counter, "OnEmojiShow", 2)->Bind(gone, "OnTap")->Bind(counter, "OnTap");
    std::vector<std::string> seen;
    // The listener notes the count at the moment it runs, so "listener after 1" proves that the
    // bound OnTap came before it.
    button->listeners.push_back([&] { seen.push_back("listener after " + std::to_string(counter->clicks)); });
    // The tick lets the destruction take effect before the click. The binding itself stays in the
    // list, which is why the last OnTap is still at index 2.
    Destroy(doomed);
    engine.Tick(1 / 60.f);

    // The button's label is that of its first operation, with the bound argument in parentheses;
    // one bound without an argument shows only its name.
    EXPECT_EQ(button->OperationLabel(), "OnEmojiShow(2)");
    EXPECT_EQ(button->onClick[2].Label(), "OnTap");
    button->Click();  // the destroyed target is skipped, the rest still runs
    EXPECT_EQ(counter->emojis, std::vector<int>{2});
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(seen, std::vector<std::string>{"listener after 1"});
}

}  // namespace
}  // namespace wl::test
