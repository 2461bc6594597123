/*
 * Drives the match state from the first press and finds the lane under the pointer. Start resets
 * the process-wide state, which would otherwise carry over from the previous match; Update then
 * waits for a press that LaneHitTest places on a lane. LaneHitTest is a free function, so other
 * classes use the same test for their own taps.
 */
#include "battle/GameManager.h"

#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/system/Application.h"

namespace wl {

const char* GameManager::StateName(State s) {
    switch (s) {
        case State::NotStarted: return "NotStarted";
        case State::Pause: return "Pause";
        case State::Playing: return "Playing";
        case State::Win: return "Win";
        case State::Loose: return "Loose";
    }
    // Reached only by a number outside the enum, for example 7 cast to State.
    return "?";
}

namespace {

// The lane value of a lane-like collider: a floor gives its own position, a battling sheep that
// of its grandparent (its parent is the lane container). False for anything else.
bool LaneOfCollider(const Collider2D& collider, float& laneValue) {
    const GameObject* object = collider.gameObject();
    if (object->tag == "ground") {
        laneValue = object->rectTransform().anchoredPosition.x;
        return true;
    }
    // A collider with another tag gives no lane, and the caller goes on to the next one under the
    // pointer.
    if (object->tag != "sPlayer" && object->tag != "sEnemy") return false;
    const GameObject* lane = object->parent() ? object->parent()->parent() : nullptr;
    if (!lane) return false;
    laneValue = lane->rectTransform().anchoredPosition.x;
    return true;
}

}  // namespace

bool LaneHitTest(float& laneValue) {
    if (EventSystem::currentSelectedGameObject()) return false;
    const Vector3 world = Camera::main()->ScreenToWorldPoint(Input::mousePosition());
    for (const Collider2D* hit : Physics2D::OverlapPointAll({world.x, world.y}))
        if (LaneOfCollider(*hit, laneValue)) return true;
    return false;
}

void GameManager::Start() {
    Application::SetSleepTimeout(SleepTimeout::NeverSleep);
    mystate = State::NotStarted;
}

void GameManager::Update() {
    if (!Input::GetMouseButtonDown(0)) return;
    float lane = 0;
    if (mystate == State::NotStarted && LaneHitTest(lane)) {
        // A press that misses the lanes leaves the state at NotStarted, so the next press is
        // tested again.
        mystate = State::Playing;
        if (GameObject* hand = handAnim.get()) Destroy(hand);
        return;
    }
    // Removes a hand still present when the state became Playing by another way than the press
    // above.
    if (mystate == State::Playing && handAnim && LaneHitTest(lane)) Destroy(handAnim.get());
}

}  // namespace wl
