/*
 * Builds the leaderboard's object tree in code and gives the controller, a DataSender, pointers to
 * the parts it drives. BuildLeaderboardScreen registers the templates first, because the row, the
 * separator and the picker's country item are loaded by path later in the same call. It then
 * creates the store and the controller, the screen with its popups, and the name popup, and last
 * subscribes to the flag list, which feeds all of them. Buttons reach their targets through method
 * names given as strings, so renaming a bound method breaks the link without a compile error.
 * BuildMotivationPopup stands apart and shares only the drawing helpers.
 */
#include "scenes/leaderboard/LeaderboardScreen.h"

#include "art/AvatarNames.h"
#include "art/HomeArt.h"
#include "art/Pictures.h"
#include "frontend/AdjustRectTransform.h"
#include "leaderboard/CountryDropdown.h"
#include "leaderboard/DataSender.h"
#include "leaderboard/FetchDatabase.h"
#include "leaderboard/ScoreMotivate.h"
#include "platform/core/Engine.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/UiKit.h"

namespace wl {

namespace {

constexpr const char* kRowPath = "Leaderboard/Row";
constexpr const char* kSeparatorPath = "Leaderboard/Separator";
constexpr const char* kCountryItemPath = "Leaderboard/CountryItem";
constexpr int kLeagueSize = 60;
// The height also sets the separator's slot and the list's row height and spacing, so changing it
// here keeps the three in step. A new width needs new offsets in BuildRow.
constexpr Vector2 kRowSize{620, 96};
constexpr Color kGold{0.98f, 0.78f, 0.25f, 1};
constexpr Color kSilver{0.80f, 0.82f, 0.88f, 1};
constexpr Color kBronze{0.86f, 0.58f, 0.36f, 1};

// Greys a button's picture while it cannot be pressed, so a gated button looks it.
class InteractableTint : public Component {
    WL_COMPONENT(InteractableTint)
public:
    Ref<Button> button;
    Ref<Image> image;
    Color on, off;
    // Reads the state every frame, so code that flips `interactable` need not know about the tint.
    // It also overwrites a colour that other code gives this image.
    void Update() override {
        if (button && image) image->color = button->interactable ? on : off;
    }
};

// The object must already have its Button and its Image, and the image its final colour: that
// colour is read at once and becomes the "on" colour.
void TintWhenDisabled(GameObject* object) {
    auto* tint = object->AddComponent<InteractableTint>();
    tint->button = object->GetComponent<Button>();
    tint->image = object->GetComponent<Image>();
    tint->on = tint->image->color;
    // A faded form of its own colour: a grey would read as the grey "No thanks" / "Close" beside it.
    tint->off = {tint->on.r, tint->on.g, tint->on.b, 0.45f};
}

// A row of a caption and a value that fits a date.
GameObject* InfoRow(GameObject* parent, const char* name, const char* caption, const char* valueName, float y) {
    GameObject* row = kit::ListRow(parent, name, {500, 66}, {0, y}, caption, "");
    // The value label is taken by position, as the row's second child, so this relies on the order
    // in which kit::ListRow adds its parts.
    GameObject* value = row->GetChild(1);
    value->name = valueName;
    kit::AsName(value->GetComponent<Text>())->fontSize = kit::kBodyFont;
    // Wide enough for a date with its month name on one line; the caption stays on the left.
    value->rectTransform().sizeDelta = {290, 66};
    // The row's right edge lies 250 from its centre. Taking off half the value's width (145) and a
    // margin of 12 puts the value's centre at 93, so it spans -52 to 238.
    value->rectTransform().anchoredPosition = {250 - 145 - 12, 0};
    return row;
}

Text* Left(Text* text) {
    text->alignment = TextAnchor::MiddleLeft;
    return text;
}

// The parts a list row and a podium slot share: rank, name, score, flag, the raw since date
// (kept, not shown: the detail popup reads it) and the edit control of the player's own entry.
void EntryParts(GameObject* entry, Vector2 rank, Vector2 flag, Vector2 name, float nameWidth, Vector2 score, int font,
                Vector2 edit) {
    // The child names given here serve as lookup paths: BuildRow and PodiumSlot find
    // "Rank/Text_Info", "Name" and "Score/Text" by them, so a rename has to be made in both
    // places.
    GameObject* rankBox = kit::Box("Rank", entry, {64, 64}, rank);
    kit::Picture(rankBox, art::RoundButton(), kit::kLilac);
    kit::AsNumber(kit::Label(rankBox, "Text_Info", "", font, {56, 56}, {0, 2}, kit::kInk, true));
    kit::Picture(kit::Box("Image", kit::Box("Flag", entry, {64, 48}, flag), {64, 48}), nullptr);
    kit::AsName(kit::Label(entry, "Name", "", font, {nameWidth, 44}, name, kit::kInk, true));
    GameObject* scoreBox = kit::Box("Score", entry, {150, 44}, score);
    kit::AsNumber(kit::Label(scoreBox, "Text", "", font, {150, 44}, {0, 0}, kit::kInk, true));
    kit::Label(entry, "SinceText", "", kit::kSmallFont, {10, 10}, {0, 0})->set_enabled(false);
    GameObject* self =
        kit::RoundButton(entry, "UserSelfElements", 56, edit, kit::kBerry, art::IconSettings(), nullptr, "OnEditSelf");
    // The button was created with no target, and its click list is emptied too, so the template
    // carries no handler for the edit control.
    self->GetComponent<Button>()->onClick.clear();
    // The edit control and the outline both start switched off, so an entry looks like any other
    // player's until they are turned on.
    self->SetActive(false);
    Outline* outline = entry->AddComponent<Outline>();
    outline->effectColor = kit::kSun;
    outline->effectDistance = {5, -5};
    outline->set_enabled(false);
}

// The parts fill the row, which runs from -310 to 310, from left to right: rank -297 to -233, flag
// -222 to -158, name -135 to 75, edit control 77 to 133, score 135 to 285. Only 2 units separate
// the name, the edit control and the score, so widening one of them means moving its neighbours.
GameObject* BuildRow(GameObject* parent) {
    GameObject* row = kit::Box("Row", parent, kRowSize);
    // As a raycast target the panel catches taps over the row's whole area for the Button on the
    // same object.
    kit::Panel(row, kit::kCream)->raycastTarget = true;
    row->AddComponent<Button>();
    // Name, edit control and score side by side: a long name ends before the player's own edit control.
    EntryParts(row, {-265, 0}, {-190, 0}, {-30, 0}, 210, {210, 0}, kit::kBodyFont, {105, 0});
    Left(row->Find("Name")->GetComponent<Text>());
    row->Find("Score/Text")->GetComponent<Text>()->alignment = TextAnchor::MiddleRight;
    return row;
}

// The list stacks every child at a row's height, so the thin line sits inside an empty slot.
GameObject* BuildSeparator(GameObject* parent) {
    GameObject* slot = kit::Box("Separator", parent, {560, kRowSize.y});
    kit::Picture(kit::Box("Line", slot, {520, 4}), art::SolidWhite(), {1, 1, 1, 0.35f});
    return slot;
}

// BuildPicker loads this as the dropdown's item template, so the flag and the label start empty.
// The flag ends at -192 and the label begins at -170, which keeps long country names clear of it.
GameObject* BuildCountryItem(GameObject* parent) {
    GameObject* item = kit::Box("Item", parent, {520, 72});
    kit::Picture(item, art::SolidWhite())->raycastTarget = true;
    item->AddComponent<Button>();
    kit::Picture(kit::Box("Item Image", item, {56, 42}, {-220, 0}), nullptr);
    kit::AsName(Left(kit::Label(item, "Item Label", "", kit::kBodyFont, {400, 60}, {30, 0}, kit::kInk)));
    return item;
}

// A scroll view of `size` at `position`: returns its content, anchored at the top.
GameObject* ScrollList(GameObject* parent, const std::string& name, Vector2 size, Vector2 position) {
    GameObject* view = kit::Box(name, parent, size, position);
    // Almost transparent, but still a raycast target, so a drag that starts in a gap between rows
    // lands on the view as well.
    kit::Picture(view, art::SolidWhite(), {1, 1, 1, 0.01f})->raycastTarget = true;
    GameObject* port = kit::Box("Viewport", view, size);
    port->AddComponent<RectMask2D>();
    // The content starts with no height. With anchors and pivot at its top edge it grows downward
    // as entries are added, and the first entry stays at the top of the viewport.
    GameObject* content = kit::Box("Content", port, {size.x, 0});
    content->rectTransform().anchorMin = {0.5f, 1};
    content->rectTransform().anchorMax = {0.5f, 1};
    content->rectTransform().pivot = {0.5f, 1};
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = port;
    scroll->horizontal = false;
    return content;
}

// Both tabs bind the same method of the sender, and the binding itself carries no argument that
// says which tab was tapped.
GameObject* Tab(GameObject* bar, const char* name, const char* caption, const SpriteRef& icon, float x,
                DataSender* sender) {
    GameObject* tab = kit::Box(name, bar, {290, 84}, {x, 0});
    kit::Picture(tab, art::ButtonBack(), kit::kCream)->raycastTarget = true;
    tab->AddComponent<Button>()->Bind(sender, "OpenLeaderboardEvent");
    kit::Picture(kit::Box("Icon", tab, {46, 46}, {-100, 2}), icon);
    kit::Label(tab, "Text_", caption, kit::kButtonFont, {200, 60}, {22, 2}, kit::kInk, true);
    GameObject* focus = kit::Box("TabFocus", tab, {220, 8}, {0, -36});
    kit::Picture(focus, art::SolidWhite());
    return tab;
}

// A slot stands for one fixed place, so its rank text and medal colour are set here once. The
// parts are those of a list row, stacked in a column instead of side by side; a name width of 186
// leaves 7 units on each side of the 200 wide slot.
GameObject* PodiumSlot(GameObject* podium, const char* name, float x, float y, Color medal, const char* rank) {
    GameObject* slot = kit::Box(name, podium, {200, 250}, {x, y});
    kit::Panel(slot, kit::kCream)->raycastTarget = true;
    slot->AddComponent<Button>();
    EntryParts(slot, {0, 100}, {0, 38}, {0, -18}, 186, {0, -62}, kit::kBodyFont - 2, {72, 100});
    // Replaces the lilac that EntryParts gave the rank box, so it has to come after that call.
    slot->Find("Rank")->GetComponent<Image>()->color = medal;
    slot->Find("Rank/Text_Info")->GetComponent<Text>()->text = rank;
    kit::Picture(kit::Box("Trophy", slot, {40, 40}, {-70, -100}), art::Trophy());
    return slot;
}

// The load-fail popup: a backdrop (the popup's parent) and the card that slides up from below.
void BuildLoadFail(GameObject* screen, DataSender* sender) {
    GameObject* backdrop = kit::Overlay("LoadFail", screen);
    GameObject* card = kit::Box("ErrorPopUp", backdrop, {560, 360});
    kit::Panel(card, kit::kCream);
    kit::Label(card, "Title", "Leaderboard unavailable", kit::kHeadingFont, {500, 60}, {0, 110}, kit::kInk, true);
    kit::Label(card, "Body", "The leaderboard could not be loaded.\nCheck your connection and try again.",
               kit::kBodyFont, {500, 100}, {0, 20}, kit::kMutedInk);
    kit::WideButton(card, "OKButton", {260, 90}, {0, -110}, kit::kGo, "OK", nullptr, sender, "OK");
    // The sender gets the card, while the object switched off is the backdrop above it. Activating
    // the card alone shows nothing: its parent has to be active too.
    sender->ErrorPopUp = card;
    backdrop->SetActive(false);
}

void BuildDetail(GameObject* screen, DataSender* sender) {
    GameObject* root = kit::Overlay("UserInfoPop", screen);
    // The CanvasGroup sits on the overlay's root, so one alpha value fades the backdrop and the
    // card together.
    sender->UserInfoPop = root->AddComponent<CanvasGroup>();
    root->AddComponent<Button>()->Bind(sender, "CloseUserDetail");  // a tap beside the card closes it
    GameObject* pop = kit::Box("Popup", root, {560, 640});
    kit::Panel(pop, kit::kCream)->raycastTarget = true;
    kit::Picture(kit::Box("FlagImage", pop, {160, 120}, {0, 200}), nullptr);
    kit::AsName(kit::Label(kit::Box("UserName", pop, {500, 60}, {0, 100}), "UserNameText", "", kit::kHeadingFont,
                           {500, 60}, {0, 0}, kit::kInk, true));
    // The four rows are 80 apart and 66 high, which leaves 14 between them. The lowest ends at
    // -253, inside the card's bottom edge at -320.
    InfoRow(pop, "Country", "Country", "CountryNameText", 20);
    InfoRow(pop, "Rank", "Rank", "RankText", -60);
    InfoRow(pop, "Score", "Wins", "ScoreText", -140);
    InfoRow(pop, "Since", "Playing since", "TimeText", -220);
    kit::CoverWith(root, kit::CloseButton(pop, sender, "CloseUserDetail"));
    root->SetActive(false);
}

void BuildScreen(GameObject* root, DataSender* sender) {
    GameObject* screen = kit::Overlay("LeaderboardObj", root);
    sender->LeaderboardObj = screen->AddComponent<CanvasGroup>();
    GameObject* panel = kit::Box("Panel", screen, {680, 1200}, {0, 0});
    kit::Panel(panel, {0.36f, 0.27f, 0.52f, 1});
    kit::Title(panel, "Leaderboard", {0, 540}, 56);
    kit::CoverWith(screen, kit::CloseButton(panel, sender, "CloseLeaderboard"));  // back closes the screen
    // Each tab is 290 wide and centred 155 from the middle, so they span -300 to -10 and 10 to 300
    // with a gap of 20.
    GameObject* bar = kit::Box("TopBar", panel, {640, 90}, {0, 445});
    sender->GlobalButton = Tab(bar, "Button_Global", "Global", art::IconPlayers(), -155, sender);
    Tab(bar, "Button_Local", "Country", art::FlagPole(), 155, sender);
    GameObject* podium = kit::Box("Podium", panel, {640, 300}, {0, 240});
    // Second place stands on the left, first in the middle and third on the right, and the y
    // offsets of -20, 10 and -30 raise the winner above the others. Centres 215 apart leave 15
    // between slots.
    sender->SecondRanker = PodiumSlot(podium, "SecondRanker", -215, -20, kSilver, "2");
    sender->firstRanker = PodiumSlot(podium, "firstRanker", 0, 10, kGold, "1");
    sender->thirdRanker = PodiumSlot(podium, "thirdRanker", 215, -30, kBronze, "3");
    sender->LiveNumbersTxt =
        kit::Label(panel, "LiveUsers", "0 Users", kit::kBodyFont, {400, 44}, {0, 70}, Color::White(), true);
    // The list starts below the player counter, so no row scrolls under it.
    GameObject* content = ScrollList(panel, "List", {640, 606}, {0, -262});
    auto* layout = content->AddComponent<AdjustRectTransform>();
    // The layout component is pointed at the object it sits on, the scroll view's content.
    layout->parentRectTransform = content;
    layout->childHeight = kRowSize.y;
    // Takes the row height plus the gap, 96 + 12 = 108, and not the gap of 12 alone.
    layout->ySpacing = kRowSize.y + 12;
    sender->leaderboardContainer = content;
    screen->SetActive(false);

    // The loader, the load-fail popup and the detail popup are siblings of the screen, not its
    // children, so each can be shown or hidden whatever state the screen is in.
    GameObject* loader = kit::Overlay("LoaderObj", root);
    sender->LoaderObj = loader->AddComponent<CanvasGroup>();
    kit::Spinner(loader, "Spinner", 120, {0, 0});
    kit::Label(loader, "Loading", "Loading leaderboard…", kit::kBodyFont, {500, 50}, {0, -110}, Color::White(), true);
    loader->SetActive(false);
    BuildLoadFail(root, sender);
    BuildDetail(root, sender);
}

// The country picker: the closed dropdown and its list, which opens over the whole screen.
Dropdown* BuildPicker(GameObject* popup, GameObject* root) {
    GameObject* box = kit::Box("CountryDropdown", popup, {480, 80}, {0, -40});
    kit::Picture(box, art::ButtonBack(), kit::kLilac)->raycastTarget = true;
    auto* dropdown = box->AddComponent<Dropdown>();
    // The Dropdown is opened and closed through its "Show" and "Hide" methods: this button calls
    // the first, the overlay behind the list calls the second.
    box->AddComponent<Button>()->Bind(dropdown, "Show");
    GameObject* flag = kit::Box("Flag", box, {52, 39}, {-190, 0});
    dropdown->captionImage = kit::Picture(flag, nullptr);
    dropdown->captionText =
        kit::AsName(Left(kit::Label(box, "Label", "", kit::kBodyFont, {340, 60}, {10, 0}, kit::kInk, true)));
    kit::Label(box, "Arrow", "▾", kit::kHeadingFont, {40, 60}, {210, 0}, kit::kMutedInk, true);
    GameObject* list = kit::Overlay("CountryList", root);
    list->AddComponent<Button>()->Bind(dropdown, "Hide");  // a tap beside the list closes it
    kit::CoverWith(list, list);  // over the name popup; back closes the list as a tap beside it does
    GameObject* card = kit::Box("Card", list, {560, 900});
    kit::Panel(card, kit::kCream)->raycastTarget = true;
    kit::Label(card, "Title", "Choose your country", kit::kHeadingFont, {500, 60}, {0, 410}, kit::kInk, true);
    ScrollList(card, "Options", {520, 780}, {0, -30});
    dropdown->list = list;
    // Needs RegisterTemplates to have run, since the item's builder is found by this path.
    dropdown->itemTemplate = Engine::Current().LoadPrefab(kCountryItemPath);
    list->SetActive(false);
    return dropdown;
}

void BuildNamePopup(GameObject* root, DataSender* sender) {
    GameObject* pop = kit::Overlay("InputNamePop", root);
    // The sender gets two handles on this popup: the overlay as a CanvasGroup here, and the card
    // inside it as NamePop below.
    sender->InputNamePop = pop->AddComponent<CanvasGroup>();
    GameObject* panel = kit::Box("Popup", pop, {620, 720});
    sender->NamePop = panel;
    kit::Panel(panel, kit::kCream)->raycastTarget = true;
    kit::Label(panel, "Title", "Your leaderboard name", kit::kHeadingFont, {560, 60}, {0, 300}, kit::kInk, true);
    sender->InputPop_DescriptionTxt =
        kit::Label(panel, "Description", "", kit::kBodyFont, {540, 90}, {0, 220}, kit::kMutedInk);
    GameObject* field = kit::Box("InputField_Email", panel, {480, 84}, {0, 100});
    kit::Picture(field, art::ButtonBack(), Color::White())->raycastTarget = true;
    auto* input = field->AddComponent<InputField>();
    field->AddComponent<Button>()->Bind(input, "ActivateInputField");
    input->characterLimit = 16;
    GameObject* area = kit::Box("Text Area", field, {440, 70});
    input->placeholder =
        Left(kit::Label(area, "Placeholder", "Type a name…", kit::kBodyFont, {440, 60}, {0, 0}, kit::kMutedInk));
    input->textComponent =
        kit::AsName(Left(kit::Label(area, "UserName", "", kit::kBodyFont + 2, {440, 60}, {0, 0}, kit::kInk, true)));
    // This is the same label the input field writes to, so the sender and the field share one text
    // and nothing has to be copied between them.
    sender->UsernameTxt = input->textComponent;
    Dropdown* picker = BuildPicker(panel, root);
    sender->CountryDropDown = picker;
    // Added to the picker's own object because BuildLeaderboardScreen later fetches it with
    // GetComponent from CountryDropDown.
    auto* countries = picker->gameObject()->AddComponent<CountryDropdown>();
    countries->dropdown = picker;
    // The callback is stored in the dropdown, so it holds a Ref and tests it before use instead of
    // relying on a raw pointer.
    Ref<CountryDropdown> countriesRef = countries;
    picker->onOpened.push_back([countriesRef] {
        if (countriesRef) countriesRef->OnDropdownOpened();
    });
    InfoRow(panel, "Since", "Playing since", "TimeText", -135);
    GameObject* confirm = kit::WideButton(panel, "ConfirmButton", {260, 96}, {140, -260}, kit::kGo, "Confirm", nullptr,
                                          sender, "ConfirmName");
    sender->ConfirmButton = confirm->GetComponent<Button>();
    // Comes after the button is built, so that its finished colour is the one kept for the enabled
    // state.
    TintWhenDisabled(confirm);
    GameObject* decline = kit::InkCaption(kit::WideButton(panel, "NoThanksButton", {260, 96}, {-140, -260},
                                                          kit::kNeutral, "No thanks", nullptr, sender, "NoThanks"));
    // The sender keeps both the button object and its caption, so it can hide the choice or reword
    // it.
    sender->NoThanksButtonObject = decline;
    sender->InputNoThanksText = decline->Find("Text")->GetComponent<Text>();
    kit::CoverWith(pop, decline);  // back declines, where declining is offered
    pop->SetActive(false);
}

// The flag list arrives from its loader; screen, picker and store all take the same list.
void UseFlagsWhenLoaded(DataSender* sender, CountryDropdown* countries, FetchDatabase* store) {
    Services* cloud = ServiceLocator::Get();
    // Without services or a flag loader nothing is subscribed: the flags stay unset and SeedLeague
    // is not called from here.
    if (!cloud || !cloud->countryFlags) return;
    // The list may arrive long after this function returns, so the callback captures Refs. Each is
    // tested on its own, and a missing receiver does not keep the flags from the others.
    Ref<DataSender> senderRef = sender;
    Ref<CountryDropdown> countriesRef = countries;
    Ref<FetchDatabase> storeRef = store;
    cloud->countryFlags->WhenLoaded([senderRef, countriesRef, storeRef](const std::vector<SpriteRef>& flags) {
        if (senderRef) senderRef->flagSprites = flags;
        if (countriesRef) countriesRef->UseFlags(flags);
        if (storeRef) {
            // The count has to be in place before the league is seeded on the next line.
            storeRef->CountryCount = static_cast<int>(flags.size());
            storeRef->SeedLeague();
        }
    });
}

// Stores a builder function under each path and builds nothing yet. The paths are the same
// constants that LoadPrefab is given later.
void RegisterTemplates() {
    Engine& engine = Engine::Current();
    engine.RegisterPrefab(kRowPath, [](GameObject* parent) { return BuildRow(parent); });
    engine.RegisterPrefab(kSeparatorPath, [](GameObject* parent) { return BuildSeparator(parent); });
    engine.RegisterPrefab(kCountryItemPath, [](GameObject* parent) { return BuildCountryItem(parent); });
}

}  // namespace

void BuildLeaderboardScreen(GameObject* root) {
    RegisterTemplates();
    GameObject* holder = GameObject::Create("Leaderboard", root);
    // The overlays are built under the holder, so it has to fill its parent for them to have the
    // whole area to cover.
    holder->rectTransform().StretchToParent();
    auto* store = holder->AddComponent<FetchDatabase>();
    // Set before the flags are requested at the end, so the names are ready when the flag callback
    // seeds the league, even if the flags are already loaded.
    store->LeagueNames = art::CandidateNames(kLeagueSize);
    auto* sender = holder->AddComponent<DataSender>();
    sender->rowTemplate = Engine::Current().LoadPrefab(kRowPath);
    sender->separatorTemplate = Engine::Current().LoadPrefab(kSeparatorPath);
    sender->SelectedLBBtnColor = kit::kCalm;
    sender->UnSelectedLBBtnColor = kit::kMutedInk;
    BuildScreen(holder, sender);
    BuildNamePopup(holder, sender);
    // Has to follow BuildNamePopup, which sets CountryDropDown and adds the CountryDropdown
    // component read here.
    UseFlagsWhenLoaded(sender, sender->CountryDropDown->GetComponent<CountryDropdown>(), store);
}

// The popup rests at local y 2600 (above the screen) and slides to 1300 (the middle of the
// screen) when shown, so the holder sits 1300 below the canvas centre.
void BuildMotivationPopup(GameObject* canvas) {
    GameObject* holder = kit::Box("ScoreMotivate", canvas, {720, 1280}, {0, -1300});
    auto* motivate = holder->AddComponent<ScoreMotivate>();
    // Seen from the canvas centre, the resting place is 2600 - 1300 = 1300 up. The shown place is
    // 1300 - 1300 = 0, the exact middle.
    GameObject* popup = kit::Box("PopupObj", holder, {600, 420}, {0, 2600});
    kit::Panel(popup, kit::kCream)->raycastTarget = true;
    motivate->PopupObj = popup;
    motivate->CaptionTxt = kit::Label(popup, "Caption", "", kit::kHeadingFont, {540, 160}, {0, 90}, kit::kInk, true);
    motivate->CaptionList = {"You are on fire! Your flock climbs the ranks!", "What a win! See where you stand!",
                             "Unstoppable! The leaderboard awaits!"};
    kit::WideButton(popup, "LeaderboardButton", {270, 96}, {-140, -120}, kit::kSun, "Ranking", art::IconLeaderboard(),
                    motivate, "OnLeaderBoard");
    kit::WideButton(popup, "OkButton", {220, 96}, {150, -120}, kit::kGo, "OK", nullptr, motivate, "OkBtn");
    // The trophies belong to the holder, not to the popup, so they do not slide with it. Their
    // height of 1560 is 260 above the canvas centre, where they straddle the top edge of the shown
    // popup at 210.
    kit::Picture(kit::Box("WinRight", holder, {110, 110}, {240, 1560}), art::Trophy());
    kit::Picture(kit::Box("WinLeft", holder, {110, 110}, {-240, 1560}), art::Trophy());
    // Only the popup is switched off. The holder stays active, so the ScoreMotivate component on
    // it can still run and bring the popup in.
    popup->SetActive(false);
}

}  // namespace wl
