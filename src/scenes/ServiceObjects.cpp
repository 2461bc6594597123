/*
 * Assembles the object tree that holds the process-wide services, and gives scenes a way to
 * request it. RegisterServiceObjects only stores a builder under a path; the tree takes shape when
 * that builder runs. AddServiceInitiator loads the template by the same path and hands it to an
 * Initiator, so registration has to come first. Inside the builder the AdsManager is made before
 * the banner strip and the prompt popups, because both are wired to it.
 */
#include "scenes/ServiceObjects.h"

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "ads/GoogleGDPR.h"
#include "ads/ZentraAds.h"
#include "art/Pictures.h"
#include "frontend/Initiator.h"
#include "frontend/PushNotif.h"
#include "leaderboard/DataSender.h"
#include "platform/core/SafeArea.h"
#include "platform/ui/Graphic.h"
#include "prompts/RatingManager.h"
#include "remote/RemoteData.h"
#include "scenes/AdScreens.h"
#include "scenes/ConsentForm.h"
#include "scenes/leaderboard/LeaderboardScreen.h"

namespace wl {

namespace {
constexpr const char* kAdObjPath = "AdObj";

Image* AddImage(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, Color color) {
    GameObject* o = GameObject::Create(name, parent);
    o->rectTransform().anchoredPosition = pos;
    o->rectTransform().sizeDelta = size;
    auto* image = o->AddComponent<Image>();
    image->sprite = art::PanelBack();
    image->color = color;
    return image;
}

// Grows with its parent's height, `inset` units short of it.
void StretchTall(Image* image, float inset) {
    // With the vertical anchors at the parent's bottom and top, sizeDelta.y is added to the
    // parent's height instead of being a height. In the 80-high strip an inset of 20 gives 60. The
    // width stays fixed.
    RectTransform& rect = image->gameObject()->rectTransform();
    rect.anchorMin.y = 0;
    rect.anchorMax.y = 1;
    rect.sizeDelta.y = -inset;
}

// The strip behind the banner, on the banner's edge of the screen (bottom until a banner shows):
// two background bands, two foreground bands and a close mark, coloured from the remote settings.
void BuildBannerBackground(GameObject* root, AdsManager* ads) {
    // On the 1280-high canvas, 80 units centred at -600 cover -640 to -560, flush with the bottom
    // edge.
    GameObject* bg = GameObject::Create("BannerBG", root);
    bg->rectTransform().anchoredPosition = {0, -600};
    bg->rectTransform().sizeDelta = {720, 80};
    ads->BnrBackBG1 = AddImage(bg, "BG1", {0, 0}, {720, 80}, Color::White());
    StretchTall(ads->BnrBackBG1.get(), 0);
    ads->BnrBackBG2 = AddImage(bg, "BG2", {0, 36}, {720, 8}, Color::White());
    ads->BnrBackFG1 = AddImage(bg, "FG1", {-330, 0}, {40, 60}, Color::White());
    StretchTall(ads->BnrBackFG1.get(), 20);
    ads->BnrBackFG2 = AddImage(bg, "FG2", {330, 0}, {40, 60}, Color::White());
    StretchTall(ads->BnrBackFG2.get(), 20);
    ads->BnrBackCross = AddImage(bg, "Cross", {340, 30}, {24, 24}, Color::Black());
    bg->onWholeCanvas = true;
    SafeArea::FollowBanner(bg);
    // The strip starts hidden. The manager keeps the references to the root and its images,
    // through which they can be shown and coloured later.
    bg->SetActive(false);
    ads->BannerBgObj = bg;
}

}  // namespace

void RegisterServiceObjects(Engine& engine) {
    engine.RegisterPrefab(kAdObjPath, [](GameObject* parent) {
        GameObject* root = GameObject::Create("AdObj", parent);
        root->rectTransform().StretchToParent();
        root->AddComponent<RemoteData>();
        // Kept in a variable because the banner background stores its images in it and the popups
        // take it by reference.
        auto* ads = root->AddComponent<AdsManager>();
        root->AddComponent<AdmobManager>();
        root->AddComponent<ZentraAds>();
        root->AddComponent<PushNotif>();
        root->AddComponent<RatingManager>();
        root->AddComponent<GoogleGDPR>();
        // The leaderboard's controller must be reachable from the home screen and the match alike.
        BuildLeaderboardScreen(root);
        BuildBannerBackground(root, ads);
        BuildNativeAdPanel(root);
        BuildPromptPopups(root, *ads);
        BuildCrossPromotionInterstitial(root);
        BuildCrossPromotionAppOpen(root);
        BuildConsentForm(root);
        return root;
    });
}

void AddServiceInitiator(GameObject* parent) {
    GameObject* o = GameObject::Create("Initiator", parent);
    o->AddComponent<Initiator>()->AdObj = Engine::Current().LoadPrefab(kAdObjPath);
}

}  // namespace wl
