#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wl {

/// The kind of a JSON value, told by its first character.
enum class JsonKind { Object, Array, String, Number, True, False, Null };

/// One value of a JSON text, not decoded: its kind and its raw text (strings with their quotes).
struct JsonValueView {
    JsonKind kind = JsonKind::Null;
    std::string_view raw;
};

/// A fast, checking reader of JSON text from outside, for documents too big to build a tree of.
/// It validates as it goes and bounds nesting; every failure is a message with the byte offset.
class JsonScan {
public:
    /// Nesting deeper than this is refused: nothing the game reads needs more.
    static constexpr int kMaxDepth = 32;

    explicit JsonScan(std::string_view text) : text_(text) {}

    /// Reads one value (checked through its whole depth) and, with `wholeText`, that nothing but
    /// white space follows it. nullopt with error() set on bad input.
    std::optional<JsonValueView> Value(bool wholeText);

    /// Calls `member` for each member of the object `object` (the raw text of an Object value),
    /// in text order, with the key as written (escapes not decoded). False with error() set when
    /// the text is not a well-formed object, or when `member` returns false.
    bool Members(std::string_view object,
                 const std::function<bool(std::string_view rawKey, const JsonValueView& value)>& member);
    /// Calls `element` for each element of the array `array`, in order.
    bool Elements(std::string_view array, const std::function<bool(const JsonValueView& value)>& element);

    const std::string& error() const { return error_; }
    /// Where the last read stopped: after Members or Elements succeed, the offset of the closing
    /// brace or bracket in the text they were given.
    size_t Offset() const { return at_; }

    /// The text of a raw string (with quotes) decoded to UTF-8, cut to at most `maxBytes` bytes
    /// (never inside a character). Control characters become spaces and broken UTF-8 becomes
    /// U+FFFD, so what comes back is always safe to show.
    static std::string DecodeString(std::string_view raw, size_t maxBytes = std::string::npos);
    /// Where the plain run of a string's text from `at` ends: the first quote, backslash or control
    /// character from there, or the text's end.
    static size_t PlainRunEnd(std::string_view text, size_t at);
    /// A number that is a whole value in the signed 64-bit range ("12", "-3", "1e3", "7.0").
    static std::optional<int64_t> WholeNumber(std::string_view raw);

private:
    bool Fail(const std::string& what);
    void SkipSpace();
    bool SkipValue(int depth, JsonValueView* out);
    bool SkipString();
    bool SkipNumber();
    bool SkipLiteral(std::string_view word);
    bool SkipContainer(char open, int depth);

    std::string_view text_;
    size_t at_ = 0;
    std::string error_;
};

}  // namespace wl
