/*
 * Builds four of the home screen's popups and its loading overlay as object trees under the
 * canvas, and leaves each root in a HomeManager field so the controller can reach it. Buttons name
 * their action as a string looked up on a target component: that target is HomeManager, except
 * that the profile and multiplayer popups close through a switch of their own. The profile popup
 * also carries a component that refills its texts and avatar from PlayerPrefs and infoGetter when
 * enabled. The builders write into `home`, so the controller must exist before they run.
 */
#include "art/HomeArt.h"
#include "art/Pictures.h"
#include "battle/GlobalValue.h"
#include "frontend/AdjustRectTransform.h"
#include "frontend/HomeManager.h"
#include "frontend/Rotate.h"
#include "frontend/infoGetter.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Graphic.h"
#include "scenes/UiKit.h"
#include "scenes/home/HomeParts.h"
#include "scenes/home/OpponentRow.h"

namespace wl::home {

namespace {

// The player's record in the profile popup, read each time the popup opens.
class ProfileRecord : public Component {
    WL_COMPONENT(ProfileRecord)
public:
    // BuildProfilePopup assigns these only after adding the component, so OnEnable tests each one
    // before writing to it.
    Ref<Text> wins, losses, battles, name;
    Ref<Image> avatar;

    // The counts need only PlayerPrefs, so they are refreshed first, even when there is no
    // infoGetter; the name and avatar then keep what they last showed.
    void OnEnable() override {
        const auto show = [](const Ref<Text>& text, const std::string& key) {
            if (text) text->text = std::to_string(PlayerPrefs::GetInt(key));
        };
        show(wins, "win");
        // The stored key really is "loose"; correcting the spelling here alone would read a
        // different entry.
        show(losses, "loose");
        show(battles, "battle");
        const infoGetter* info = FindObjectOfType<infoGetter>();
        if (!info) return;
        // The home scene creates the name label as the first child of the infoGetter object, so a
        // child placed ahead of it would break this lookup. The label is disabled there and serves
        // only to hold the text.
        if (const GameObject* holder = info->gameObject()->GetChild(0); holder && name)
            if (const auto* text = holder->GetComponent<Text>()) name->text = text->text;
        if (const auto* image = info->GetComponent<Image>(); image && avatar) avatar->sprite = image->sprite;
    }
};

// One step of the help: a picture at the left, a line at its right.
void HelpStep(GameObject* panel, int index, const SpriteRef& picture, const std::string& line) {
    // Steps go down by 150, which leaves 20 between rows 130 high: indexes 0 to 3 land at 280,
    // 130, -20 and -170. A fifth would land at -320, only 80 above the "Ok" button at -400.
    const float y = 280 - 150.f * static_cast<float>(index);
    GameObject* step = kit::Box("Step" + std::to_string(index + 1), panel, {560, 130}, {0, y});
    kit::Panel(step, kit::kLilac);
    kit::Picture(kit::Box("Picture", step, {96, 96}, {-215, 0}), picture)->preserveAspect = true;
    Text* text = kit::Label(step, "Text", line, kit::kSmallFont + 2, {400, 120}, {60, 0}, kit::kInk);
    text->alignment = TextAnchor::MiddleLeft;
}

}  // namespace

void BuildHelpPopup(GameObject* canvas, HomeManager* home) {
    const kit::PopupParts help = kit::Popup("helpPopUp", canvas, "How to play", {640, 1000});
    HelpStep(help.panel, 0, art::SheepSprite("white", 3, false), "Tap a lane to send the sheep that is ready.");
    HelpStep(help.panel, 1, art::SheepSprite("black", 5, true), "Sheep that touch form a pile: the heavier pushes.");
    HelpStep(help.panel, 2, art::Trophy(), "Reach the far end to take life. Empty their bar to win!");
    HelpStep(help.panel, 3, art::SheepSprite("pink", 1, false), "Big sheep are strong, small ones are quick.");
    kit::WideButton(help.panel, "Ok", {300, 100}, {0, -400}, kit::kGo, "Got it!", nullptr, home, "OnOkHelp");
    home->helpPopUp = help.root;
}

void BuildSettingsPopup(GameObject* canvas, HomeManager* home) {
    const kit::PopupParts settings = kit::Popup("settingPopup", canvas, "Settings", {600, 760});
    // The rows stack up from the panel's bottom edge, however many there are.
    GameObject* rows = kit::Box("Rows", settings.panel, {520, 0}, {0, 0});
    // With both anchors on the middle of the bottom edge, the y set further down is measured from
    // the panel's bottom, not its centre.
    rows->rectTransform().anchorMin = rows->rectTransform().anchorMax = {0.5f, 0};
    // The toggle gets a function instead of a value, so it can ask for the current state again
    // after the sound button in the top bar, which calls the same "OnSound", has changed it.
    kit::Toggle(
        rows, "Sound", {500, 100}, {0, 0}, "Sound", [] { return GlobalValue::isSound; }, home, "OnSound");
    BuildOpponentRow(rows);
    kit::WideButton(rows, "Rate", {500, 100}, {0, 0}, kit::kSun, "Rate us", art::IconStar(), home, "OnRate");
    kit::WideButton(rows, "Share", {500, 100}, {0, 0}, kit::kBerry, "Share", art::IconShare(), home, "OnShare");
    kit::WideButton(rows, "Privacy", {500, 100}, {0, 0}, kit::kCalm, "Privacy policy", art::IconPrivacy(), home,
                    "Privacy_");
    // The rows are all created at {0, 0} and rely on this component to spread them. A spacing of
    // 118 leaves 18 between rows 100 high. The starting height below counts the children, so a new
    // row must be added before it: five rows give 118 * 5.5 / 2 = 324.5.
    auto* stack = rows->AddComponent<AdjustRectTransform>();
    stack->parentRectTransform = rows;
    stack->childHeight = 100;
    stack->ySpacing = 118;
    // Where the stack settles, so the first opening does not jump.
    rows->rectTransform().anchoredPosition.y = stack->ySpacing * (0.5f + static_cast<float>(rows->childCount())) / 2;
    kit::CloseButton(settings.panel, home, "backFromSetting");
    home->settingPopup = settings.root;
}

void BuildProfilePopup(GameObject* canvas, HomeManager* home) {
    const kit::PopupParts profile = kit::Popup("profilePopUp", canvas, "Profile", {600, 820});
    GameObject* panel = profile.panel;
    auto* record = profile.root->AddComponent<ProfileRecord>();
    GameObject* frame = kit::Box("AvatarFrame", panel, {160, 160}, {0, 200});
    kit::Panel(frame, kit::kBerry);
    record->avatar = kit::Picture(kit::Box("Avatar", frame, {136, 136}, {0, 0}), art::AvatarDefaultPlayer());
    record->name = kit::AsName(kit::Label(panel, "Name", "", kit::kHeadingFont, {520, 60}, {0, 80}, kit::kInk, true));
    // Picks the value text out of a list row by position, so it depends on kit::ListRow making the
    // value its child 1.
    const auto value = [](GameObject* row) { return row->GetChild(1)->GetComponent<Text>(); };
    // The "0" is a placeholder until ProfileRecord writes the stored count. Rows 76 high sit 86
    // apart, at -10, -96 and -182.
    record->wins = value(kit::ListRow(panel, "Wins", {480, 76}, {0, -10}, "Wins", "0"));
    record->losses = value(kit::ListRow(panel, "Losses", {480, 76}, {0, -96}, "Losses", "0"));
    record->battles = value(kit::ListRow(panel, "Battles", {480, 76}, {0, -182}, "Battles", "0"));
    kit::WideButton(panel, "ShareScore", {380, 96}, {0, -300}, kit::kBerry, "Share score", art::IconShare(), home,
                    "ShareScore");
    // The close button targets this switch instead of `home`, so closing the profile needs no
    // HomeManager method.
    Component* toggle = kit::PopupSwitch(profile);
    kit::CloseButton(panel, toggle, "CloseprofilePopUp");
    home->profilePopUp = profile.root;
}

// The caller must bind the returned switch to the "Modes" button, which BuildHomeScene creates
// earlier with a null target because this popup does not exist yet.
Component* BuildMultiplayerPopup(GameObject* canvas, HomeManager* home) {
    const kit::PopupParts modes = kit::Popup("mPlayerPopup", canvas, "Choose a battle", {620, 700});
    GameObject* panel = modes.panel;
    kit::Label(panel, "OnlineText", "Meet a player from anywhere.\nNeeds network and a login.", kit::kSmallFont + 2,
               {520, 80}, {0, 160}, kit::kMutedInk);
    // "OnPlay" and, below, "forMultiplayer" are the methods the large buttons on the home screen
    // call too, so a change to either affects both places.
    kit::WideButton(panel, "Online", {440, 110}, {0, 60}, kit::kGo, "Play online", art::IconPlay(), home, "OnPlay");
    kit::Label(panel, "GuestText", "A quick match against a guest.\nWorks offline.", kit::kSmallFont + 2, {520, 80},
               {0, -80}, kit::kMutedInk);
    kit::WideButton(panel, "Guest", {440, 110}, {0, -180}, kit::kCalm, "Guest match", art::IconPlayers(), home,
                    "forMultiplayer");
    Component* toggle = kit::PopupSwitch(modes);
    kit::CloseButton(panel, toggle, "ClosemPlayerPopup");
    home->mPlayerPopup = modes.root;
    return toggle;
}

void BuildLoadingOverlay(GameObject* canvas, HomeManager* home) {
    GameObject* overlay = kit::Overlay("loadingImage", canvas);
    GameObject* card = kit::Box("Card", overlay, {520, 360}, {0, 0});
    kit::Panel(card, {0.16f, 0.11f, 0.2f, 0.92f});
    kit::Spinner(card, "Spinner", 120, {0, 60});
    // The sheep shares the spinner's centre but is its sibling, not its child, so it does not turn
    // along with it.
    kit::Picture(kit::Box("Sheep", card, {64, 64}, {0, 60}), art::SheepSprite("white", 2, false))->preserveAspect =
        true;
    kit::Label(card, "Text", "Connecting...", kit::kHeadingFont, {480, 60}, {0, -60}, Color::White(), true);
    kit::Label(card, "Hint", "Looking for players online", kit::kSmallFont, {480, 40}, {0, -115}, kit::kNeutral);
    overlay->SetActive(false);
    home->loadingImage = overlay;
}

}  // namespace wl::home
