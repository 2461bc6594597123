/*
 * Two loops drive the boot bar. increaser raises the target incrFloat through delayed calls that
 * re-arm themselves, while Update moves the drawn fill toward that target frame by frame. Start
 * finds the widgets and sets off the first increase; once the fill is exactly 1, Update schedules
 * sceneLoad a single time.
 */
#include "frontend/Loader.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsManager.h"
#include "platform/ui/Graphic.h"

namespace wl {

namespace {
constexpr float kBarSpeed = 0.5f;  // fill per second at most
}  // namespace

Loader::Loader() {
    RegisterMethod("increaser", [this] { increaser(); });
    RegisterMethod("sceneLoad", [this] { sceneLoad(); });
}

void Loader::Start() {
    GameObject* fill = Engine::Current().Find("LoadingFill");
    if (!fill) return;
    fillImg = fill->GetComponent<Image>();
    GameObject* label = fill->GetChild(0);
    Indicator = label ? label->GetComponent<Text>() : nullptr;
    if (Text* text = Indicator.get()) text->text = "Loading... 0%";
    if (Image* bar = fillImg.get()) bar->fillAmount = 0;
    incrFloat = 0;
    Invoke("increaser", Random::Range(0.1f, 0.7f));
}

void Loader::increaser() {
    // An ad only holds the target still; the call below is re-armed regardless, so progress
    // resumes by itself afterwards.
    if (!AdsManager::IsAdsRunning) incrFloat += Random::Range(0.025f, 0.1f);
    Invoke("increaser", Random::Range(0.1f, 1.f));
}

void Loader::Update() {
    Image* bar = fillImg.get();
    if (!bar) return;
    const float step = kBarSpeed * Time::deltaTime();
    const float target = std::clamp(incrFloat, 0.f, 1.f);
    const float gap = target - bar->fillAmount;
    // Landing on the target itself once it is within a step is what lets the fill equal exactly 1
    // below. At 0.02 s a frame the step is 0.01.
    bar->fillAmount = std::abs(gap) <= step ? target : bar->fillAmount + std::copysign(step, gap);
    // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
    const int percent = static_cast<int>(std::nearbyint(bar->fillAmount * 100));
    if (Text* text = Indicator.get()) text->text = "Loading... " + std::to_string(percent) + "%";
    if (bar->fillAmount == 1 && !loopOnce) {
        Invoke("sceneLoad", Random::Range(0.4f, 1.5f));
        loopOnce = true;
    }
}

void Loader::sceneLoad() { SceneManager::LoadScene("HomeScreen"); }

}  // namespace wl
