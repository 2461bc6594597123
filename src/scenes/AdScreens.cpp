/*
 * Builds the game's own ad pages, the native ad panel and the two prompt popups in code. Small
 * helpers create nodes, pictures, labels and buttons, and the Build functions arrange them under a
 * root. Each function hands its widgets to the component that uses them and binds buttons to that
 * component by method name. The ad pages and the native panel are switched off once wired, while
 * their components sit on a holder outside the part that is switched off. The order of creation
 * matters, because some children are later found by index.
 */
#include "scenes/AdScreens.h"

#include "ads/AdmobNativeAd.h"
#include "ads/AdsManager.h"
#include "ads/CustomAppOpenAd.h"
#include "ads/CustomInterController.h"
#include "ads/NativeAsBanner.h"
#include "art/Pictures.h"
#include "platform/anim/Animator.h"
#include "platform/core/Covering.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "prompts/StoreRating.h"
#include "prompts/UpdateController.h"
#include "scenes/UiKit.h"

namespace wl {

namespace {

const Color kInk = Color::FromBytes(52, 56, 66);
const Color kSoft = Color::FromBytes(96, 102, 116);
const Color kGreen = Color::FromBytes(92, 178, 84);
const Color kStar = Color::FromBytes(255, 196, 46);

// Creates the child under its parent at once, so the order of calls is the order of the children.
// Callers that use GetChild depend on that.
GameObject* Node(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->rectTransform().anchoredPosition = pos;
    o->rectTransform().sizeDelta = size;
    return o;
}

Image* Picture(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, SpriteRef sprite,
               Color color = Color::White()) {
    auto* image = Node(parent, name, pos, size)->AddComponent<Image>();
    // The sprite may be null: the image is then a plain block of its colour, which is what
    // FullScreen and the grey picture places of the ads rely on.
    image->sprite = std::move(sprite);
    image->color = color;
    // Pictures catch taps unless the caller says otherwise, so a full page keeps them from what
    // lies beneath. Decoration laid over a button has to switch this off again.
    image->raycastTarget = true;
    return image;
}

Image* FullScreen(GameObject* parent, const std::string& name, Color color) {
    // The zero size is only a start; StretchToParent then makes the node follow its parent.
    Image* image = Picture(parent, name, {0, 0}, {0, 0}, nullptr, color);
    image->gameObject()->rectTransform().StretchToParent();
    return image;
}

Text* Words(GameObject* parent, const std::string& name, const std::string& text, Vector2 pos, Vector2 size,
            int fontSize, Color color, bool bold = false, TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* label = Node(parent, name, pos, size)->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->alignment = alignment;
    return label;
}

// A rounded button with a label; returns the label so callers can hand it to a component.
Text* LabelButton(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, Color color,
                  const std::string& text, Component* target, const std::string& method) {
    // The label becomes a child of the button and has the same size, so it is centred on it. A
    // caller that needs the button node gets it as the label's parent.
    Image* back = kit::Sliced(Picture(parent, name, pos, size, art::ButtonBack(), color), kit::kButtonSlice);
    back->gameObject()->AddComponent<Button>()->Bind(target, method);
    return Words(back->gameObject(), "Text", text, {0, 0}, size, 34, Color::White(), true);
}

// The small "Ad" mark every ad of ours carries.
void AdMark(GameObject* parent, Vector2 pos) {
    Image* mark = Picture(parent, "AdMark", pos, {64, 34}, art::ButtonBack(), Color::FromBytes(255, 184, 0));
    Words(mark->gameObject(), "Text", "Ad", {0, 0}, {64, 34}, 22, kInk, true);
}

// The fadeable holder of a cross-promotion ad: child 0 is the ad itself, hidden at first.
GameObject* AdHolder(GameObject* root, const std::string& name) {
    GameObject* holder = GameObject::Create(name, root);
    holder->rectTransform().StretchToParent();
    // With alpha 0 the ad stays invisible even when its page is active, so showing it takes both
    // steps: activating child 0 and raising this alpha.
    holder->AddComponent<CanvasGroup>()->alpha = 0;
    return holder;
}

// Our own full-screen ads cover the game as the networks' do: it stands still under them, and
// back presses their close control once it may be pressed.
void CoverAsAd(GameObject* page, GameObject* close, const std::string& format) {
    Covering* cover = kit::CoverWith(page, close, [] { return true; });
    cover->adNetwork = "Custom";
    cover->adFormat = format;
}

}  // namespace

void BuildCrossPromotionInterstitial(GameObject* root) {
    GameObject* holder = AdHolder(root, "CustomInter");
    auto* ad = holder->AddComponent<CustomInterController>();
    // Made first under the holder, so it is child 0, the ad itself. The page and the blurred
    // background are the same node, and the rest of the ad hangs below it, so one SetActive
    // switches everything.
    Image* blur = FullScreen(holder, "Ad", Color::FromBytes(40, 44, 52));
    ad->BlurBGImage = blur;
    GameObject* page = blur->gameObject();
    FullScreen(page, "Dim", {0, 0, 0, 0.6f});

    Image* panel = kit::Sliced(Picture(page, "Panel", {0, -10}, {640, 920}, art::PanelBack()), kit::kPanelSlice);
    ad->PanelImage = panel;
    GameObject* p = panel->gameObject();
    // A grey block keeps the place until a picture is set. The banner is 600 wide in a panel of
    // 640, which leaves 20 units on either side.
    ad->BannerImage = Picture(p, "Banner", {0, 200}, {600, 440}, nullptr, Color::FromBytes(210, 214, 222));
    ad->BannerImage->gameObject()->AddComponent<Button>()->Bind(ad, "OnRedirect");
    AdMark(p, {-262, 438});
    ad->IconImage1 = Picture(p, "Icon1", {-210, -110}, {150, 150}, nullptr, Color::FromBytes(210, 214, 222));
    ad->TitleText1 = Words(p, "Title1", "", {70, -70}, {380, 60}, 38, kInk, true, TextAnchor::MiddleLeft);
    ad->DescriptionText = Words(p, "Description", "", {70, -150}, {380, 100}, 26, kSoft, false, TextAnchor::UpperLeft);
    Image* install =
        kit::Sliced(Picture(p, "Install", {0, -320}, {580, 120}, art::ButtonBack(), kGreen), kit::kButtonSlice);
    install->gameObject()->AddComponent<Button>()->Bind(ad, "OnRedirect");
    // Icon and title appear a second time inside the install button, hence the numbered fields:
    // the component has to fill both pairs.
    ad->IconImage2 = Picture(install->gameObject(), "Icon2", {-225, 0}, {84, 84}, nullptr);
    ad->TitleText2 = Words(install->gameObject(), "Title2", "", {-20, 0}, {300, 60}, 30, Color::White(), true,
                           TextAnchor::MiddleLeft);
    Words(install->gameObject(), "Get", "INSTALL", {200, 0}, {160, 60}, 30, Color::White(), true);

    // The close control: a ring that empties while the countdown runs, then the cross.
    Image* close = Picture(page, "Close", {292, 572}, {88, 88}, art::RoundButton(), Color::FromBytes(30, 32, 38));
    // Methods are bound as text, so "CloaseAd" must match the name the component registers,
    // spelling included; the compiler does not check it.
    close->gameObject()->AddComponent<Button>()->Bind(ad, "CloaseAd");
    Words(close->gameObject(), "Cross", "\u2715", {0, 0}, {88, 88}, 40, Color::White(), true);
    // The ring is a full white disc as large as the button, and the hole above it has the button's
    // own dark colour. With 88 and 72 units across, a band of (88 - 72) / 2 = 8 units stays
    // visible, and the radial fill shortens it.
    Image* ring = Picture(close->gameObject(), "Ring", {0, 0}, {88, 88}, art::RoundButton(), Color::White());
    ring->type = Image::Type::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = 2;
    // The ring and its hole lie on top of the close button; if they caught taps, the button below
    // would not get them.
    ring->raycastTarget = false;
    Picture(ring->gameObject(), "Hole", {0, 0}, {72, 72}, art::RoundButton(), Color::FromBytes(30, 32, 38))
        ->raycastTarget = false;
    ad->AdCloseButtonWaiterImage = ring;
    // The number is a child of the ring, so switching the ring off removes it too and uncovers the
    // cross made before them.
    ad->CountdownText = Words(ring->gameObject(), "Count", "", {0, 0}, {88, 88}, 36, Color::White(), true);
    CoverAsAd(page, close->gameObject(), "interstitial");
    // Only the page is switched off. The component is on the holder, which stays active, and can
    // bring the page back.
    page->SetActive(false);
}

void BuildCrossPromotionAppOpen(GameObject* root) {
    GameObject* holder = AdHolder(root, "CustomAppOpen");
    auto* ad = holder->AddComponent<CustomAppOpenAd>();
    GameObject* page = FullScreen(holder, "Ad", Color::FromBytes(246, 247, 250))->gameObject();

    // The strip on top is the way back to the game: it has places for the local icon and name, and
    // its Continue button calls CloaseAd. It reaches down to 570 - 70 = 500, and the banner below
    // reaches up to 130 + 330 = 460, which leaves 40 units between them.
    GameObject* strip = Picture(page, "Return", {0, 570}, {720, 140}, nullptr, Color::White())->gameObject();
    ad->LocalGameAppIcon = Picture(strip, "LocalIcon", {-300, 0}, {84, 84}, nullptr);
    ad->LocalGameName = Words(strip, "LocalName", "", {-90, 0}, {320, 60}, 30, kInk, true, TextAnchor::MiddleLeft);
    Text* back = LabelButton(strip, "Continue", {210, 0}, {270, 84}, kSoft, "Continue \u203a", ad, "CloaseAd");
    back->fontSize = 28;
    // LabelButton returned the label, but the cover needs the close button itself, which is the
    // label's parent.
    CoverAsAd(page, back->gameObject()->parent(), "app open");

    ad->BannerImage = Picture(page, "Banner", {0, 130}, {660, 660}, nullptr, Color::FromBytes(210, 214, 222));
    ad->BannerImage->gameObject()->AddComponent<Button>()->Bind(ad, "OnRedirect");
    AdMark(page, {-292, 434});
    ad->IconImage = Picture(page, "Icon", {-240, -320}, {140, 140}, nullptr, Color::FromBytes(210, 214, 222));
    ad->TitleText = Words(page, "Title", "", {70, -285}, {420, 60}, 38, kInk, true, TextAnchor::MiddleLeft);
    ad->DescriptionText =
        Words(page, "Description", "", {70, -355}, {420, 80}, 26, kSoft, false, TextAnchor::UpperLeft);
    LabelButton(page, "Install", {0, -500}, {600, 120}, kGreen, "INSTALL", ad, "OnRedirect");
    page->SetActive(false);
}

void BuildNativeAdPanel(GameObject* root) {
    GameObject* holder = GameObject::Create("NativeAd", root);
    holder->rectTransform().StretchToParent();
    // Two components share the one panel built below, so whatever one of them writes into the
    // widgets replaces what the other wrote.
    auto* asBanner = holder->AddComponent<NativeAsBanner>();
    auto* panelAd = holder->AddComponent<AdmobNativeAd>();

    // The border is 720 by 156 and the back on it 712 by 148, so 4 units of border show on each
    // side.
    Image* border = Picture(holder, "NativeAdsContainer", {0, 0}, {720, 156}, nullptr);
    GameObject* panel = border->gameObject();
    // Anchor and pivot both sit at the bottom centre, so position {0, 0} puts the panel's lower
    // edge on the parent's. With a centred pivot, half of its 156 units would hang below the edge.
    panel->rectTransform().anchorMin = panel->rectTransform().anchorMax = panel->rectTransform().pivot = {0.5f, 0};
    panel->onWholeCanvas = true;  // where the banner would be, at the screen's edge
    Picture(panel, "Back", {0, 0}, {712, 148}, nullptr, Color::FromBytes(250, 250, 252));
    Image* icon = Picture(panel, "Icon", {-286, 0}, {116, 116}, nullptr);
    Node(icon->gameObject(), "IconView", {0, 0}, {116, 116});
    AdMark(panel, {-318, 50});
    Text* title = Words(panel, "Title", "", {60, 26}, {460, 50}, 30, kInk, true, TextAnchor::MiddleLeft);
    Text* body = Words(panel, "Body", "", {60, -26}, {460, 50}, 24, kSoft, false, TextAnchor::MiddleLeft);
    GameObject* choices = Node(panel, "AdChoices", {334, 52}, {34, 34});
    Image* mark = Picture(choices, "Mark", {0, 0}, {30, 30}, art::RoundButton(), Color::FromBytes(0, 170, 210));
    Words(mark->gameObject(), "i", "i", {0, 0}, {30, 30}, 22, Color::White(), true);

    // The list type is written out because the two pointers have different types and the compiler
    // could not deduce a common one. Going through the base class gives both components the same
    // widgets; one left out here would be without them.
    for (NativeAdPanel* component : std::initializer_list<NativeAdPanel*>{asBanner, panelAd}) {
        component->NativeAdsContainer = panel;
        component->imgNativeads = icon;
        component->NativeTitleTxt = title;
        component->NativeDescriptionTxt = body;
        component->objAdChoice = choices;
        component->NativeAdBorder = border;
    }
    panel->SetActive(false);
}

namespace {

// A prompt popup of the kit; the prompt's own animator on the root plays the frame's closing
// animation when its "UpdateBack" bool or trigger is set.
kit::PopupParts PromptPopup(GameObject* root, const std::string& name, Vector2 panelSize, Text*& title,
                            Text*& description) {
    kit::PopupParts popup = kit::Popup(name, root, "", panelSize);
    // The kit puts the popup's title first in the panel. It is built without text and passed out,
    // like the description, for the prompt's component to fill.
    title = popup.panel->GetChild(0)->GetComponent<Text>();
    // The place follows from the panel size: a 620 by 700 panel gives a label 530 wide at height
    // 350 - 200 = 150, and one of 620 by 620 puts it at 110.
    description = kit::Label(popup.panel, "Description", "", kit::kBodyFont, {panelSize.x - 90, 160},
                             {0, panelSize.y / 2 - 200}, kit::kMutedInk);
    // Prompts know only the animator on their root, while the closing animation belongs to the
    // frame. This passes the signal on as "back", and holds the frame by Ref because it may be
    // gone when the signal comes.
    auto close = [frame = Ref<GameObject>(popup.frame)] {
        if (frame)
            if (auto* animator = frame->GetComponent<Animator>()) animator->SetTrigger("back");
    };
    auto* animator = popup.root->AddComponent<Animator>();
    // Only setting the bool closes the popup; clearing it must not play the animation again.
    animator->OnBool("UpdateBack", [close](Animator&, bool on) {
        if (on) close();
    });
    animator->OnTrigger("UpdateBack", [close](Animator&) { close(); });
    return popup;
}

// Relies on the label being the first child of a kit button.
Text* Caption(GameObject* button) { return button->GetChild(0)->GetComponent<Text>(); }

}  // namespace

void BuildPromptPopups(GameObject* root, AdsManager& ads) {
    // Both pointers are used for the two popups in turn, and the second PromptPopup call
    // overwrites them. The rating's labels therefore have to be stored in its component before the
    // update popup is built.
    Text* title = nullptr;
    Text* description = nullptr;
    const kit::PopupParts rating = PromptPopup(root, "RatingPop", {620, 700}, title, description);
    auto* stars = rating.root->AddComponent<StoreRating>();
    stars->PopTitleTxt = title;
    stars->PopDescriptionTxt = description;
    for (int i = 1; i <= 5; ++i) {
        // The five stars stand 106 apart around the middle, at -212, -106, 0, 106 and 212. Being
        // 96 wide, they leave gaps of 10.
        GameObject* star = kit::Box("Star" + std::to_string(i), rating.panel, {96, 96},
                                    {static_cast<float>(-212 + 106 * (i - 1)), -10});
        kit::Picture(star, nullptr, {1, 1, 1, 0})->raycastTarget = true;  // the hit area
        // The star's number from 1 to 5 goes along as the argument, while its place in AllStars is
        // one lower: star 3 has index 2.
        star->AddComponent<Button>()->Bind(stars, "TapOnStar", i);
        // The empty star has to come first, because StoreRating expects the filled one as child 1.
        // Both have the same size and place, so the filled star covers the empty one.
        kit::Label(star, "Empty", "\u2606", 76, {96, 96}, {0, 0}, kit::kSun, true);
        kit::Label(star, "Filled", "\u2605", 76, {96, 96}, {0, 0}, kit::kSun, true);
        stars->AllStars.push_back(star);
    }
    stars->SubmitTxt = Caption(
        kit::WideButton(rating.panel, "Submit", {420, 100}, {0, -170}, kit::kGo, "", nullptr, stars, "SubmitReview"));
    GameObject* later = kit::WideButton(rating.panel, "NoThanks", {320, 84}, {0, -280}, kit::kNeutral, "", nullptr,
                                        stars, "RemindLater");
    stars->NoThanksTxt = Caption(later);
    kit::CoverWith(rating.root, later);  // back is "later"
    ads.RatingPop = rating.root;

    const kit::PopupParts update = PromptPopup(root, "UpdatePop", {620, 620}, title, description);
    auto* controller = update.root->AddComponent<UpdateController>();
    controller->Update_TitleText = title;
    controller->Update_DescriptionText = description;
    // The caption is left blank here; UpdateController::Start writes the remote text into it.
    controller->Update_ButtonText = Caption(
        kit::WideButton(update.panel, "Update", {420, 100}, {0, -130}, kit::kGo, "", nullptr, controller, "UpdateApp"));
    GameObject* updateLater = kit::WideButton(update.panel, "Later", {320, 84}, {0, -240}, kit::kNeutral, "", nullptr,
                                              controller, "CloseMenu");
    controller->UpdateLater_Text = Caption(updateLater);
    kit::CoverWith(update.root, updateLater);  // back is "later", where later is offered
    ads.UpdatePop = update.root;
}

}  // namespace wl
