#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace wl {

/// The verbs a script line can start with.
enum class ScriptVerb {
    Wait,
    Frames,
    Press,
    Release,
    Tap,
    Drag,
    Lane,
    Click,
    Back,
    Network,
    Type,
    DumpScene,
    DumpPrefs,
    Quit
};

/// One parsed script line. Only the fields of its verb are set.
struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Wait;
    int line = 0;         // 1-based, for messages
    double seconds = 0;   // wait, drag
    long count = 0;       // frames; the lane number
    Vector2 point{0, 0};  // press, release, tap, drag's start: canvas units, origin at the centre, y up
    Vector2 to{0, 0};     // drag's end
    bool online = true;   // network
    std::string text;     // click: the operation; type: the text; dump-*: the file
};

/// A whole script, or the first reason it is wrong as "script:LINE: reason".
struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // empty on success
};

/// Parses a whole script before anything runs, so a bad line stops the run before it starts.
/// One verb a line; '#' starts a comment; blank lines are fine.
ScriptParseResult ParseScript(std::string_view text);

/// "script:LINE: reason", the form of every script error.
std::string ScriptError(int line, const std::string& reason);

}  // namespace wl
