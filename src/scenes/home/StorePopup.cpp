#include <cctype>
#include <vector>

#include "art/Pictures.h"
#include "art/Sounds.h"
#include "frontend/HomeManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/UiKit.h"
#include "scenes/home/HomeSlots.h"
#include "store/ScrollSnapRect.h"
#include "store/StoreManager.h"
#include "store/storeParent.h"

namespace wl::home {

namespace {

// One skin item as the designers set it up.
struct ItemSetup {
    const char* name;
    const char* skin;  // stored as "selfAnimal" when chosen
    bool rewardBased;
    bool winBased;
    int requiredWins;
};

// Store order: page "1" holds the first four, page "2" the next four, page "3" the last.
const ItemSetup kItems[] = {
    {"Sheep1", "white", false, false, 0}, {"Sheep2", "pink", true, false, 0},  {"Sheep3", "black", true, false, 0},
    {"Sheep4", "panda", false, true, 20}, {"Sheep5", "bull", false, true, 50}, {"Sheep6", "pig", true, false, 0},
    {"Sheep7", "deer", true, false, 0},   {"Sheep8", "hog", true, false, 0},   {"Sheep9", "bear", true, false, 0},
};
constexpr int kItemsPerPage = 4;

constexpr Vector2 kTileSize{280, 280};
constexpr Vector2 kSheepSize{170, 170};
constexpr Vector2 kSheepPosition{0, 14};
constexpr Vector2 kBadgeSize{244, 56};
constexpr float kBadgeY = -100;
// The requirement label's holder shrinks it: a label of font 34 reads at about 20.
constexpr float kHolderScale = 0.6f;

const Color kBadge{0.30f, 0.24f, 0.40f, 1};
// A locked skin shows as itself, dimmed, so each one is told from the others behind its lock.
const Color kShadow{0.58f, 0.55f, 0.64f, 0.8f};

GameObject* Stretched(const std::string& name, GameObject* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->rectTransform().StretchToParent();
    return object;
}

// A pill at the tile's bottom with a caption.
void Tag(GameObject* parent, const std::string& caption, Color tint) {
    GameObject* tag = kit::Box("Tag", parent, kBadgeSize, {0, kBadgeY});
    kit::Picture(tag, art::ButtonBack(), tint);
    kit::Label(tag, "Text", caption, kit::kSmallFont + 2, kBadgeSize, {0, 0}, Color::White(), true);
}

void Sheep(GameObject* parent, const std::string& skin, Color tint) {
    Image* image =
        kit::Picture(kit::Box("Sheep", parent, kSheepSize, kSheepPosition), art::SheepSprite(skin, 5, false), tint);
    image->preserveAspect = true;
}

// Child 0: the skin's shadow under a padlock, and the requirement badge whose child 0 → child 0
// is the label (its holder shrinks it; a reward item's badge also shows a film).
void BuildLockedLook(GameObject* item, const ItemSetup& setup) {
    GameObject* locked = Stretched("Locked", item);
    GameObject* badge = kit::Box("Badge", locked, kBadgeSize, {0, kBadgeY});
    kit::Picture(badge, art::ButtonBack(), kBadge);
    GameObject* holder = kit::Box("Holder", badge, kBadgeSize * (1 / kHolderScale));
    holder->rectTransform().localScale = {kHolderScale, kHolderScale, 1};
    kit::Label(holder, "Label", "", 34, {460, 80}, {0, 0}, Color::White(), true);
    if (setup.rewardBased) {
        // "WATCH AD" sits right of the holder's middle; the film and the words share the badge.
        holder->rectTransform().anchoredPosition = {-22, 0};
        kit::Picture(kit::Box("Film", badge, {42, 42}, {-60, 0}), art::IconVideo());
    }
    Sheep(locked, setup.skin, kShadow);
    kit::Picture(kit::Box("Lock", locked, {64, 64}, {0, 6}), art::IconLock());
}

void BuildUnlockedLook(GameObject* item, const ItemSetup& setup) {
    GameObject* unlocked = Stretched("Unlocked", item);
    Sheep(unlocked, setup.skin, Color::White());
    Tag(unlocked, "SELECT", kit::kGo);
}

// Child 2: a sunny border, the sheep, an "IN USE" tag and a tick.
void BuildSelectedLook(GameObject* item, const ItemSetup& setup) {
    GameObject* selected = Stretched("Selected", item);
    kit::Panel(Stretched("Frame", selected), kit::kSun);
    GameObject* inner = Stretched("Inner", selected);
    inner->rectTransform().sizeDelta = {-16, -16};
    kit::Panel(inner, Color::White());
    Sheep(selected, setup.skin, Color::White());
    Tag(selected, "IN USE", kit::kSun);
    kit::Picture(kit::Box("Tick", selected, {60, 60}, {106, 106}), art::IconCheck());
}

std::string DisplayName(std::string skin) {
    if (!skin.empty()) skin[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(skin[0])));
    return skin;
}

void BuildItem(GameObject* page, Vector2 position, const ItemSetup& setup, AudioSource* unlock, AudioSource* click) {
    GameObject* item = kit::Box(setup.name, page, kTileSize, position);
    kit::Panel(item, setup.rewardBased || setup.winBased ? kit::kLilac : Color::White());
    item->AddComponent<Button>();  // the item binds its own click when it starts
    auto* manager = item->AddComponent<StoreManager>();
    manager->isRewardBasedSheep = setup.rewardBased;
    manager->isWinBasedSheep = setup.winBased;
    manager->crntStrngName = setup.skin;
    manager->requiredWins = setup.requiredWins;
    manager->unlockSound = unlock;
    manager->clickSound = click;
    BuildLockedLook(item, setup);
    BuildUnlockedLook(item, setup);
    BuildSelectedLook(item, setup);
    kit::Label(item, "Name", DisplayName(setup.skin), kit::kBodyFont - 2, {240, 40}, {0, 112}, kit::kInk, true);
    GameObject* alert = kit::Box("Alert", item, {60, 60}, {112, 112});
    kit::Picture(alert, art::RoundButton(), kit::kDanger);
    kit::Picture(kit::Box("Icon", alert, {38, 38}), art::IconAlert());
    alert->SetActive(false);
}

Vector2 ItemPosition(int indexOnPage, int itemsOnPage) {
    if (itemsOnPage == 1) return {0, 0};
    return {indexOnPage % 2 == 0 ? -150.f : 150.f, indexOnPage < 2 ? 148.f : -148.f};
}

// The card is the paged view: it clips "pageParent", which scrolls sideways with the pointer
// and snaps to one page per four items. It takes the wheel page by page, and glides by itself.
ScrollSnapRect* BuildPagedView(GameObject* panel, AudioSource* unlock, AudioSource* click) {
    panel->GetComponent<Image>()->raycastTarget = true;  // a press between the items still drags
    panel->AddComponent<RectMask2D>();
    GameObject* pages = kit::Box("pageParent", panel, panel->rectTransform().sizeDelta);
    auto* scroll = panel->AddComponent<ScrollRect>();
    scroll->content = pages;
    scroll->vertical = false;
    scroll->inertia = false;
    scroll->scrollSensitivity = 0;
    pages->AddComponent<storeParent>()->clickSound = click;
    const int count = static_cast<int>(std::size(kItems));
    for (int first = 0; first < count; first += kItemsPerPage) {
        GameObject* page = kit::Box(std::to_string(first / kItemsPerPage + 1), pages, {640, 600});
        const int onPage = std::min(count - first, kItemsPerPage);
        for (int i = 0; i < onPage; ++i) BuildItem(page, ItemPosition(i, onPage), kItems[first + i], unlock, click);
    }
    return panel->AddComponent<ScrollSnapRect>();
}

// A round arrow on the frame beside the card, wired by the page view itself when it starts.
GameObject* PageButton(GameObject* frame, const std::string& name, float x) {
    GameObject* button = kit::RoundButton(frame, name, 76, {x, -70}, kit::kCalm, art::IconArrow(), nullptr, "");
    button->GetComponent<Button>()->onClick.clear();
    if (x < 0) button->GetChild(0)->rectTransform().localScale = {-1, 1, 1};
    return button;
}

void BuildPageIcons(GameObject* panel, ScrollSnapRect* snap) {
    const float bottom = -panel->rectTransform().sizeDelta.y / 2;
    GameObject* icons = kit::Box("PageIcons", panel, {200, 40}, {0, bottom + 60});
    for (int i = 0; i < 3; ++i)
        kit::Picture(kit::Box("Dot" + std::to_string(i + 1), icons, {22, 22}, {-44.f + 44.f * i, 0}),
                     art::PageDot(false));
    snap->pageSelectionIcons = icons;
    snap->selectedPage = art::PageDot(true);
    snap->unselectedPage = art::PageDot(false);
}

}  // namespace

