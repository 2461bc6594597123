/*
 * Builds a bare scroll view for each table row, lets one frame pass so that the page view sets
 * itself up, then reads back the warnings logged, the place of the second page and the picture on
 * the first icon. Rows differ only in the direction flags and the icons. The log capture and the
 * engine are made anew for each row, so no row sees what another left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "art/Pictures.h"
#include "platform/storage/LogCapture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "store/ScrollSnapRect.h"

namespace wl::test {
namespace {

// The test compares whole log lines, so these must match the logged wording to the letter.
constexpr const char* kConfusing = "Confusing setting of horizontal/vertical direction. Default set to horizontal.";
constexpr const char* kCounts = "Different count of pages and selection icons - will not show page selection";
constexpr const char* kNoImage = "Page selection icon at position 1 is missing Image component";

struct SetupCase {
    const char* name;
    bool horizontal, vertical;
    int icons;
    bool secondIconHasImage;
    const char* warning;    // nullptr: none of the page view's warnings
    // Measured from the middle of both pages: side by side, page 1 is centred half a width to the
    // right, 400 / 2 = 200; stacked, it is half a height down, 300 / 2 = 150, hence -150.
    Vector2 secondPage;     // where page 1 is put
    const char* firstIcon;  // its picture after the set-up, nullptr for none
};

// A 400 × 300 view with two pages and a row of icons.
TEST(PageSetup, TheDirectionAndTheIconsAreCheckedAndSaidWhenOff) {
    const SetupCase cases[] = {
        {"horizontal", true, false, 2, true, nullptr, {200, -70}, "pageDotOn"},
        {"vertical", false, true, 2, true, nullptr, {0, -150}, "pageDotOn"},
        {"both ways is horizontal", true, true, 2, true, kConfusing, {200, -70}, "pageDotOn"},
        {"neither way is horizontal", false, false, 2, true, kConfusing, {200, -70}, "pageDotOn"},
        {"more icons than pages show none", true, false, 3, true, kCounts, {200, -70}, nullptr},
        {"an icon without a picture", true, false, 2, false, kNoImage, {200, -70}, "pageDotOn"},
    };
    for (const SetupCase& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Engine engine;
        GameObject* view = GameObject::Create("View");
        view->rectTransform().sizeDelta = {400, 300};
        GameObject* content = GameObject::Create("Content", view);
        for (const char* page : {"1", "2"}) GameObject::Create(page, content);
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = c.horizontal;
        scroll->vertical = c.vertical;
        auto* snap = view->AddComponent<ScrollSnapRect>();
        GameObject* icons = GameObject::Create("Icons", view);
        for (int i = 0; i < c.icons; ++i) {
            GameObject* icon = GameObject::Create("Dot", icons);
            // Only position 1 may lose its Image, as that is the position kNoImage names; icon 0
            // keeps its own because the last check reads through it.
            if (i != 1 || c.secondIconHasImage) icon->AddComponent<Image>();
        }
        snap->pageSelectionIcons = icons;
        snap->selectedPage = art::PageDot(true);
        snap->unselectedPage = art::PageDot(false);
        // The set-up runs in this frame, so pages, directions, icons and both pictures must be in
        // place before it.
        engine.Tick(1 / 60.f);

        const std::vector<std::string> warnings = log.Lines(LogLevel::Warning);
        // Looks for all three in every row, so a wrong extra warning fails as well as a lacking
        // one.
        for (const char* warning : {kConfusing, kCounts, kNoImage}) {
            const bool said = std::find(warnings.begin(), warnings.end(), warning) != warnings.end();
            EXPECT_EQ(said, c.warning && std::string(c.warning) == warning) << warning;
        }
        EXPECT_EQ(content->GetChild(1)->rectTransform().anchoredPosition, c.secondPage);
        const SpriteRef& first = icons->GetChild(0)->GetComponent<Image>()->sprite;
        EXPECT_EQ(first ? first->name : "none", c.firstIcon ? c.firstIcon : "none");
    }
}

}  // namespace
}  // namespace wl::test
