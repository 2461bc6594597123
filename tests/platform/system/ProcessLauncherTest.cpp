/*
 * Starts real child processes to check that arguments reach a program unchanged and that a program
 * that cannot be found is reported as an error. A fake executable placed first on PATH writes its
 * arguments to a file, which the test reads once the child has ended.
 */
#include "platform/system/ProcessLauncher.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/storage/ScratchDir.h"

namespace wl {
namespace {

// A stand-in program found through PATH that writes each argument it got on its own line.
class FakeProgram {
public:
    explicit FakeProgram(const test::ScratchDir& dir) : output_(dir / "arguments") {
        const auto program = dir / "fake-opener";
        test::WriteText(program,
                        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + output_.string() + "'\n");
        ::chmod(program.c_str(), 0755);
        // The setenv below may invalidate the pointer from getenv, so the value is copied first.
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        ::setenv("PATH", (dir.path().string() + ":" + savedPath_).c_str(), 1);
    }
    ~FakeProgram() { ::setenv("PATH", savedPath_.c_str(), 1); }

    std::string Arguments() const { return test::ReadText(output_); }

private:
    std::filesystem::path output_;
    std::string savedPath_;
};

TEST(ProcessLauncher, PassesArgumentsVerbatimWithoutAShell) {
    const test::ScratchDir dir;
    const FakeProgram fake(dir);
    // A shell would run the touch and the backquoted id; the check for the file at the end shows
    // that none did.
    const std::string tricky = "https://example.com/$(touch " + (dir / "pwned").string() + ");echo`id`&x='\"";
    std::string error;
    const pid_t pid = SpawnProgram({"fake-opener", tricky, "two words"}, error);
    ASSERT_GT(pid, 0) << error;
    int status = 0;
    // The argument file is sure to be complete only once the child has exited, so the wait comes
    // before Arguments() reads it.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(fake.Arguments(), tricky + "\ntwo words\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(ProcessLauncher, MissingProgramIsAnErrorNotAChild) {
    std::string error;
    EXPECT_EQ(SpawnProgram({"woolly-lanes-no-such-program"}, error), -1);
    EXPECT_NE(error.find("woolly-lanes-no-such-program"), std::string::npos) << error;
    std::string detachedError;
    EXPECT_FALSE(LaunchDetached({"woolly-lanes-no-such-program"}, detachedError));
}

}  // namespace
}  // namespace wl
