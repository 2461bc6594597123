/*
 * Lays out the sheep store as a hidden popup, driven by the table in StoreItems(). BuildStore
 * makes the dimming root and the card, then BuildPagedView cuts the table into pages of four and
 * BuildItem gives each entry a tile with three stacked looks and a StoreManager holding its rules.
 * The paged view must be built before the header, since the header hands its count text to the
 * storeParent created there. The tiles share one unlock sound, owned by the popup, and the click
 * sound passed in by the caller.
 */
#include "scenes/home/StoreLayout.h"

#include <cctype>

#include "art/Pictures.h"
#include "art/Sounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/MainParts.h"
#include "store/ScrollSnapRect.h"
#include "store/StoreManager.h"
#include "store/storeParent.h"

namespace wl {

namespace {

using mainscene::Box;
using mainscene::Picture;

// ItemPosition knows four places, in two columns and two rows: with a larger page, index 4 would
// land on index 2 at (-145, -127).
constexpr int kItemsPerPage = 4;
constexpr Vector2 kPopSize{660, 860};
constexpr Vector2 kViewSize{600, 700};  // the paged view; pages sit 70 below its middle
constexpr Vector2 kViewPosition{0, 20};
constexpr Vector2 kPageSize{600, 520};
constexpr Vector2 kTileSize{270, 240};
constexpr Vector2 kSheepSize{160, 160};
constexpr Vector2 kSheepPosition{0, 10};
constexpr Vector2 kBadgeSize{236, 54};
constexpr float kBadgeY = -84;
// The requirement label's holder shrinks it: a label of font 36 reads at about 22.
constexpr float kHolderScale = 0.6f;

const Color kCream = Color::FromBytes(255, 247, 232);
const Color kViolet = Color::FromBytes(122, 92, 196);
const Color kDeepViolet = Color::FromBytes(84, 66, 120);
const Color kTile = Color::FromBytes(255, 255, 255);
const Color kLockedTile = Color::FromBytes(222, 216, 232);
const Color kGreen = Color::FromBytes(104, 186, 78);
const Color kGold = Color::FromBytes(255, 196, 52);
const Color kRed = Color::FromBytes(229, 83, 75);
const Color kInk = Color::FromBytes(58, 42, 63);
const Color kShadow = Color::FromBytes(60, 52, 76, 215);

Text* Label(GameObject* object, const std::string& words, int size, Color color, bool bold = true) {
    auto* text = object->AddComponent<Text>();
    text->text = words;
    text->fontSize = size;
    text->color = color;
    text->bold = bold;
    return text;
}

GameObject* Stretched(const std::string& name, GameObject* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->rectTransform().StretchToParent();
    return object;
}

// A round button with an icon, its click bound to `method` of `target` (when there is one).
GameObject* RoundButton(const std::string& name, GameObject* parent, Vector2 position, Color tint,
                        const SpriteRef& icon, Component* target = nullptr, const std::string& method = "") {
    GameObject* button = Box(name, parent, {76, 76}, position);
    Picture(button, art::RoundButton(), tint)->raycastTarget = true;
    auto* click = button->AddComponent<Button>();
    if (target) click->Bind(target, method);
    Picture(Box("Icon", button, {44, 44}), icon);
    return button;
}

// A pill of `tint` at the tile's bottom with a caption.
GameObject* Tag(GameObject* parent, const std::string& caption, Color tint) {
    GameObject* tag = Box("Tag", parent, kBadgeSize, {0, kBadgeY});
    Picture(tag, art::ButtonBack(), tint);
    Label(Box("Text", tag, kBadgeSize), caption, 24, Color::White());
    return tag;
}

GameObject* Sheep(GameObject* parent, const std::string& skin, Color tint) {
    Image* image = Picture(Box("Sheep", parent, kSheepSize, kSheepPosition), art::SheepSprite(skin, 5, false), tint);
    image->preserveAspect = true;
    return image->gameObject();
}

// Child 0: a dimmed tile, the skin's shadow under a padlock, and the requirement badge whose
// child 0 → child 0 is the label (its holder shrinks it; a reward item's badge shows a film).
void BuildLockedLook(GameObject* item, const StoreItemSetup& setup) {
    GameObject* locked = Stretched("Locked", item);
    GameObject* badge = Box("Badge", locked, kBadgeSize, {0, kBadgeY});
    Picture(badge, art::ButtonBack(), kDeepViolet);
    // The holder is enlarged by what its scale takes away: 236 / 0.6 is about 393, and 393 * 0.6
    // is 236 again, so it still covers the badge.
    GameObject* holder = Box("Holder", badge, kBadgeSize * (1 / kHolderScale));
    holder->rectTransform().localScale = {kHolderScale, kHolderScale, 1};
    Label(Box("Label", holder, {440, 80}), "", 34, Color::White());
    if (setup.rewardBased) {
        // The shrunk "WATCH AD" sits right of its centre; the film and the words share the badge.
        holder->rectTransform().anchoredPosition = {-22, 0};
        Picture(Box("Film", badge, {42, 42}, {-58, 0}), art::IconVideo());
    }
    Sheep(locked, setup.skin, kShadow);
    Picture(Box("Lock", locked, {60, 60}, {0, 4}), art::IconLock());
}

// Child 1: the sheep in full colour. The SELECT pill is just a picture with words; the button sits
// on the tile.
void BuildUnlockedLook(GameObject* item, const StoreItemSetup& setup) {
    GameObject* unlocked = Stretched("Unlocked", item);
    Sheep(unlocked, setup.skin, Color::White());
    Tag(unlocked, "SELECT", kGreen);
}

// Child 2: a gold border, the sheep, an "IN USE" tag and a tick.
void BuildSelectedLook(GameObject* item, const StoreItemSetup& setup) {
    GameObject* selected = Stretched("Selected", item);
    Picture(Stretched("Frame", selected), art::PanelBack(), kGold);
    GameObject* inner = Stretched("Inner", selected);
    // On a stretched object the size is relative to the parent, so -16 insets it by 8 on each
    // side: a 270 by 240 tile keeps a gold rim around a 254 by 224 middle.
    inner->rectTransform().sizeDelta = {-16, -16};
    Picture(inner, art::PanelBack(), kTile);
    Sheep(selected, setup.skin, Color::White());
    Tag(selected, "IN USE", Color::FromBytes(232, 160, 20));
    Picture(Box("Tick", selected, {56, 56}, {104, 90}), art::IconCheck());
}

// toupper is undefined for most negative values, hence the cast through unsigned char; "panda"
// becomes "Panda" and an empty name stays empty.
std::string DisplayName(const std::string& skin) {
    std::string name = skin;
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

GameObject* BuildItem(GameObject* page, Vector2 position, const StoreItemSetup& setup, AudioSource* unlock,
                      AudioSource* click) {
    GameObject* item = Box(setup.name, page, kTileSize, position);
    // The tint follows the item's setup, not whether the player has unlocked it, so with the
    // present table only "Sheep1" gets the white tile.
    Picture(item, art::PanelBack(), setup.rewardBased || setup.winBased ? kLockedTile : kTile);
    item->AddComponent<Button>();
    auto* manager = item->AddComponent<StoreManager>();
    manager->isRewardBasedSheep = setup.rewardBased;
    manager->isWinBasedSheep = setup.winBased;
    manager->crntStrngName = setup.skin;
    manager->requiredWins = setup.requiredWins;
    manager->unlockSound = unlock;
    manager->clickSound = click;
    // The three looks have to be the item's first children, in this order: locked 0, unlocked 1,
    // selected 2. The name and the alert follow them, so that the selected look's filled frame
    // does not cover them.
    BuildLockedLook(item, setup);
    BuildUnlockedLook(item, setup);
    BuildSelectedLook(item, setup);
    Label(Box("Name", item, {240, 40}, {0, 92}), DisplayName(setup.skin), 26, kInk);
    GameObject* alert = Box("Alert", item, {58, 58}, {112, 96});
    Picture(alert, art::RoundButton(), kRed);
    Picture(Box("Icon", alert, {38, 38}), art::IconAlert());
    alert->SetActive(false);
    return item;
}

Vector2 ItemPosition(int indexOnPage, int itemsOnPage) {
    // A lone item goes up by 70, which cancels the page's own drop of 70 and centres it in the
    // view.
    if (itemsOnPage == 1) return {0, 70};
    // Index 3 gives (145, -127). Centres 290 and 254 apart leave gaps of 20 and 14 between tiles
    // of 270 by 240.
    const float x = indexOnPage % 2 == 0 ? -145.f : 145.f;
    const float y = indexOnPage < 2 ? 127.f : -127.f;
    return {x, y};
}

// "Panel", the paged view: a clipped, horizontally scrolled "pageParent" with one page per four
// items. The pages follow the mouse and snap; the wheel and the arrows turn them one at a time.
ScrollSnapRect* BuildPagedView(GameObject* pop, AudioSource* unlock, AudioSource* click) {
    GameObject* panel = Box("Panel", pop, kViewSize, kViewPosition);
    // An invisible picture that still takes presses, so a drag can start between the tiles.
    Picture(panel, nullptr, Color::Clear())->raycastTarget = true;
    panel->AddComponent<RectMask2D>();
    // BuildStore finds this object by the path "Panel/pageParent", so neither name can change
    // alone.
    GameObject* pages = Box("pageParent", panel, kViewSize);
    auto* scroll = panel->AddComponent<ScrollRect>();
    scroll->content = pages;
    scroll->vertical = false;
    scroll->inertia = false;        // the pages glide on their own
    scroll->scrollSensitivity = 0;  // and take the wheel page by page
    auto* parent = pages->AddComponent<storeParent>();
    parent->clickSound = click;
    const std::vector<StoreItemSetup>& items = StoreItems();
    for (size_t first = 0; first < items.size(); first += kItemsPerPage) {
        GameObject* page = Box(std::to_string(first / kItemsPerPage + 1), pages, kPageSize);
        // Nine items give pages of 4, 4 and 1: at first = 8 the minimum of 1 and 4 is taken. The
        // loop condition keeps first below the size, so the unsigned subtraction cannot wrap.
        const int onPage = static_cast<int>(std::min(items.size() - first, static_cast<size_t>(kItemsPerPage)));
        for (int i = 0; i < onPage; ++i)
            BuildItem(page, ItemPosition(i, onPage), items[first + static_cast<size_t>(i)], unlock, click);
    }
    return panel->AddComponent<ScrollSnapRect>();
}

// The header is 120 high and centred at 370, flush with the card's top at 430. The caption line at
// 280 falls between it and the tiles, whose page reaches up to 210.
void BuildHeader(GameObject* pop, storeParent* parent) {
    GameObject* header = Box("Header", pop, {kPopSize.x, 120}, {0, kPopSize.y / 2 - 60});
    Picture(header, art::PanelBack(), kViolet);
    Label(Box("Title", header, {560, 90}), "SHEEP STORE", 52, Color::White())
        ->gameObject()
        ->AddComponent<Outline>()
        ->effectColor = {0.2f, 0.1f, 0.3f, 0.7f};
    const float y = kPopSize.y / 2 - 150;
    Label(Box("Caption", pop, {300, 44}, {-50, y}), "Skins unlocked", 28, kInk, false);
    parent->AVText = Label(Box("Count", pop, {140, 44}, {130, y}), "", 32, kViolet);
}

}  // namespace

// Built on the first call and kept for the rest of the program, so callers may hold the reference.
const std::vector<StoreItemSetup>& StoreItems() {
    static const std::vector<StoreItemSetup> items = {
        {"Sheep1", "white", false, false, 0}, {"Sheep2", "pink", true, false, 0},  {"Sheep3", "black", true, false, 0},
        {"Sheep4", "panda", false, true, 20}, {"Sheep5", "bull", false, true, 50}, {"Sheep6", "pig", true, false, 0},
        {"Sheep7", "deer", true, false, 0},   {"Sheep8", "hog", true, false, 0},   {"Sheep9", "bear", true, false, 0},
    };
    return items;
}

GameObject* BuildStore(GameObject* parent, const StoreWiring& wiring) {
    GameObject* store = Stretched("Store", parent);
    Picture(store, nullptr, Color{0.05f, 0.03f, 0.1f, 0.6f})->raycastTarget = true;  // the home screen waits below
    auto* unlock = store->AddComponent<AudioSource>();
    unlock->clip = art::ClipReward();
    GameObject* pop = Box("pop", store, kPopSize);
    Picture(pop, art::PanelBack(), kCream);
    ScrollSnapRect* snap = BuildPagedView(pop, unlock, wiring.clickSound);
    BuildHeader(pop, pop->Find("Panel/pageParent")->GetComponent<storeParent>());
    const float arrowY = kViewPosition.y - 70;
    // The arrows hang on the card rather than the panel, whose mask would clip them: centred at
    // 304 and 76 wide, they reach 342, past the panel's edge at 300. Their clicks are not bound
    // here; the snap view receives the objects.
    snap->nextButton = RoundButton("Next", pop, {kPopSize.x / 2 - 26, arrowY}, kViolet, art::IconArrow());
    GameObject* previous = RoundButton("Previous", pop, {-kPopSize.x / 2 + 26, arrowY}, kViolet, art::IconArrow());
    previous->GetChild(0)->rectTransform().localScale = {-1, 1, 1};
    snap->prevButton = previous;
    GameObject* icons = Box("PageIcons", pop, {200, 40}, {0, -kPopSize.y / 2 + 62});
    // One dot per page: nine items at four a page make three. The count is fixed here, so it has
    // to follow the table when a thirteenth item opens a fourth page.
    for (int i = 0; i < 3; ++i)
        Picture(Box("Dot" + std::to_string(i + 1), icons, {22, 22}, {-44.f + 44.f * i, 0}), art::PageDot(false));
    snap->pageSelectionIcons = icons;
    snap->selectedPage = art::PageDot(true);
    snap->unselectedPage = art::PageDot(false);
    RoundButton("Close", pop, {kPopSize.x / 2 - 20, kPopSize.y / 2 - 20}, kRed, art::IconCross(), wiring.closeTarget,
                wiring.closeMethod);
    store->SetActive(false);
    return store;
}

}  // namespace wl
