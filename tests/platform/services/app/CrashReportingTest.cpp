#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/services/app/DesktopCrashReporting.h"
#include "platform/storage/ScratchDir.h"

namespace wl {
namespace {

// The death test runs this program again for the dying statement, and that child must write where
// the parent looks: the parent makes a fresh folder of its own and hands it down in the
// environment, so two runs side by side never share one.
class CrashReportingDeathTest : public ::testing::Test {
protected:
    static constexpr const char* kFolderVariable = "WL_CRASH_TEST_DIR";

    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");  // the worker pool may be running
        if (const char* inherited = std::getenv(kFolderVariable)) {
            dir_ = inherited;  // the child
            return;
        }
        scratch_.emplace();
        dir_ = scratch_->path();
        ::setenv(kFolderVariable, dir_.c_str(), 1);
    }
    void TearDown() override {
        if (scratch_) ::unsetenv(kFolderVariable);
    }

    void CrashWithReporting(bool reportAsFatal) const {
        DesktopCrashReporting crash(dir_);
        crash.ReportUncaughtExceptionsAsFatal(true);
        crash.ReportUncaughtExceptionsAsFatal(reportAsFatal);
        std::thread([] { throw std::runtime_error("wool jam in lane 3"); }).join();
    }

    std::vector<std::string> Reports() const {
        std::vector<std::string> texts;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with("crash-") || !name.ends_with(".txt")) continue;
            std::ostringstream text;
            text << std::ifstream(entry.path()).rdbuf();
            texts.push_back(text.str());
        }
        return texts;
    }

    std::optional<test::ScratchDir> scratch_;
    std::filesystem::path dir_;
};

TEST_F(CrashReportingDeathTest, UncaughtExceptionWritesAReportThenAborts) {
    EXPECT_DEATH(CrashWithReporting(true), "uncaught exception: wool jam in lane 3");
    const std::vector<std::string> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("uncaught exception: wool jam in lane 3\n"), std::string::npos) << reports[0];
}

TEST_F(CrashReportingDeathTest, CrashesOfTheSameSecondKeepEveryReport) {
    // Three in a row, almost always within one second; the names must not collide even then.
    for (int i = 0; i < 3; ++i) EXPECT_DEATH(CrashWithReporting(true), "wool jam in lane 3");
    EXPECT_EQ(Reports().size(), 3u);
}

TEST_F(CrashReportingDeathTest, SwitchedOffAgainLeavesNoReport) {
    EXPECT_DEATH(CrashWithReporting(false), "wool jam in lane 3");
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
}  // namespace wl
