/*
 * Checks JSON text and hands out views of its values without building a tree. Value walks one
 * value, with SkipValue and SkipContainer calling each other for nesting; Members and Elements
 * walk one level of a container and pass each child to a callback. They all move the one cursor
 * at_ and stop at the first fault, which Fail records. Views point into the given text, so it must
 * outlive them; strings stay escaped until DecodeString and numbers stay text until WholeNumber.
 */
#include "platform/services/JsonScan.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/services/TextCodes.h"

namespace wl {

namespace {

using text_codes::AppendUtf8;
using text_codes::Hex4;
using text_codes::HexValue;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr uint32_t kReplacement = 0xFFFD;

// One UTF-8 character at `s[i]`: its code point and length, or the replacement and 1 when broken.
std::pair<uint32_t, size_t> NextUtf8(std::string_view s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return {b, 1};
    size_t len = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    if (len == 0 || i + len > s.size()) return {kReplacement, 1};
    // Keeps the lead byte's payload bits; each following byte adds six. For E2 82 AC the mask 0x0F
    // leaves 2, then 0x82, then 0x20AC, the euro sign.
    uint32_t cp = b & (0xFF >> (len + 1));
    for (size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return {kReplacement, 1};
        cp = (cp << 6) | (c & 0x3F);
    }
    const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    // Forms longer than needed and surrogates are refused. Only one byte is used up, so decoding
    // resumes at the next byte, which may start a good character.
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {kReplacement, 1};
    return {cp, len};
}

// One escape at `s[i]` (just after the backslash): the code point and how many bytes it used.
std::pair<uint32_t, size_t> Escape(std::string_view s, size_t i) {
    switch (s[i]) {
        case 'b': return {'\b', 1};
        case 'f': return {'\f', 1};
        case 'n': return {'\n', 1};
        case 'r': return {'\r', 1};
        case 't': return {'\t', 1};
        case 'u': break;
        default: return {static_cast<unsigned char>(s[i]), 1};  // " \ /
    }
    const int high = Hex4(s, i + 1);
    // Uses up the "u" alone; what follows it is decoded as ordinary text.
    if (high < 0) return {kReplacement, 1};
    if (high >= 0xD800 && high <= 0xDBFF && i + 6 < s.size() && s[i + 5] == '\\' && s[i + 6] == 'u') {
        const int low = Hex4(s, i + 7);
        if (low >= 0xDC00 && low <= 0xDFFF) return {0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00), 11};
    }
    // Only this escape is used up, so one that follows is decoded by itself.
    if (high >= 0xD800 && high <= 0xDFFF) return {kReplacement, 5};  // a lone surrogate
    return {static_cast<uint32_t>(high), 5};
}

}  // namespace

bool JsonScan::Fail(const std::string& what) {
    // The innermost fault is reported first and is the most exact, so a later one does not replace
    // it. The false result lets callers write "return Fail(...)".
    if (error_.empty()) error_ = what + " at byte " + std::to_string(at_);
    return false;
}

void JsonScan::SkipSpace() {
    while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
}

std::optional<JsonValueView> JsonScan::Value(bool wholeText) {
    JsonValueView view;
    SkipSpace();
    if (!SkipValue(0, &view)) return std::nullopt;
    SkipSpace();
    // Without wholeText, whatever follows the value is left unread.
    if (wholeText && at_ != text_.size()) {
        Fail("unexpected text after the value");
        return std::nullopt;
    }
    return view;
}

// The first byte decides the kind, and anything unknown is tried as a number, so a stray "x" ends
// as "not a value". `out` may be null when only the check matters, and it is written only on
// success.
bool JsonScan::SkipValue(int depth, JsonValueView* out) {
    if (at_ >= text_.size()) return Fail("the text ends where a value should be");
    const size_t start = at_;
    JsonKind kind;
    bool ok;
    switch (text_[at_]) {
        case '{': kind = JsonKind::Object, ok = SkipContainer('{', depth + 1); break;
        case '[': kind = JsonKind::Array, ok = SkipContainer('[', depth + 1); break;
        case '"': kind = JsonKind::String, ok = SkipString(); break;
        case 't': kind = JsonKind::True, ok = SkipLiteral("true"); break;
        case 'f': kind = JsonKind::False, ok = SkipLiteral("false"); break;
        case 'n': kind = JsonKind::Null, ok = SkipLiteral("null"); break;
        default: kind = JsonKind::Number, ok = SkipNumber(); break;
    }
    if (ok && out) *out = {kind, text_.substr(start, at_ - start)};
    return ok;
}

