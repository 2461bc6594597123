#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/ToastMessage.h"
#include "platform/core/Engine.h"
#include "platform/system/Toast.h"

namespace wl {
namespace {

class ToastTest : public ::testing::Test {
protected:
    void SetUp() override { Toast::ClearRecent(); }
    void TearDown() override {
        Toast::SetPresenter(nullptr);
        Toast::ClearRecent();
    }
    Engine engine;
};

TEST_F(ToastTest, EachToastIsRecordedWithItsTimeAndPresentedWithItsOwnText) {
    std::vector<std::string> presented;
    Toast::SetPresenter([&](const std::string& text) { presented.push_back(text); });
    auto* toast = GameObject::Create("ToastMessage")->AddComponent<ToastMessage>();
    engine.Tick(0.5f);
    toast->showToastOnUiThread("first");
    toast->showToastOnUiThread("second");
    EXPECT_EQ(presented, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(Toast::Recent().size(), 2u);
    EXPECT_EQ(Toast::Recent()[0].text, "first");
    EXPECT_EQ(Toast::Recent()[1].text, "second");
    EXPECT_DOUBLE_EQ(Toast::Recent()[1].time, engine.time().time);
    EXPECT_EQ(toast->toastString, "second");
}

TEST_F(ToastTest, WithoutAPresenterOnlyTheMostRecentAreKept) {
    for (size_t i = 0; i < Toast::kRecentLimit + 3; ++i) Toast::Show("toast " + std::to_string(i));
    ASSERT_EQ(Toast::Recent().size(), Toast::kRecentLimit);
    EXPECT_EQ(Toast::Recent().front().text, "toast 3");
    EXPECT_EQ(Toast::Recent().back().text, "toast " + std::to_string(Toast::kRecentLimit + 2));
}

}  // namespace
}  // namespace wl
