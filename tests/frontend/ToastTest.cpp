/*
 * Checks that toasts are recorded, timed, presented and limited in number. The recent list and the
 * presenter are static and shared by the whole process, so the fixture clears them around each
 * test, while every test has its own engine.
 */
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
        // The presenter captures a local of the test by reference, so it must not outlive that
        // test.
        Toast::SetPresenter(nullptr);
        Toast::ClearRecent();
    }
    Engine engine;
};

TEST_F(ToastTest, EachToastIsRecordedWithItsTimeAndPresentedWithItsOwnText) {
    std::vector<std::string> presented;
    Toast::SetPresenter([&](const std::string& text) { presented.push_back(text); });
    auto* toast = GameObject::Create("ToastMessage")->AddComponent<ToastMessage>();
    // Moves the clock off its start, so that a toast recorded without its time would not match.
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

TEST_F(ToastTest, ALongSessionKeepsOnlyTheLatestToastsInTheirOrder) {
    constexpr int kShown = 1000;
    for (int i = 0; i < kShown; ++i) Toast::Show("toast " + std::to_string(i));
    const auto& kept = Toast::Recent();
    ASSERT_FALSE(kept.empty());
    EXPECT_LT(kept.size(), static_cast<size_t>(kShown)) << "a long session does not keep every toast";
    EXPECT_GE(kept.size(), 3u) << "a burst of toasts is still seen whole";
    // The kept ones are the latest, oldest first, none skipped.
    const int first = kShown - static_cast<int>(kept.size());
    // If 50 of the 1000 toasts were kept, first would be 950 and the texts would have to run from
    // "toast 950" to "toast 999".
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i].text, "toast " + std::to_string(first + static_cast<int>(i)));
}

}  // namespace
}  // namespace wl
