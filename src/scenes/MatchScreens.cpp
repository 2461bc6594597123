#include "scenes/MatchScreens.h"

#include "battle/UIManager.h"
#include "platform/ui/Graphic.h"

namespace wl {

void BuildMatchScreens(GameObject* canvas, UIManager* ui) {
    GameObject* result = GameObject::Create("ResultText", canvas);
    result->rectTransform().sizeDelta = {600, 120};
    auto* text = result->AddComponent<Text>();
    text->fontSize = 64;
    text->bold = true;
    result->SetActive(false);
    ui->resultText = result;
}

}  // namespace wl
