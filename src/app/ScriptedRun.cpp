#include "app/ScriptedRun.h"

#include "app/Countdown.h"
#include "app/FrameDriver.h"
#include "app/ScriptRunner.h"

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

}  // namespace

std::string RunScripted(FrameDriver& driver, Game& game, ScriptRunner* script, const RunLength& length) {
    LengthCheck check(length);
    long frames = 0;
    while (!driver.quitting() && !check.Reached(frames, driver.lastFrameSeconds())) {
        if (script) {
            const ScriptStatus status = script->BeforeFrame(game);
            if (status == ScriptStatus::Failed) return script->error();
            if (status == ScriptStatus::Finished) {
                if (!length.given()) return "";
                script = nullptr;
            }
            if (driver.quitting()) return "";  // the script's own quit
        }
        driver.RunFrame();
        ++frames;
        check.Count(driver.lastFrameSeconds());
        if (script) script->AfterFrame(driver.lastFrameSeconds());
    }
    return "";
}

}  // namespace wl
