/*
 * Queues pointer events for an automatic player, one BeforeFrame call ahead of each engine frame.
 * A call first delivers the release owed from the last press, then lets the offer popup take the
 * frame, and only then plays a lane, either by weighing need or on the yardstick's rhythm. Every
 * press goes through Tap, which notes the release for the next call. Waiting is measured in game
 * time, and random choices draw from one seeded generator, so adding or moving a draw changes the
 * rest of a seeded run.
 */
#include "app/autoplay/AutoplayBot.h"

#include "battle/BattleManager.h"
#include "battle/GameManager.h"
#include "battle/GlobalValue.h"
#include "battle/LaneSheep.h"
#include "battle/Lanes.h"
#include "battle/PlayerManager.h"
#include "battle/SheepController.h"
#include "battle/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SafeArea.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"

namespace wl {

namespace {

using State = GameManager::State;

constexpr float kShortestReaction = 0.15f, kLongestReaction = 0.9f;
/// How often a person chooses the lane before the sheep is full.
constexpr float kEarlyTapChance = 0.25f;

// How badly lane `container` needs the player's next sheep: opponent weight, the more the closer
// it is to the player's end, less the player's own weight already there, more when losing.
float Need(const GameObject& container) {
    float need = 0;
    ForEachLaneSheep(container, [&need](const LaneSheep& sheep) {
        // With a closeness of 0.5, an opponent of mass 10 adds 5, while a sheep of the player's
        // with mass 10 takes off 6 wherever it stands.
        need += sheep.opponent ? sheep.mass * ClosenessToPlayerEnd(sheep.y) : -0.6f * sheep.mass;
    });
    // The flat 8 is more than the largest noise of 6 in ChooseLane, so between two otherwise equal
    // lanes the one being lost wins. Equal weights add nothing.
    if (const auto* contest = container.GetComponent<BattleManager>())
        if (contest->blackSheepWeight > contest->whiteSheepWeight) need += 8;
    return need;
}

}  // namespace

AutoplayBot::AutoplayBot(uint32_t seed, AutoplayStrategy strategy) : strategy_(strategy), random_(seed) {}

void AutoplayBot::Tap(InputSystem& input, Vector2 canvasPoint) {
    input.QueuePointerDown(Camera::CanvasToScreen(canvasPoint));
    // There is room for one owed release only. BeforeFrame returns right after delivering it, so
    // no second press can overwrite it.
    releasePending_ = true;
    releaseAt_ = Camera::CanvasToScreen(canvasPoint);
}

void AutoplayBot::BeforeFrame(Engine& engine, InputSystem& input) {
    if (releasePending_) {
        input.QueuePointerUp(releaseAt_);
        releasePending_ = false;
        return;
    }
    if (!engine.activeScene() || engine.activeScene()->name != "Main") {
        nextYardstickTap_ = -1;
        return;
    }
    // Has to come before the state test below, which turns away the Pause state the offer is shown
    // in.
    if (AnswerLifeOffer(engine, input)) return;
    if (GameManager::mystate != State::Playing && GameManager::mystate != State::NotStarted) return;
    if (strategy_ == AutoplayStrategy::Bot)
        PlayLanes(engine, input);
    else
        PlayYardstick(engine, input);
}

void AutoplayBot::PlayYardstick(Engine& engine, InputSystem& input) {
    const double now = engine.time().time;
    // A planned tap too far ahead means the clock went back: with the next tap at 80.5 and the
    // time now 0, 80.5 > 0.5 starts the rhythm afresh.
    if (nextYardstickTap_ < 0 || nextYardstickTap_ > now + kYardstickPeriod) nextYardstickTap_ = now;  // a new match
    if (now < nextYardstickTap_) return;
    // Steps from the planned time, not from now, so late frames don't stretch the rhythm: a tap
    // due at 1.0 and made at 1.02 is followed by one at 1.5.
    nextYardstickTap_ += kYardstickPeriod;
    if (const int lane = YardstickLane(strategy_, yardstickTaps_++); lane != 0)
        if (GameObject* laneObject = LaneObject(lane)) Tap(input, SafeArea::ScreenCentre(*laneObject));
}

bool AutoplayBot::AnswerLifeOffer(Engine& engine, InputSystem& input) {
    UIManager* ui = UIManager::instance.get();
    if (GameManager::mystate != State::Pause || !ui || !ui->askLifePop || !ui->askLifePop->activeInHierarchy())
        return false;
    const double now = engine.time().time;
    if (now < nextLook_) return true;
    nextLook_ = now + random_.Range(0.6f, 1.4f);  // reads the popup before answering
    for (Button* button : engine.FindObjectsOfType<Button>())
        if (button->OperationLabel() == "onNothanks" && button->IsInteractable()) {
            Tap(input, SafeArea::ScreenCentre(*button->gameObject()));
            break;
        }
    return true;
}

void AutoplayBot::PlayLanes(Engine& engine, InputSystem& input) {
    PlayerManager* player = PlayerManager::instance.get();
    if (!player) return;
    const double now = engine.time().time;
    const bool sendable = player->isReadySheep && player->isReadyC1 && player->isReadyC2 && player->isReadyC3;
    if (!sendable) {
        readySince_ = -1;
        // Runs on each frame while the filling is below 0.1, drawing the plan again; the last draw
        // decides.
        if (!player->isReadySheep && player->t < 0.1f) {
            earlyTapDone_ = false;
            earlyTapPlanned_ = random_.value() < kEarlyTapChance;
        }
        // Choosing the lane early: the sheep goes there on its own once it is full.
        if (earlyTapPlanned_ && !earlyTapDone_ && player->t > 0.6f && !player->isHited) {
            // Set before choosing, so a filling gets one early try even if every lane is blocked.
            earlyTapDone_ = true;
            if (const int lane = ChooseLane(engine)) Tap(input, SafeArea::ScreenCentre(*LaneObject(lane)));
        }
        return;
    }
    if (readySince_ < 0) {
        readySince_ = now;
        // Drawn once per ready sheep: seen at 12.0 with a delay of 0.4, it is tapped on the first
        // frame from 12.4. Repeated tries keep this delay.
        reactionDelay_ = random_.Range(kShortestReaction, kLongestReaction);
    }
    if (now - readySince_ < reactionDelay_) return;
    readySince_ = now;  // a tap on a blocked lane sends nothing: look again after another delay
    if (const int lane = ChooseLane(engine)) Tap(input, SafeArea::ScreenCentre(*LaneObject(lane)));
}

int AutoplayBot::ChooseLane(Engine& engine) {
    GlobalValue* flags = engine.FindObjectOfType<GlobalValue>();
    int best = 0;
    float bestScore = 0;
    for (int lane = 1; lane <= 5; ++lane) {
        GameObject* laneObject = LaneObject(lane);
        if (!laneObject || (flags && *flags->PlayerEndFlag(lane))) continue;
        // Some noise: a person does not weigh every lane exactly.
        const float score = Need(*laneObject->GetChild(1)) + random_.Range(0.f, 6.f);
        // The first open lane is taken whatever its score, since scores can be below zero. On a
        // tie the lower lane number stays.
        if (best == 0 || score > bestScore) {
            best = lane;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace wl
