/*
 * Turns the program's arguments into a CommandLine, or into one message saying what is wrong. A
 * table pairs each option name with a function that checks and stores its value; ParseCommandLine
 * walks the arguments from left to right, looks each one up and applies it, and stops at the first
 * error. Rules between options are checked once at the end, so the order of the arguments does not
 * affect them. The usage text is separate from the table and has to be kept in step with it by
 * hand.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "app/NumberText.h"

namespace wl {

namespace {

// Applies an option's value; returns the reason it is wrong, or "".
using Apply = std::function<std::string(CommandLine&, const std::string&)>;

// One row of the table. When takesValue is false, apply receives an empty string and ignores it.
struct Option {
    const char* name;
    bool takesValue;
    Apply apply;
};

// Takes a pointer to member, so one function serves every on/off option. A flag can only be
// switched on, and giving it twice changes nothing.
Apply Flag(bool CommandLine::*field) {
    return [field](CommandLine& o, const std::string&) {
        o.*field = true;
        return std::string();
    };
}

// The value is stored even when it is refused; that does no harm because the parser stops at the
// returned reason.
Apply Text(std::string CommandLine::*field) {
    return [field](CommandLine& o, const std::string& v) {
        o.*field = v;
        return v.empty() ? std::string("needs a non-empty value") : std::string();
    };
}

// A whole number in [min, max], handed to `store`.
Apply Whole(long min, long max, std::function<void(CommandLine&, long)> store) {
    // Captures by copy, since the returned function stays in the static table long after min, max
    // and store have gone out of scope.
    return [=](CommandLine& o, const std::string& v) {
        long n = 0;
        // Both bounds are allowed: for --fps, 1 and 1000 pass, while 0 and 1001 are refused.
        // Nothing is stored unless the text parses and lies in range.
        if (!ParseWhole(v, n) || n < min || n > max)
            return "needs a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", not '" + v +
                   "'";
        store(o, n);
        return std::string();
    };
}

// Zero is accepted and differs from leaving the option out, because seconds is an optional whose
// presence is tested elsewhere.
std::string ApplySeconds(CommandLine& o, const std::string& v) {
    double s = 0;
    if (!ParseFinite(v, s) || s < 0) return "needs a number of seconds of at least 0, not '" + v + "'";
    o.seconds = s;
    return "";
}

std::string ApplyStrategy(CommandLine& o, const std::string& v) {
    // An unknown name leaves the field empty, and that emptiness is what the next line reports as
    // an error.
    o.autoplayStrategy = AutoplayStrategyOfName(v);
    return o.autoplayStrategy ? "" : "needs one-lane, two-lanes, cycle, none or bot, not '" + v + "'";
}

const std::vector<Option>& Options() {
    // Upper limit for --frames and cap for the seed. A 64-bit long leaves the seed limit at
    // 4294967295; a 32-bit long lowers it to 2147483647, so the cast cannot overflow.
    constexpr long kMaxLong = std::numeric_limits<long>::max();
    // Every 32-bit seed where long holds it (a 32-bit long, as in the browser build, holds half).
    constexpr long kMaxSeed =
        static_cast<long>(std::min<unsigned long long>(std::numeric_limits<uint32_t>::max(), kMaxLong));
    // Built on the first call and kept until the program ends, so the pointers FindOption returns
    // stay valid.
    static const std::vector<Option> options = {
        {"--headless", false, Flag(&CommandLine::headless)},
        {"--fps", true, Whole(1, 1000, [](CommandLine& o, long n) { o.fps = static_cast<int>(n); })},
        {"--seed", true, Whole(0, kMaxSeed, [](CommandLine& o, long n) { o.seed = static_cast<uint32_t>(n); })},
        {"--data-dir", true, Text(&CommandLine::dataDir)},
        {"--config", true, Text(&CommandLine::configFile)},
        {"--scene", true, Text(&CommandLine::scene)},
        {"--guest", false, Flag(&CommandLine::guest)},
        {"--offline", false, Flag(&CommandLine::offline)},
        {"--script", true, Text(&CommandLine::scriptFile)},
        {"--seconds", true, ApplySeconds},
        {"--frames", true, Whole(0, kMaxLong, [](CommandLine& o, long n) { o.frames = n; })},
        {"--autoplay", false, Flag(&CommandLine::autoplay)},
        {"--autoplay-strategy", true, ApplyStrategy},
        {"--matches", true, Whole(1, 1000000, [](CommandLine& o, long n) { o.matches = static_cast<int>(n); })},
        {"--dump-scene", true, Text(&CommandLine::dumpScene)},
        {"--dump-prefs", true, Text(&CommandLine::dumpPrefs)},
        {"--screenshot", true, Text(&CommandLine::screenshot)},
        {"--fast-forward", true, Whole(1, 100, [](CommandLine& o, long n) { o.fastForward = static_cast<int>(n); })},
        {"--replay", true, Text(&CommandLine::replayFile)},
        {"--help", false, Flag(&CommandLine::help)},
    };
    return options;
}

// Compares the whole argument, so "--fps=30" is not found; the value has to be an argument of its
// own.
const Option* FindOption(const std::string& name) {
    for (const Option& option : Options())
        if (name == option.name) return &option;
    return nullptr;
}

// Options that parse one by one but cannot work together.
std::string CheckCombination(const CommandLine& o) {
    // Tests whether the options were given, not their values, so "--seconds 0 --frames 0" is
    // refused too. Of several conflicts only the first in this order is reported.
    if (o.seconds && o.frames) return "--seconds and --frames exclude each other";
    // The table accepts no count below 1, so a positive value means that --matches was given.
    if (o.matches > 0 && !o.autoplay) return "--matches needs --autoplay";
    if (o.autoplayStrategy && !o.autoplay) return "--autoplay-strategy needs --autoplay";
    if (o.matches > 0 && (!o.scriptFile.empty() || !o.scene.empty() || o.seconds || o.frames))
        return "--matches plays whole matches itself; it takes no --script, --scene, --seconds or --frames";
    if (o.headless && !o.screenshot.empty()) return "--screenshot needs a window; drop --headless";
    if (o.headless && o.fastForward > 1) return "--fast-forward needs a window (headless runs unpaced already)";
    // A recording brings its own seed, settings and length. --data-dir stays allowed, as RunReplay
    // uses it to prepare the replay's directory; --fps passes as well, but RunReplay overwrites
    // it.
    if (!o.replayFile.empty() && (!o.scriptFile.empty() || !o.scene.empty() || o.seed || o.guest || o.offline ||
                                  o.autoplay || o.matches > 0 || !o.configFile.empty() || o.seconds || o.frames))
        return "--replay plays the recorded match as it was; it takes no --script, --scene, --seed, --guest, "
               "--offline, --autoplay, --matches, --config, --seconds or --frames";
    return "";
}

}  // namespace

// A repeated option is applied again, so the last value wins: "--fps 30 --fps 50" leaves 50. After
// an error the options may be partly filled in, so callers have to look at error first.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    for (size_t i = 0; i < args.size(); ++i) {
        const Option* option = FindOption(args[i]);
        if (!option) {
            result.error = "unknown option '" + args[i] + "' (see --help)";
            return result;
        }
        // Has to come before the value is read, or an option at the very end would index past the
        // arguments.
        if (option->takesValue && i + 1 >= args.size()) {
            result.error = std::string(option->name) + " needs a value";
            return result;
        }
        // Moves past the value, so the loop goes on with the next option. The value is taken
        // whatever it looks like: "--scene --guest" asks for a scene called "--guest" and does not
        // set the guest flag.
        const std::string value = option->takesValue ? args[++i] : std::string();
        if (std::string reason = option->apply(result.options, value); !reason.empty()) {
            result.error = std::string(option->name) + " " + reason;
            return result;
        }
    }
    // Runs even when --help was given, and RunApp looks at the error first, so a conflict is
    // reported instead of the usage text.
    result.error = CheckCombination(result.options);
    return result;
}

// A raw string literal, printed exactly as laid out here, line breaks and indentation included.
// Defaults and lane numbers are repeated as plain text, so a change in the code needs the same
// change here.
const char* UsageText() {
    return R"(usage: woolly-lanes [options]

  --headless          no window and no sound; frames of exactly 1/fps s
  --fps N             frames per second (headless frame length, window target rate); default 60
  --seed N            seed of the random source (default 1 headless, the clock in a window)
  --data-dir DIR      stored preferences and other local state (default: the XDG data directory)
  --config FILE       service settings (JSON)
  --scene NAME        start with this scene instead of the first one
  --guest             matches start in guest mode (with --scene Main: a guest match at once)
  --offline           start with the network unreachable
  --script FILE       run a script of input and checks (one verb a line)
  --seconds S         run S seconds, then quit
  --frames N          run N frames, then quit
  --autoplay          a bot plays the player's side
  --autoplay-strategy S  with --autoplay: bot (default), or a yardstick tapping every 0.5 s:
                      one-lane (lane 3), two-lanes (2 and 4 in turn), cycle (1 to 5), none
  --matches N         with --autoplay: play N guest matches and print a line for each
  --dump-scene FILE   write the scene as JSON when the run ends ("-": standard output)
  --dump-prefs FILE   write the stored preferences as JSON when the run ends ("-": standard output)
  --screenshot FILE   window only: save the last frame as a BMP picture
  --fast-forward N    window only: run N frames of exactly 1/fps s for each frame shown (tests)
  --replay FILE       play a recorded match (see the data directory's replays/) headless or in a
                      window, in a data directory of its own, and check that it ends as recorded
  --help              this text

Script verbs: wait S, frames N, press X Y, release X Y, tap X Y, lane N, click OPERATION, back,
network on|off, type TEXT, dump-scene FILE, dump-prefs FILE, quit. Coordinates are canvas units
(origin at the centre, y up); '#' starts a comment. A bad line exits with status 2.
)";
}

}  // namespace wl
