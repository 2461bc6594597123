#include "app/ScriptedRun.h"

#include <memory>

#include "app/Countdown.h"
#include "app/FrameDriver.h"
#include "app/ScriptRunner.h"
#include "platform/system/FrameLoop.h"

namespace wl {

namespace {

// Counts the frames of a run against its length.
class LengthCheck {
public:
    explicit LengthCheck(const RunLength& length) : length_(length), seconds_(length.seconds.value_or(0)) {}
    bool Reached(long framesRun, float frameSeconds) const {
        if (length_.frames) return framesRun >= *length_.frames;
        return length_.seconds && seconds_.Done(frameSeconds);
    }
    void Count(float frameSeconds) { seconds_.Spend(frameSeconds); }

private:
    const RunLength& length_;
    Countdown seconds_;
};

// What a run keeps from frame to frame (in the browser the frames outlive the call that starts them).
struct Run {
    Run(ScriptRunner* s, const RunLength& l) : script(s), length(l), check(length) {}
    ScriptRunner* script;  // null once it has finished
    const RunLength length;
    LengthCheck check;
    long frames = 0;
    std::string error;
};

}  // namespace

void RunScripted(FrameDriver& driver, Game& game, ScriptRunner* script, const RunLength& length,
                 std::function<void(std::string error)> done) {
    auto run = std::make_shared<Run>(script, length);
    // One frame of the run, with the script's lines before and after it; false ends the run.
    auto step = [&driver, &game, run] {
        if (driver.quitting() || run->check.Reached(run->frames, driver.lastFrameSeconds())) return false;
        if (run->script) {
            const ScriptStatus status = run->script->BeforeFrame(game);
            if (status == ScriptStatus::Failed) {
                run->error = run->script->error();
                return false;
            }
            if (status == ScriptStatus::Finished) {
                if (!run->length.given()) return false;
                run->script = nullptr;
            }
            if (driver.quitting()) return false;  // the script's own quit
        }
        driver.RunFrame();
        ++run->frames;
        run->check.Count(driver.lastFrameSeconds());
        if (run->script) run->script->AfterFrame(driver.lastFrameSeconds());
        return true;
    };
    // A fast-forwarded window runs several frames for each one it shows.
    auto frame = [&driver, step = std::move(step)] {
        for (int i = 0; i < driver.framesPerShown(); ++i)
            if (!step()) return false;
        return true;
    };
    RunFrameLoop(std::move(frame), [run, done = std::move(done)] { done(run->error); });
}

}  // namespace wl
