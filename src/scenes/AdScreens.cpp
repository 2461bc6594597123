#include "scenes/AdScreens.h"

#include "ads/AdmobNativeAd.h"
#include "ads/AdsManager.h"
#include "ads/CustomAppOpenAd.h"
#include "ads/CustomInterController.h"
#include "ads/NativeAsBanner.h"
#include "art/Pictures.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "prompts/StoreRating.h"
#include "prompts/UpdateController.h"

namespace wl {

namespace {

const Color kInk = Color::FromBytes(52, 56, 66);
const Color kSoft = Color::FromBytes(96, 102, 116);
const Color kGreen = Color::FromBytes(92, 178, 84);
const Color kStar = Color::FromBytes(255, 196, 46);

GameObject* Node(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->rectTransform().anchoredPosition = pos;
    o->rectTransform().sizeDelta = size;
    return o;
}

Image* Picture(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, SpriteRef sprite,
               Color color = Color::White()) {
    auto* image = Node(parent, name, pos, size)->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = true;
    return image;
}

Image* FullScreen(GameObject* parent, const std::string& name, Color color) {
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
    Image* back = Picture(parent, name, pos, size, art::ButtonBack(), color);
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
    holder->AddComponent<CanvasGroup>()->alpha = 0;
    return holder;
}

}  // namespace

void BuildCrossPromotionInterstitial(GameObject* root) {
    GameObject* holder = AdHolder(root, "CustomInter");
    auto* ad = holder->AddComponent<CustomInterController>();
    Image* blur = FullScreen(holder, "Ad", Color::FromBytes(40, 44, 52));
    ad->BlurBGImage = blur;
    GameObject* page = blur->gameObject();
    FullScreen(page, "Dim", {0, 0, 0, 0.6f});

    Image* panel = Picture(page, "Panel", {0, -10}, {640, 920}, art::PanelBack());
    ad->PanelImage = panel;
    GameObject* p = panel->gameObject();
    ad->BannerImage = Picture(p, "Banner", {0, 200}, {600, 440}, nullptr, Color::FromBytes(210, 214, 222));
    ad->BannerImage->gameObject()->AddComponent<Button>()->Bind(ad, "OnRedirect");
    AdMark(p, {-262, 438});
    ad->IconImage1 = Picture(p, "Icon1", {-210, -110}, {150, 150}, nullptr, Color::FromBytes(210, 214, 222));
    ad->TitleText1 = Words(p, "Title1", "", {70, -70}, {380, 60}, 38, kInk, true, TextAnchor::MiddleLeft);
    ad->DescriptionText = Words(p, "Description", "", {70, -150}, {380, 100}, 26, kSoft, false, TextAnchor::UpperLeft);
    Image* install = Picture(p, "Install", {0, -340}, {580, 120}, art::ButtonBack(), kGreen);
    install->gameObject()->AddComponent<Button>()->Bind(ad, "OnRedirect");
    ad->IconImage2 = Picture(install->gameObject(), "Icon2", {-225, 0}, {84, 84}, nullptr);
    ad->TitleText2 = Words(install->gameObject(), "Title2", "", {-20, 0}, {300, 60}, 30, Color::White(), true,
                           TextAnchor::MiddleLeft);
    Words(install->gameObject(), "Get", "INSTALL", {200, 0}, {160, 60}, 30, Color::White(), true);

    // The close control: a ring that empties while the countdown runs, then the cross.
    Image* close = Picture(page, "Close", {292, 572}, {88, 88}, art::RoundButton(), Color::FromBytes(30, 32, 38));
    close->gameObject()->AddComponent<Button>()->Bind(ad, "CloaseAd");
    Words(close->gameObject(), "Cross", "\u2715", {0, 0}, {88, 88}, 40, Color::White(), true);
    Image* ring = Picture(close->gameObject(), "Ring", {0, 0}, {88, 88}, art::RoundButton(), Color::White());
    ring->type = Image::Type::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->raycastTarget = false;
    Picture(ring->gameObject(), "Hole", {0, 0}, {72, 72}, art::RoundButton(), Color::FromBytes(30, 32, 38))
        ->raycastTarget = false;
    ad->AdCloseButtonWaiterImage = ring;
    ad->CountdownText = Words(ring->gameObject(), "Count", "", {0, 0}, {88, 88}, 36, Color::White(), true);
    page->SetActive(false);
}

void BuildCrossPromotionAppOpen(GameObject* root) {
    GameObject* holder = AdHolder(root, "CustomAppOpen");
    auto* ad = holder->AddComponent<CustomAppOpenAd>();
    GameObject* page = FullScreen(holder, "Ad", Color::FromBytes(246, 247, 250))->gameObject();

    GameObject* strip = Picture(page, "Return", {0, 570}, {720, 140}, nullptr, Color::White())->gameObject();
    ad->LocalGameAppIcon = Picture(strip, "LocalIcon", {-300, 0}, {84, 84}, nullptr);
    ad->LocalGameName = Words(strip, "LocalName", "", {-90, 0}, {320, 60}, 30, kInk, true, TextAnchor::MiddleLeft);
    Text* back = LabelButton(strip, "Continue", {210, 0}, {270, 84}, kSoft, "Continue \u203a", ad, "CloaseAd");
    back->fontSize = 28;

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
    auto* asBanner = holder->AddComponent<NativeAsBanner>();
    auto* panelAd = holder->AddComponent<AdmobNativeAd>();

    Image* border = Picture(holder, "NativeAdsContainer", {0, 0}, {720, 156}, nullptr);
    GameObject* panel = border->gameObject();
    panel->rectTransform().anchorMin = panel->rectTransform().anchorMax = panel->rectTransform().pivot = {0.5f, 0};
    Picture(panel, "Back", {0, 0}, {712, 148}, nullptr, Color::FromBytes(250, 250, 252));
    Image* icon = Picture(panel, "Icon", {-286, 0}, {116, 116}, nullptr);
    Node(icon->gameObject(), "IconView", {0, 0}, {116, 116});
    AdMark(panel, {-190, 44});
    Text* title = Words(panel, "Title", "", {60, 26}, {460, 50}, 30, kInk, true, TextAnchor::MiddleLeft);
    Text* body = Words(panel, "Body", "", {60, -26}, {460, 50}, 24, kSoft, false, TextAnchor::MiddleLeft);
    GameObject* choices = Node(panel, "AdChoices", {336, 56}, {36, 36});
    Words(choices, "Mark", "\u24d8", {0, 0}, {36, 36}, 26, Color::FromBytes(0, 170, 210));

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

// The closing animation both popups share: the panel shrinks and the shade fades in 0.85 s.
void CloseAnimation(GameObject* pop, GameObject* panel) {
    auto close = [pop = Ref<GameObject>(pop), panel = Ref<GameObject>(panel)] {
        if (panel) Tweens::Scale(panel.get(), {0.2f, 0.2f, 1}, 0.8f)->SetEase(Ease::InQuad);
        if (pop)
            if (auto* group = pop->GetComponent<CanvasGroup>()) Tweens::Fade(group, 0, 0.8f);
    };
    auto* animator = pop->AddComponent<Animator>();
    animator->OnBool("UpdateBack", [close](Animator&, bool on) {
        if (on) close();
    });
    animator->OnTrigger("UpdateBack", [close](Animator&) { close(); });
}

// The shade, the panel and its title and text, shared by both popups.
GameObject* PopupFrame(GameObject* root, const std::string& name, Vector2 panelSize, Text*& title, Text*& description) {
    GameObject* pop = GameObject::Create(name, root);
    pop->rectTransform().StretchToParent();
    pop->AddComponent<CanvasGroup>();
    FullScreen(pop, "Shade", {0, 0, 0, 0.55f});
    GameObject* panel = Picture(pop, "Panel", {0, 0}, panelSize, art::PanelBack())->gameObject();
    title = Words(panel, "Title", "", {0, panelSize.y / 2 - 80}, {panelSize.x - 60, 70}, 42, kInk, true);
    description = Words(panel, "Description", "", {0, panelSize.y / 2 - 200}, {panelSize.x - 80, 150}, 28, kSoft);
    CloseAnimation(pop, panel);
    pop->SetActive(false);
    return pop;
}

}  // namespace

void BuildPromptPopups(GameObject* root, AdsManager& ads) {
    Text* title = nullptr;
    Text* description = nullptr;
    GameObject* rating = PopupFrame(root, "RatingPop", {600, 660}, title, description);
    auto* stars = rating->AddComponent<StoreRating>();
    stars->PopTitleTxt = title;
    stars->PopDescriptionTxt = description;
    GameObject* panel = rating->Find("Panel");
    for (int i = 1; i <= 5; ++i) {
        GameObject* star =
            Node(panel, "Star" + std::to_string(i), {static_cast<float>(-200 + 100 * (i - 1)), -20}, {92, 92});
        star->AddComponent<Image>()->color = {1, 1, 1, 0};  // the hit area
        star->GetComponent<Image>()->raycastTarget = true;
        star->AddComponent<Button>()->Bind(stars, "TapOnStar", i);
        Words(star, "Empty", "\u2606", {0, 0}, {92, 92}, 72, kStar);
        Words(star, "Filled", "\u2605", {0, 0}, {92, 92}, 72, kStar);
        stars->AllStars.push_back(star);
    }
    stars->SubmitTxt = LabelButton(panel, "Submit", {0, -160}, {420, 100}, kGreen, "", stars, "SubmitReview");
    stars->NoThanksTxt = LabelButton(panel, "NoThanks", {0, -270}, {300, 80}, kSoft, "", stars, "RemindLater");
    ads.RatingPop = rating;

    GameObject* update = PopupFrame(root, "UpdatePop", {600, 600}, title, description);
    auto* controller = update->AddComponent<UpdateController>();
    controller->Update_TitleText = title;
    controller->Update_DescriptionText = description;
    panel = update->Find("Panel");
    controller->Update_ButtonText =
        LabelButton(panel, "Update", {0, -120}, {420, 100}, kGreen, "", controller, "UpdateApp");
    controller->UpdateLater_Text =
        LabelButton(panel, "Later", {0, -230}, {300, 80}, kSoft, "", controller, "CloseMenu");
    ads.UpdatePop = update;
}

}  // namespace wl
