#pragma once
#include <string>
#include <vector>

#include "game/MatchFixture.h"
#include "platform/core/Debug.h"
#include "platform/system/Toast.h"
#include "platform/ui/Button.h"

namespace wl::test {

/// The match scene with its screens, starting from a fresh process (no results since start, no
/// opponent fixed: the match fixture sees to that) and no toast shown. Notes every diagnostic line.
class ScreensFixture : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        Toast::ClearRecent();
        previousSink_ = Debug::SetSink([this](LogLevel, const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override {
        Debug::SetSink(previousSink_);
        MatchFixture::TearDown();
    }

    UIManager& UI() { return *UIManager::instance; }
    const std::string& SceneName() { return engine().activeScene()->name; }

    /// The active, interactable button whose click runs `operation` ("OnPauseClick", "OnEmojiShow(2)").
    Button* ButtonFor(const std::string& operation) {
        for (Button* button : engine().FindObjectsOfType<Button>())
            if (button->OperationLabel() == operation && button->IsInteractable()) return button;
        return nullptr;
    }
    /// Taps the centre of that button, as a finger would; fails the test when there is none.
    void Click(const std::string& operation) {
        Button* button = ButtonFor(operation);
        ASSERT_NE(button, nullptr) << "no active button runs " << operation;
        Tap(button->gameObject()->WorldPosition());
    }
    void BackKey() {
        input().QueueKeyDown(KeyCode::Escape);
        Frames(1);
        input().QueueKeyUp(KeyCode::Escape);
        Frames(1);
    }
    int Stored(const std::string& key) { return PlayerPrefs::GetInt(key); }
    bool Logged(const std::string& line) const {
        for (const std::string& l : log_)
            if (l == line) return true;
        return false;
    }
    static std::string TextOf(const Ref<Text>& text) { return text ? text->text : "<missing>"; }
    static bool Active(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

    std::vector<std::string> log_;

private:
    Debug::Sink previousSink_;
};

}  // namespace wl::test
