#include "scenes/ServiceObjects.h"

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "ads/CustomInterController.h"
#include "ads/ZentraAds.h"
#include "art/Pictures.h"
#include "frontend/Initiator.h"
#include "frontend/PushNotif.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "prompts/RatingManager.h"
#include "remote/RemoteData.h"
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

// The strip behind a banner at the bottom edge: two background bands, two foreground bands and
// a close mark, coloured from the remote settings.
void BuildBannerBackground(GameObject* root, AdsManager* ads) {
    GameObject* bg = GameObject::Create("BannerBG", root);
    bg->rectTransform().anchoredPosition = {0, -600};
    bg->rectTransform().sizeDelta = {720, 80};
    ads->BnrBackBG1 = AddImage(bg, "BG1", {0, 0}, {720, 80}, Color::White());
    ads->BnrBackBG2 = AddImage(bg, "BG2", {0, 36}, {720, 8}, Color::White());
    ads->BnrBackFG1 = AddImage(bg, "FG1", {-330, 0}, {40, 60}, Color::White());
    ads->BnrBackFG2 = AddImage(bg, "FG2", {330, 0}, {40, 60}, Color::White());
    ads->BnrBackCross = AddImage(bg, "Cross", {340, 30}, {24, 24}, Color::Black());
    bg->SetActive(false);
    ads->BannerBgObj = bg;
}

// Closes the prompt it sits on: until the prompts have their own screens, a player can always
// dismiss one that the remote settings opened.
class PromptCloser : public Component {
    WL_COMPONENT(PromptCloser)
public:
    PromptCloser() {
        RegisterMethod("ClosePrompt", [this] { gameObject()->SetActive(false); });
    }
};

// A plain prompt panel with a title and a close button.
GameObject* BuildPromptPopup(GameObject* root, const std::string& name, const std::string& title) {
    GameObject* pop = GameObject::Create(name, root);
    pop->rectTransform().StretchToParent();
    auto* shade = pop->AddComponent<Image>();
    shade->color = {0, 0, 0, 0.55f};
    shade->raycastTarget = true;
    Image* panel = AddImage(pop, "Panel", {0, 0}, {560, 420}, Color::White());
    GameObject* titleObj = GameObject::Create("Title", panel->gameObject());
    titleObj->rectTransform().anchoredPosition = {0, 140};
    titleObj->rectTransform().sizeDelta = {500, 60};
    auto* text = titleObj->AddComponent<Text>();
    text->text = title;
    text->fontSize = 40;
    text->bold = true;
    text->color = Color::FromBytes(60, 60, 70);
    auto* closer = pop->AddComponent<PromptCloser>();
    Image* close = AddImage(panel->gameObject(), "Close", {0, -140}, {240, 80}, Color::FromBytes(120, 190, 90));
    close->sprite = art::ButtonBack();
    close->gameObject()->AddComponent<Button>()->Bind(closer, "ClosePrompt");
    GameObject* label = GameObject::Create("Text", close->gameObject());
    label->rectTransform().StretchToParent();
    auto* labelText = label->AddComponent<Text>();
    labelText->text = "Later";
    labelText->fontSize = 34;
    labelText->bold = true;
    pop->SetActive(false);
    return pop;
}
}  // namespace

void RegisterServiceObjects(Engine& engine) {
    engine.RegisterPrefab(kAdObjPath, [](GameObject* parent) {
        GameObject* root = GameObject::Create("AdObj", parent);
        root->rectTransform().StretchToParent();
        root->AddComponent<RemoteData>();
        auto* ads = root->AddComponent<AdsManager>();
        root->AddComponent<AdmobManager>();
        root->AddComponent<ZentraAds>();
        root->AddComponent<CustomInterController>();
        root->AddComponent<PushNotif>();
        root->AddComponent<RatingManager>();
        // The leaderboard's controller must be reachable from the home screen and the match alike.
        BuildLeaderboardScreen(root);
        BuildBannerBackground(root, ads);
        ads->RatingPop = BuildPromptPopup(root, "RatingPop", "Enjoying Woolly Lanes?");
        ads->UpdatePop = BuildPromptPopup(root, "UpdatePop", "Update available");
        return root;
    });
}

void AddServiceInitiator(GameObject* parent) {
    GameObject* o = GameObject::Create("Initiator", parent);
    o->AddComponent<Initiator>()->AdObj = Engine::Current().LoadPrefab(kAdObjPath);
}

}  // namespace wl
