/*
 * Runs the panel-stacking component, the settings popup and the push receiver on a headless home
 * screen. The Stack tests either drive a component of their own on a bare panel or click through
 * the real settings popup. The push test uses HomeFixture directly, because its fake services have
 * to be in place before the home screen starts.
 */
#include "frontend/AdjustRectTransform.h"
#include "frontend/HomeFixture.h"
#include "frontend/PushNotif.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Graphic.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/services/app/FakePushMessaging.h"

namespace wl::test {
namespace {

class Stack : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        StartHome();
        panel_ = GameObject::Create("Panel");
        panel_->rectTransform().sizeDelta = {400, 90};
        stack_ = GameObject::Create("Stacker")->AddComponent<AdjustRectTransform>();
    }
    GameObject* panel_ = nullptr;
    AdjustRectTransform* stack_ = nullptr;
};

TEST_F(Stack, RowsStackFromTheTopAndThePanelRecentresATenthOfASecondLater) {
    for (int i = 0; i < 3; ++i) GameObject::Create("Row", panel_)->rectTransform().sizeDelta = {380, 40};
    stack_->parentRectTransform = panel_;
    stack_->SetPos();
    Frames(1);
    // Rows of 150 at a pitch of 180 leave gaps of 30. The outer rows end at 180 + 75 = 255, so
    // half the height, 315, leaves 60 above and below.
    EXPECT_EQ(panel_->rectTransform().sizeDelta.y, 630);
    EXPECT_EQ(panel_->rectTransform().sizeDelta.x, 400) << "the width stays";
    const float ys[] = {180, 0, -180};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(panel_->GetChild(i)->rectTransform().anchoredPosition.y, ys[i]);
        EXPECT_EQ(panel_->GetChild(i)->rectTransform().sizeDelta.y, 150);
    }
    // The new height shows after one frame but the move does not; 0.1 s later the panel sits at
    // 630 / 2 = 315.
    EXPECT_EQ(panel_->rectTransform().anchoredPosition.y, 0);
    Seconds(0.1f);
    EXPECT_EQ(panel_->rectTransform().anchoredPosition.y, 315);
}

TEST_F(Stack, APanelWithoutRowsIsLeftAsItIsAndAMissingPanelIsSaidOnce) {
    // Assigned before any frame runs, so this component is not without a panel until the test
    // clears it below.
    stack_->parentRectTransform = panel_;
    Frames(2);
    EXPECT_EQ(panel_->rectTransform().sizeDelta.y, 90);
    stack_->parentRectTransform = nullptr;
    Frames(3);
    int warnings = 0;
    for (const std::string& line : log_) warnings += line == "Parent RectTransform is not assigned.";
    EXPECT_EQ(warnings, 1);
}

TEST_F(Stack, TheSettingsRowsAreStackedInsideTheirPopup) {
    Click("OnSetting");
    Seconds(0.2f);
    GameObject* rows = Home().settingPopup->Find("pop/Panel/Rows");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->childCount(), 5);
    EXPECT_EQ(rows->GetChild(0)->rectTransform().anchoredPosition.y, 236);
    EXPECT_EQ(rows->GetChild(4)->rectTransform().anchoredPosition.y, -236);
}

// The opponent row shows the opponent of the next match and stores the player's other choice.
TEST_F(Stack, TheOpponentRowSwitchesBetweenClassicAndClever) {
    Click("OnSetting");
    Seconds(0.2f);
    GameObject* label = Home().settingPopup->Find("pop/Panel/Rows/OpponentHolder/Opponent/Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Text>()->text, "Opponent: Classic");
    Click("OnOpponent");
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetString("opponentPolicy"), "clever");
    EXPECT_EQ(label->GetComponent<Text>()->text, "Opponent: Clever");
    Click("OnOpponent");
    Frames(1);
    // The choice captioned Classic is stored as "mirror", so caption and stored value must be
    // checked separately.
    EXPECT_EQ(PlayerPrefs::GetString("opponentPolicy"), "mirror");
    EXPECT_EQ(label->GetComponent<Text>()->text, "Opponent: Classic");
}

// The push receiver starts once the remote settings find the services available, and notes
// what arrives without ever writing the token down.
TEST_F(HomeFixture, PushMessagesAreNotedOnceTheServicesAreAvailable) {
    Services fakes = MakeFakeServices(engine().mainThread());
    auto& push = static_cast<FakePushMessaging&>(*fakes.pushMessaging);
    ServiceLocator::Provide(&fakes);
    StartHome();
    Frames(3);
    push.SimulateTokenReceived("secret-token-123");
    push.SimulateMessageReceived("campaign@woolly");
    Frames(1);
    EXPECT_TRUE(Logged("Received a new message from: campaign@woolly"));
    for (const std::string& line : log_) EXPECT_EQ(line.find("secret-token-123"), std::string::npos) << line;
    EXPECT_TRUE(Logged("Received a registration token."));
    // The fakes are local to this test, so the locator must drop them before it returns. The
    // checks above are EXPECTs, which let a failing run still get here.
    ServiceLocator::Provide(nullptr);
}

}  // namespace
}  // namespace wl::test
