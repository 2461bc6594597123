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
    return "?";
}

bool LaneHitTest(float& laneValue) {
    if (EventSystem::currentSelectedGameObject()) return false;
    const Vector3 world = Camera::main()->ScreenToWorldPoint(Input::mousePosition());
    Collider2D* hit = Physics2D::Raycast({world.x, world.y}, {0, 0}).collider;
    if (!hit) return false;
    GameObject* object = hit->gameObject();
    if (object->tag == "ground") {
        laneValue = object->rectTransform().anchoredPosition.x;
        return true;
    }
    if (object->tag == "sPlayer" || object->tag == "sEnemy") {
        // A sheep's parent is its lane container, whose parent is the lane.
        GameObject* lane = object->parent() ? object->parent()->parent() : nullptr;
        if (!lane) return false;
        laneValue = lane->rectTransform().anchoredPosition.x;
        return true;
    }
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
        mystate = State::Playing;
        if (GameObject* hand = handAnim.get()) Destroy(hand);
        return;
    }
    if (mystate == State::Playing && handAnim && LaneHitTest(lane)) Destroy(handAnim.get());
}

}  // namespace wl
