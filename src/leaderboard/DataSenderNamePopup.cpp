// The name popup of the leaderboard screen controller: first-run and edit paths, the confirm
// button's gating, confirm and decline.
#include "leaderboard/DataSender.h"
#include "leaderboard/FetchDatabase.h"
#include "leaderboard/LeaderboardShared.h"
#include "platform/anim/Tween.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphemes.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"

namespace wl {

using namespace leaderboard;

namespace {

// The engine's own text field ends its shown text with one invisible mark; ours shows exactly
// what was typed, so the mark is counted here and "longer than 1" still means "a name typed".
int ShownLength(const Text* shown) { return shown ? Graphemes::Count(shown->text) + 1 : 0; }

}  // namespace

// A saved date that StringToConvert rejects leaves the field blank.
void DataSender::ShowInstallDate() {
    GameObject* popup = InputNamePop ? InputNamePop->gameObject()->Find("Popup/Since/TimeText") : nullptr;
    Text* date = popup ? popup->GetComponent<Text>() : nullptr;
    if (date && FetchDatabase::Instance) date->text = StringToConvert(FetchDatabase::Instance->savedInstallDate);
}

void DataSender::ShowNamePopup() {
    const Scene* scene = Engine::Current().activeScene();
    // Any root object serves as a marker for the scene's lifetime. A scene without roots leaves
    // this null, and Update then hides the popup again.
    namePopupScene_ = scene && !scene->roots().empty() ? scene->roots().front().get() : nullptr;
    if (InputPop_DescriptionTxt) InputPop_DescriptionTxt->text = Remote().InputName_Text;
    if (CanvasGroup* group = InputNamePop.get()) {
        group->gameObject()->SetActive(true);
        group->alpha = 0;
        Tweens::Fade(group, 1, 0.5f);
    }
    if (GameObject* panel = NamePop.get()) {
        panel->rectTransform().anchoredPosition = {0, -5000};
        Tweens::LocalMoveY(panel, 0, 0.5f);
    }
}

void DataSender::OpenInputNamePop() {
    // This is the first-run path only; a stored name, whether typed or generated by NoThanks,
    // keeps the popup from opening by itself.
    if (!getset_Username().empty()) return;
    ShowNamePopup();
    ShowInstallDate();
}

// Opens the same popup for a player who already has a name, filled in with the stored name and the
// confirmed country.
void DataSender::OnEditSelf() {
    ClickSound();
    ShowNamePopup();
    const std::string name = getset_Username();
    GameObject* popup = InputNamePop ? InputNamePop->gameObject()->Find("Popup") : nullptr;
    if (popup) {
        if (GameObject* field = popup->Find("InputField_Email"))
            if (auto* input = field->GetComponent<InputField>()) input->SetText(name);
        for (const char* path : {"InputField_Email/Text Area/Placeholder", "InputField_Email/Text Area/UserName"})
            if (GameObject* text = popup->Find(path))
                if (auto* widget = text->GetComponent<Text>()) widget->text = name;
        if (GameObject* picker = popup->Find("CountryDropdown"))
            if (auto* dropdown = picker->GetComponent<Dropdown>()) dropdown->SetValue(getset_CountryCode());
    }
    ShowInstallDate();
}

void DataSender::FixedUpdate() {
    // Gates the confirm button only while no name is stored. On the edit path the button keeps
    // whatever state it was left in, which is why NoThanks enables it again.
    if (!InputNamePop || !InputNamePop->gameObject()->activeInHierarchy() || !getset_Username().empty()) return;
    Button* confirm = ConfirmButton.get();
    if (!confirm) return;
    // Counts the extra mark: an empty field gives 1 and stays blocked, a single typed character
    // gives 2 and passes.
    const int length = ShownLength(UsernameTxt.get());
    const Dropdown* picker = CountryDropDown.get();
    if (Remote().CountrySelectIsMust)
        confirm->interactable = picker && picker->value() != 0 && length > 1;
    else
        confirm->interactable = length > 1;
}

// The callback runs after the fade and just before the popup is deactivated. Without a popup group
// it is not called at all.
void DataSender::SlideNamePopupOut(std::function<void()> faded) {
    if (GameObject* panel = NamePop.get()) {
        panel->rectTransform().anchoredPosition = {0, 280};
        Tweens::LocalMoveY(panel, -5000, 0.5f);
    }
    CanvasGroup* group = InputNamePop.get();
    if (!group) return;
    group->alpha = 1;
    Ref<CanvasGroup> popup = group;
    Tweens::Fade(group, 0, 0.5f)->OnComplete([popup, faded = std::move(faded)] {
        if (faded) faded();
        if (popup) popup->gameObject()->SetActive(false);
    });
}

void DataSender::ConfirmName() {
    ClickSound();
    // A missing text widget counts as length 0, so this test also guards the dereference. An empty
    // field leaves the stored name as it was.
    if (ShownLength(UsernameTxt.get()) >= 2) set_getset_Username(UsernameTxt->text);
    if (CountryDropDown) set_getset_CountryCode(CountryDropDown->value());
    // Name and country are stored before the score is submitted.
    if (Remote().ShowLeaderBoard && FetchDatabase::Instance) FetchDatabase::Instance->SubmitData(ScoreToSend());
    SlideNamePopupOut(nullptr);
    // Updates the name and flag remembered from the last fill, so an open leaderboard shows the
    // edit at once.
    if (MyName) MyName->text = getset_Username();
    if (MyFlag) ShowFlag(MyFlag.get(), Flag(getset_CountryCode()), getset_CountryCode() != 0);
}

void DataSender::NoThanks() {
    ClickSound();
    // Storing a generated name stops OpenInputNamePop from asking again; an existing name is kept
    // when an edit is declined.
    if (getset_Username().empty()) set_getset_Username(GeneratedName());
    Ref<Button> confirm = ConfirmButton;
    SlideNamePopupOut([confirm] {
        // With a name now stored, FixedUpdate no longer touches the button, so one it had disabled
        // would stay that way in a later edit.
        if (confirm) confirm->interactable = true;
    });
}

}  // namespace wl