namespace {

// Bytes a string's scan must stop at: the closing quote, an escape and control characters.
constexpr auto kStringStops = [] {
    std::array<bool, 256> stops{};
    for (int c = 0; c < 0x20; ++c) stops[static_cast<size_t>(c)] = true;
    stops['"'] = stops['\\'] = true;
    return stops;
}();

// Plain text: printable ASCII without escapes, which decodes to itself.
bool IsPlainText(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F || c == '\\') return false;
    return true;
}

}  // namespace

size_t JsonScan::PlainRunEnd(std::string_view text, size_t at) {
    // Eight bytes are looked at a time, since most of a document is such runs.
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    // Non-zero when some byte of the word equals `byte`: the xor turns a match into 0, and
    // subtracting 1 from that sets its high bit. A borrow may also mark the byte above a match,
    // which does no harm since only "any or none" is asked.
    const auto has = [](uint64_t word, uint64_t byte) {
        const uint64_t x = word ^ (byte * kOnes);
        return (x - kOnes) & ~x & kHighs;
    };
    while (at + 8 <= text.size()) {
        uint64_t word;
        // memcpy reads from any alignment, and byte order does not matter to a yes-or-no test.
        std::memcpy(&word, text.data() + at, 8);
        const uint64_t control = (word - 0x20 * kOnes) & ~word & kHighs;  // a byte below 0x20
        // Leaves `at` at the start of this block; the loop below finds the exact byte and also
        // handles a tail shorter than eight.
        if (has(word, '"') | has(word, '\\') | control) break;
        at += 8;
    }
    while (at < text.size() && !kStringStops[static_cast<unsigned char>(text[at])]) ++at;
    return at;
}

bool JsonScan::SkipString() {
    ++at_;  // the opening quote
    while (at_ < text_.size()) {
        at_ = PlainRunEnd(text_, at_);
        if (at_ >= text_.size()) break;
        const char c = text_[at_];
        if (c == '"') {
            ++at_;
            return true;
        }
        if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in a string");
        if (c == '\\') {
            // A backslash as the last byte has nothing to escape and is reported as an unfinished
            // string.
            if (at_ + 1 >= text_.size()) break;
            const char e = text_[at_ + 1];
            if (e == 'u') {
                if (Hex4(text_, at_ + 2) < 0) return Fail("bad \\u escape");
                // Backslash, "u" and four digits. Surrogates are not paired here; DecodeString
                // replaces a lone one.
                at_ += 6;
                continue;
            }
            if (e != '"' && e != '\\' && e != '/' && e != 'b' && e != 'f' && e != 'n' && e != 'r' && e != 't')
                return Fail("bad escape");
            at_ += 2;
            continue;
        }
        ++at_;
    }
    return Fail("the text ends inside a string");
}

bool JsonScan::SkipNumber() {
    const size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    if (at_ >= text_.size() || !IsDigit(text_[at_])) return Fail("not a value");
    // A leading zero stands alone: "012" ends after the 0, and the caller then refuses the "1".
    if (text_[at_] == '0')
        ++at_;
    else
        while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
    if (at_ < text_.size() && text_[at_] == '.') {
        ++at_;
        if (at_ >= text_.size() || !IsDigit(text_[at_])) return Fail("bad number");
        while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
        ++at_;
        if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
        if (at_ >= text_.size() || !IsDigit(text_[at_])) return Fail("bad number");
        while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
    }
    return at_ > start;
}

bool JsonScan::SkipLiteral(std::string_view word) {
    // SkipValue has checked that at_ is inside the text, so substr cannot throw; a rest shorter
    // than the word just compares unequal.
    if (text_.substr(at_, word.size()) != word) return Fail("not a value");
    at_ += word.size();
    return true;
}

bool JsonScan::SkipContainer(char open, int depth) {
    // Tested before going down a level, so hostile nesting cannot use up the stack.
    if (depth > kMaxDepth) return Fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    const char close = open == '{' ? '}' : ']';
    ++at_;
    SkipSpace();
    // An empty container is settled here because the loop demands an entry each time round. That
    // is also why "[1,]" fails: after the comma a value must come.
    if (at_ < text_.size() && text_[at_] == close) {
        ++at_;
        return true;
    }
    for (;;) {
        if (open == '{') {
            SkipSpace();
            if (at_ >= text_.size() || text_[at_] != '"') return Fail("expected a key");
            if (!SkipString()) return false;
            SkipSpace();
            if (at_ >= text_.size() || text_[at_] != ':') return Fail("expected ':'");
            ++at_;
        }
        SkipSpace();
        if (!SkipValue(depth, nullptr)) return false;
        SkipSpace();
        if (at_ >= text_.size()) return Fail("the text ends inside a container");
        if (text_[at_] == close) {
            ++at_;
            return true;
        }
        if (text_[at_] != ',') return Fail("expected ',' or the container's end");
        ++at_;
    }
}

