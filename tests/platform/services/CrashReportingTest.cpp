#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/services/DesktopCrashReporting.h"

namespace wl {
namespace {

// The death test runs the test body again in a child process, so each test writes to a fixed
// place of its own, where the parent looks afterwards.
class CrashReportingDeathTest : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");  // the worker pool may be running
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("wl-crash-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Not emptied here: the child of each death test runs SetUp again, and must not remove
        // the reports of the children before it. TearDown (parent only) cleans up.
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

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
