/*
 * Exercises the static preferences interface, which forwards to whichever store is currently
 * bound. While one is bound, reads and writes reach it; while none is, reads give the caller's
 * default and writes are dropped with a warning.
 */
#include "platform/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "platform/storage/LogCapture.h"
#include "platform/storage/PrefsStore.h"
#include "platform/storage/ScratchDir.h"

namespace wl {
namespace {

class PlayerPrefsTest : public testing::Test {
protected:
    // The binding is static and outlives the fixture, so it is cleared before store_ is destroyed.
    void TearDown() override { PlayerPrefs::Bind(nullptr); }
    test::ScratchDir dir_;
    PrefsStore store_{dir_ / "prefs.json"};
};

TEST_F(PlayerPrefsTest, WorksOnTheBoundStore) {
    PlayerPrefs::Bind(&store_);
    PlayerPrefs::SetInt("win", 2);
    PlayerPrefs::SetString("selfAnimal", "black");
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");

    EXPECT_EQ(store_.GetInt("win"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("selfAnimal"), "black");
    // The key holds a string, so reading it as an int gives the default.
    EXPECT_EQ(PlayerPrefs::GetInt("selfAnimal", -1), -1);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    PlayerPrefs::Save();
    // The file has to be written before a second store reads it back.
    store_.WaitForWrites();
    EXPECT_EQ(PrefsStore(dir_ / "prefs.json").GetInt("win"), 2);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(store_.HasKey("win"));
}

TEST_F(PlayerPrefsTest, UnboundReadsGiveDefaultsAndWritesWarnOncePerUnboundStretch) {
    // Set directly on the store, so the default of 9 below proves that unbound reads bypass it.
    store_.SetInt("win", 5);
    const test::LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("win", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetString("name", "guest"), "guest");
    EXPECT_FALSE(PlayerPrefs::HasKey("win"));
    PlayerPrefs::SetInt("win", 1);
    PlayerPrefs::SetString("name", "x");
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1u);

    PlayerPrefs::Bind(&store_);
    EXPECT_EQ(PlayerPrefs::GetInt("win"), 5) << "the ignored writes did not reach the store";
    PlayerPrefs::Bind(nullptr);
    PlayerPrefs::SetInt("win", 1);
    // Binding in between re-arms the warning, giving one for each unbound stretch.
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 2u);
}

}  // namespace
}  // namespace wl