bool JsonScan::Members(std::string_view object,
                       const std::function<bool(std::string_view rawKey, const JsonValueView& value)>& member) {
    // The walk replaces this scan's text and cursor, so a callback that looks inside a child needs
    // another JsonScan. Byte positions in errors count from the start of `object`.
    text_ = object;
    at_ = 0;
    SkipSpace();
    if (at_ >= text_.size() || text_[at_] != '{') return Fail("not an object");
    ++at_;
    SkipSpace();
    if (at_ < text_.size() && text_[at_] == '}') return true;
    for (;;) {
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != '"') return Fail("expected a key");
        const size_t keyStart = at_;
        if (!SkipString()) return false;
        // The text between the quotes, still escaped: for "ab" at 0 the cursor is at 4, so two
        // bytes from 1 are taken.
        const std::string_view key = text_.substr(keyStart + 1, at_ - keyStart - 2);
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != ':') return Fail("expected ':'");
        ++at_;
        SkipSpace();
        JsonValueView value;
        // Depth 1 stands for the object being walked, so children meet the same nesting limit as
        // in Value.
        if (!SkipValue(1, &value)) return false;
        // A false from the callback ends the walk as an error, not as a quiet early stop.
        if (!member(key, value)) return Fail("member refused");
        SkipSpace();
        if (at_ >= text_.size()) return Fail("the text ends inside an object");
        if (text_[at_] == '}') return true;
        if (text_[at_] != ',') return Fail("expected ',' or '}'");
        ++at_;
    }
}

bool JsonScan::Elements(std::string_view array, const std::function<bool(const JsonValueView& value)>& element) {
    // The same walk as in Members without the keys, under the same rule for callbacks. An empty
    // array succeeds with no calls.
    text_ = array;
    at_ = 0;
    SkipSpace();
    if (at_ >= text_.size() || text_[at_] != '[') return Fail("not an array");
    ++at_;
    SkipSpace();
    if (at_ < text_.size() && text_[at_] == ']') return true;
    for (;;) {
        SkipSpace();
        JsonValueView value;
        if (!SkipValue(1, &value)) return false;
        if (!element(value)) return Fail("element refused");
        SkipSpace();
        if (at_ >= text_.size()) return Fail("the text ends inside an array");
        if (text_[at_] == ']') return true;
        if (text_[at_] != ',') return Fail("expected ',' or ']'");
        ++at_;
    }
}

std::string JsonScan::DecodeString(std::string_view raw, size_t maxBytes) {
    // Quotes are optional, so both a string value's raw text and a key from Members can be passed.
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') raw = raw.substr(1, raw.size() - 2);
    // Each byte is one character here, so the cut at maxBytes cannot split one.
    if (IsPlainText(raw)) return std::string(raw.substr(0, maxBytes));
    std::string out;
    out.reserve(std::min(raw.size(), maxBytes));
    size_t i = 0;
    while (i < raw.size()) {
        uint32_t cp;
        size_t used;
        if (raw[i] == '\\' && i + 1 < raw.size()) {
            std::tie(cp, used) = Escape(raw, i + 1);
            // Escape counts from after the backslash, so the backslash is added.
            ++used;
        } else {
            std::tie(cp, used) = NextUtf8(raw, i);
        }
        i += used;
        // Control characters become spaces, so an escaped newline cannot break a line where the
        // text is shown.
        if (cp < 0x20 || cp == 0x7F) cp = ' ';
        const size_t before = out.size();
        AppendUtf8(out, cp);
        // The character that passes the limit is taken back whole: with maxBytes 4, "aé€" gives
        // "aé", 3 bytes, not a broken third character.
        if (out.size() > maxBytes) {
            out.resize(before);
            break;
        }
    }
    return out;
}

std::optional<int64_t> JsonScan::WholeNumber(std::string_view raw) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), value);
    if (ec == std::errc() && end == raw.data() + raw.size()) return value;
    // A digit run beyond 64 bits is refused here; as a double it would be rounded.
    if (ec == std::errc::result_out_of_range) return std::nullopt;
    // Fractions and exponents: whole values only, and only inside the 64-bit range.
    const std::string text(raw);
    char* stop = nullptr;
    const double d = std::strtod(text.c_str(), &stop);
    // "1e3" gives 1000 and "2.0" gives 2, while "2.5", "1e999" and text with a tail give nothing.
    if (stop != text.c_str() + text.size() || !std::isfinite(d) || d != std::floor(d)) return std::nullopt;
    // The upper bound is exclusive, since 2^63 does not fit while -2^63 does; casting a double
    // outside the range is undefined.
    if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) return std::nullopt;
    return static_cast<int64_t>(d);
}

}  // namespace wl