void BuildStorePopup(GameObject* storePop, HomeManager* home) {
    GameObject* frame = storePop->GetChild(0);
    GameObject* panel = frame->GetChild(0);
    auto* unlock = storePop->AddComponent<AudioSource>();
    unlock->clip = art::ClipReward();
    AudioSource* click = home->GetComponent<AudioSource>();
    const float top = panel->rectTransform().sizeDelta.y / 2;
    kit::Label(panel, "Caption", "Skins unlocked", kit::kBodyFont, {300, 44}, {-50, top - 150}, kit::kMutedInk, true);
    Text* count = kit::AsNumber(
        kit::Label(panel, "Count", "", kit::kBodyFont + 6, {140, 44}, {128, top - 150}, kit::kBerry, true));
    kit::Label(panel, "Hint", "Swipe for more sheep", kit::kSmallFont, {400, 34}, {0, top - 196}, kit::kMutedInk);
    ScrollSnapRect* snap = BuildPagedView(panel, unlock, click);
    panel->Find("pageParent")->GetComponent<storeParent>()->AVText = count;
    BuildPageIcons(panel, snap);
    const float side = panel->rectTransform().sizeDelta.x / 2;
    snap->nextButton = PageButton(frame, "Next", side);
    snap->prevButton = PageButton(frame, "Previous", -side);
    // On the frame, not the card: the card clips what sticks out of it.
    kit::CloseButton(panel, home, "onBackStore")->SetParent(frame);
}

}  // namespace wl::home
