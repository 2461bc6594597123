#include "battle/UIManager.h"

#include "battle/GameManager.h"
#include "platform/core/Debug.h"
#include "platform/ui/Graphic.h"

namespace wl {

namespace {

void ShowResult(UIManager& ui, const char* line) {
    if (GameObject* text = ui.resultText.get()) {
        text->SetActive(true);
        if (auto* t = text->GetComponent<Text>()) t->text = line;
    }
}
}  // namespace

UIManager::UIManager() {
    RegisterMethod("GameWin", [this] { GameWin(); });
    RegisterMethod("GameOver", [this] { GameOver(); });
}

void UIManager::Awake() { instance = this; }

void UIManager::GameWin() {
    ++winInt;
    GameManager::mystate = GameManager::State::Win;
    ShowResult(*this, "You win!");
}

void UIManager::GameOver() {
    ++looseInt;
    GameManager::mystate = GameManager::State::Loose;
    ShowResult(*this, "You lose");
}

void UIManager::errPlays() { Debug::Log("err"); }

void UIManager::OnEnemyEmojiShow(int) {}

}  // namespace wl
