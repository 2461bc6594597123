/*
 * Turns the text of a script into a list of typed commands. ParseScript cuts the text into lines,
 * drops comments and blanks, and hands the rest to ParseLine, which looks the verb up in one table
 * and lets that verb's parser check the arguments and fill the command. The parsers report by
 * return value: an empty string is success, and anything else is the reason, which ParseScript
 * turns into a message with the line number. The first bad line throws away the commands already
 * parsed, so a caller gets either the whole script or an error.
 */
#include "app/Script.h"

#include <functional>
#include <map>

#include "app/NumberText.h"
#include "platform/storage/BoundedJson.h"

namespace wl {

namespace {

// The words of a line after its verb, and the raw rest for verbs that take free text.
struct Arguments {
    std::vector<std::string> words;
    std::string rest;
};

// The newline is left out because ParseScript has already split on it. The carriage return is in,
// so a file with CRLF line ends parses like one with LF.
constexpr const char* kBlank = " \t\r";

std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return "";
    const size_t last = text.find_last_not_of(kBlank);
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    size_t pos = 0;
    while ((pos = text.find_first_not_of(kBlank, pos)) != std::string::npos) {
        const size_t end = text.find_first_of(kBlank, pos);
        // For the last word `end` is npos: substr then clips the length to what is left, and the
        // next search from npos finds nothing, which ends the loop.
        words.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

// Fills `command` from the arguments; returns the reason they are wrong, or "".
using ParseArgs = std::function<std::string(const Arguments&, ScriptCommand&)>;

// A word of the script as an error message quotes it: cut short, so that a five-megabyte number
// does not come back whole.
std::string Quoted(std::string_view word) { return "'" + ShortenedForMessage(word) + "'"; }

std::string ExpectCount(const Arguments& a, size_t n, const char* shape) {
    return a.words.size() == n ? "" : std::string("expected ") + shape;
}

ParseArgs NoArgs(const char* verb) {
    // The lambda keeps the pointer, not a copy of the text, so `verb` must outlive the table. The
    // string literals passed in Verbs() do.
    return [verb](const Arguments& a, ScriptCommand&) {
        return ExpectCount(a, 0, (std::string(verb) + " alone").c_str());
    };
}

std::string ParsePoint(const Arguments& a, ScriptCommand& c, const char* verb) {
    if (auto e = ExpectCount(a, 2, (std::string(verb) + " X Y").c_str()); !e.empty()) return e;
    double x = 0, y = 0;
    if (!ParseFinite(a.words[0], x)) return "bad number " + Quoted(a.words[0]);
    if (!ParseFinite(a.words[1], y)) return "bad number " + Quoted(a.words[1]);
    c.point = {static_cast<float>(x), static_cast<float>(y)};
    return "";
}

ParseArgs Point(const char* verb) {
    return [verb](const Arguments& a, ScriptCommand& c) { return ParsePoint(a, c, verb); };
}

// A whole number of at least `min`.
ParseArgs Count(const char* verb, long min) {
    return [verb, min](const Arguments& a, ScriptCommand& c) {
        if (auto e = ExpectCount(a, 1, (std::string(verb) + " N").c_str()); !e.empty()) return e;
        // The minimum differs by verb: "frames 0" is accepted, while "lane 0" is refused because
        // lanes count from 1.
        if (!ParseWhole(a.words[0], c.count) || c.count < min)
            return "bad number " + Quoted(a.words[0]) + " (a whole number of at least " + std::to_string(min) + ")";
        return std::string();
    };
}

// The rest of the line, as written.
ParseArgs FreeText(const char* verb, const char* what) {
    return [verb, what](const Arguments& a, ScriptCommand& c) {
        // Takes `rest` and not `words`, so the spacing inside the text survives: "type a  b" keeps
        // both blanks. Blanks at either end are already trimmed.
        c.text = a.rest;
        return c.text.empty() ? std::string("expected ") + verb + " " + what : std::string();
    };
}

std::string ParseWait(const Arguments& a, ScriptCommand& c) {
    if (auto e = ExpectCount(a, 1, "wait S"); !e.empty()) return e;
    if (!ParseFinite(a.words[0], c.seconds) || c.seconds < 0)
        return "bad number " + Quoted(a.words[0]) + " (seconds, at least 0)";
    return "";
}

std::string ParseDrag(const Arguments& a, ScriptCommand& c) {
    if (auto e = ExpectCount(a, 5, "drag X1 Y1 X2 Y2 S"); !e.empty()) return e;
    double n[5];
    for (size_t i = 0; i < 5; ++i)
        if (!ParseFinite(a.words[i], n[i])) return "bad number " + Quoted(a.words[i]);
    // Only the duration has a lower bound. Coordinates may be negative, since the origin is at the
    // centre of the canvas.
    if (n[4] < 0) return "bad number " + Quoted(a.words[4]) + " (seconds, at least 0)";
    c.point = {static_cast<float>(n[0]), static_cast<float>(n[1])};
    c.to = {static_cast<float>(n[2]), static_cast<float>(n[3])};
    c.seconds = n[4];
    return "";
}

std::string ParseNetwork(const Arguments& a, ScriptCommand& c) {
    if (a.words.size() != 1 || (a.words[0] != "on" && a.words[0] != "off")) return "expected network on or network off";
    c.online = a.words[0] == "on";
    return "";
}

struct VerbSyntax {
    ScriptVerb verb;
    ParseArgs parse;
};

// Built on the first call and kept for the whole run. A new verb needs an entry here and a case in
// ScriptRunner::Execute.
const std::map<std::string, VerbSyntax, std::less<>>& Verbs() {
    static const std::map<std::string, VerbSyntax, std::less<>> verbs = {
        {"wait", {ScriptVerb::Wait, ParseWait}},
        {"frames", {ScriptVerb::Frames, Count("frames", 0)}},
        {"press", {ScriptVerb::Press, Point("press")}},
        {"release", {ScriptVerb::Release, Point("release")}},
        {"tap", {ScriptVerb::Tap, Point("tap")}},
        {"drag", {ScriptVerb::Drag, ParseDrag}},
        {"lane", {ScriptVerb::Lane, Count("lane", 1)}},
        {"click", {ScriptVerb::Click, FreeText("click", "OPERATION")}},
        {"back", {ScriptVerb::Back, NoArgs("back")}},
        {"network", {ScriptVerb::Network, ParseNetwork}},
        {"type", {ScriptVerb::Type, FreeText("type", "TEXT")}},
        {"dump-scene", {ScriptVerb::DumpScene, FreeText("dump-scene", "FILE")}},
        {"dump-prefs", {ScriptVerb::DumpPrefs, FreeText("dump-prefs", "FILE")}},
        {"quit", {ScriptVerb::Quit, NoArgs("quit")}},
    };
    return verbs;
}

// Parses one line without its comment; returns the reason it is wrong, or "".
std::string ParseLine(const std::string& content, ScriptCommand& command) {
    // The content must hold at least one character that is not blank. ParseScript sees to that by
    // skipping empty lines, so the verb is never empty.
    const size_t verbStart = content.find_first_not_of(kBlank);
    const size_t verbEnd = content.find_first_of(kBlank, verbStart);
    const std::string verb = content.substr(verbStart, verbEnd - verbStart);
    const auto it = Verbs().find(verb);
    if (it == Verbs().end()) return "unknown verb " + Quoted(verb);
    Arguments args;
    // A verb alone on its line has no end position, and substr on a view throws when it starts
    // past the end, hence the test.
    args.rest = verbEnd == std::string::npos ? "" : Trim(std::string_view(content).substr(verbEnd));
    args.words = Words(args.rest);
    command.verb = it->second.verb;
    return it->second.parse(args, command);
}

}  // namespace

std::string ScriptError(int line, const std::string& reason) {
    return "script:" + std::to_string(line) + ": " + reason;
}

ScriptParseResult ParseScript(std::string_view text) {
    ScriptParseResult result;
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of line 1.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int lineNumber = 0;
    size_t pos = 0;
    // The `<=` lets the loop also visit the empty piece after a final newline: "a\n" has size 2,
    // so the second pass starts at 2, finds an empty line and skips it. Empty text likewise gives
    // no commands and no error.
    while (pos <= text.size()) {
        const size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // The comment is cut before any verb sees the line, so typed text, an operation or a file
        // name cannot contain '#'.
        const std::string content = Trim(line.substr(0, line.find('#')));
        if (content.empty()) continue;
        ScriptCommand command;
        command.line = lineNumber;
        if (std::string reason = ParseLine(content, command); !reason.empty()) {
            result.commands.clear();
            result.error = ScriptError(lineNumber, reason);
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

}  // namespace wl
