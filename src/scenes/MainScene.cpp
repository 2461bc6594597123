#include "scenes/MainScene.h"

#include "art/Pictures.h"
#include "battle/GameManager.h"
#include "battle/GlobalValue.h"
#include "battle/UIManager.h"
#include "frontend/infoGetter.h"
#include "leaderboard/GhostRecorder.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Graphic.h"
#include "scenes/MainParts.h"
#include "scenes/MatchReactions.h"
#include "scenes/MatchScreens.h"
#include "scenes/MatchSkins.h"
#include "scenes/MatchTuning.h"
#include "scenes/Scenes.h"

namespace wl {

namespace mainscene {

void BuildNoNetAlert(GameObject* canvas, float shownY) {
    const Vector2 kHidden{0, 760}, kShown{0, shownY};
    GameObject* alert = Box("noNetAlert", canvas, {460, 110}, kHidden);
    Picture(alert, art::PanelBack(), Color::FromBytes(214, 64, 76, 240));
    Picture(Box("Icon", alert, {70, 70}, {-170, 0}), art::NoNetIcon())->preserveAspect = true;
    GameObject* line = Box("Text", alert, {330, 80}, {40, 0});
    auto* text = line->AddComponent<Text>();
    text->text = "Connection lost\nWaiting for network...";
    text->fontSize = 24;
    text->bold = true;
    auto* animator = alert->AddComponent<Animator>();
    animator->OnTrigger("callNonet", reactions::SlideTo(kShown, 0.45f));
    animator->OnTrigger("noNetReset", reactions::SlideTo(kHidden, 0.45f));
}

}  // namespace mainscene

namespace {

using namespace mainscene;

// The tutorial hand, bobbing over lane 3 until the first press on a lane.
GameObject* BuildHand(GameObject* canvas) {
    GameObject* hand = Box("HandAnim", canvas, {96, 96}, tuning::kHandPosition);
    Picture(hand, art::Hand())->preserveAspect = true;
    const Vector2 low{tuning::kHandPosition.x, tuning::kHandPosition.y - 36};
    Tweens::AnchorPos(hand, low, 0.55f)->SetLoops(-1, true)->SetEase(Ease::InOutQuad);
    return hand;
}

}  // namespace

void BuildMainScene() {
    if (CurrentLaunchOptions().guest) infoGetter::isGuest = true;
    PrepareMatchSkins(false);

    GameObject* state = GameObject::Create("GameManager");
    auto* game = state->AddComponent<GameManager>();
    state->AddComponent<AudioSource>();  // the milestone sound of the result screens
    // An online-presented match keeps the player's sends as a ghost for other players.
    if (!infoGetter::isGuest) state->AddComponent<GhostRecorder>();
    GameObject::Create("GlobalValue")->AddComponent<GlobalValue>();

    GameObject* canvas = GameObject::Create("UICanvas");
    canvas->rectTransform().StretchToParent();
    GameObject* field = BuildField(canvas);
    BuildLaneMarkers(canvas);
    BuildPlayerSide(canvas, field);
    BuildEnemySide(canvas);
    game->handAnim = BuildHand(canvas);
    BuildNoNetAlert(canvas);

    // The screens get a canvas of their own after "UICanvas", so that what the match adds to
    // "UICanvas" later (praise popups) never covers a result screen or the pause panel.
    GameObject* screensCanvas = GameObject::Create("ScreensCanvas");
    screensCanvas->rectTransform().StretchToParent();
    GameObject* screens = GameObject::Create("UIManager", screensCanvas);
    screens->rectTransform().StretchToParent();
    screens->AddComponent<AudioSource>();
    BuildMatchScreens(screensCanvas, screens->AddComponent<UIManager>());
}

}  // namespace wl
