#include "scenes/MainScene.h"

#include <algorithm>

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

void BuildNoNetAlert(GameObject* canvas, float shownY, Vector2 size) {
    const Vector2 kHidden{0, 760}, kShown{0, shownY};
    GameObject* alert = Box("noNetAlert", canvas, size, kHidden);
    Picture(alert, art::PanelBack(), Color::FromBytes(214, 64, 76, 240));
    // The icon at the left end, the two lines in the rest, both inset from the edges.
    const float icon = std::min(70.f, size.y - 16), inset = 20;
    const float iconX = -size.x / 2 + inset + icon / 2, textLeft = iconX + icon / 2 + 10;
    Picture(Box("Icon", alert, {icon, icon}, {iconX, 0}), art::NoNetIcon())->preserveAspect = true;
    const float textWidth = size.x / 2 - inset - textLeft;
    GameObject* line = Box("Text", alert, {textWidth, size.y - 12}, {textLeft + textWidth / 2, 0});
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

// Flat and wide, the opponent's header strip's size.
constexpr float kNoNetAlertInMatchY = 608;
constexpr Vector2 kNoNetAlertInMatchSize{560, 64};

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

    // The screens get a canvas of their own after "UICanvas", so that what the match adds to
    // "UICanvas" later (praise popups) never covers a result screen or the pause panel.
    GameObject* screensCanvas = GameObject::Create("ScreensCanvas");
    screensCanvas->rectTransform().StretchToParent();
    GameObject* screens = GameObject::Create("UIManager", screensCanvas);
    screens->rectTransform().StretchToParent();
    screens->AddComponent<AudioSource>();
    BuildMatchScreens(screensCanvas, screens->AddComponent<UIManager>());
    // Over everything, on the opponent's header strip: the result screens' title and the pause
    // panel sit below it, so the outage stays in view without covering either.
    BuildNoNetAlert(screensCanvas, kNoNetAlertInMatchY, kNoNetAlertInMatchSize);
}

}  // namespace wl
