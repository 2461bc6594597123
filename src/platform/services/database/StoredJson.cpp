#include "platform/services/database/StoredJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/services/JsonScan.h"
#include "platform/services/TextCodes.h"

namespace wl::stored_json {

namespace {

using text_codes::AppendUtf8;
using text_codes::Hex4;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The end of the string whose opening quote is at `at`: the byte after its closing quote. A quote
// is the closing one when an even run of backslashes stands before it.
size_t SkipString(std::string_view s, size_t at) {
    size_t i = at + 1;
    for (;;) {
        const void* found = std::memchr(s.data() + i, '"', s.size() - i);
        if (!found) return s.size();
        const size_t quote = static_cast<size_t>(static_cast<const char*>(found) - s.data());
        size_t slashes = 0;
        while (quote - slashes > at + 1 && s[quote - slashes - 1] == '\\') ++slashes;
        if (slashes % 2 == 0) return quote + 1;
        i = quote + 1;
    }
}

// The length of the well-formed UTF-8 character at `s[i]`, 0 when it is not one.
size_t Utf8Length(std::string_view s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return 1;
    const size_t len = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 && b < 0xF0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    uint32_t cp = b & (0xFF >> (len + 1));
    for (size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Decodes the string between its quotes (grammar already checked) into `decoded`, when given.
// False when it holds text that is not UTF-8 or a lone surrogate escape.
bool DecodeExactly(std::string_view raw, std::string* decoded) {
    size_t i = 0;
    while (i < raw.size()) {
        if (raw[i] != '\\') {
            const size_t len = Utf8Length(raw, i);
            if (len == 0) return false;
            if (decoded) decoded->append(raw.substr(i, len));
            i += len;
            continue;
        }
        const char e = raw[i + 1];
        uint32_t cp = static_cast<unsigned char>(e);
        size_t used = 2;
        if (e == 'b') cp = '\b';
        if (e == 'f') cp = '\f';
        if (e == 'n') cp = '\n';
        if (e == 'r') cp = '\r';
        if (e == 't') cp = '\t';
        if (e == 'u') {
            const int high = Hex4(raw, i + 2);
            used = 6;
            cp = static_cast<uint32_t>(high);
            if (high >= 0xDC00 && high <= 0xDFFF) return false;
            if (high >= 0xD800 && high <= 0xDBFF) {
                const int low = i + 7 < raw.size() && raw[i + 6] == '\\' && raw[i + 7] == 'u' ? Hex4(raw, i + 8) : -1;
                if (low < 0xDC00 || low > 0xDFFF) return false;
                cp = 0x10000 + ((static_cast<uint32_t>(high) - 0xD800) << 10) + (static_cast<uint32_t>(low) - 0xDC00);
                used = 12;
            }
        }
        if (decoded) AppendUtf8(*decoded, cp);
        i += used;
    }
    return true;
}

void AppendStoredKey(std::string_view key, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char c : key) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b >= 0x20) {
            out += c;
        } else if (c == '\b' || c == '\f' || c == '\n' || c == '\r' || c == '\t') {
            out += '\\';
            out += c == '\b' ? 'b' : c == '\f' ? 'f' : c == '\n' ? 'n' : c == '\r' ? 'r' : 't';
        } else {
            out += "\\u00";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
}

// Whether the number's text stands for a finite double. Short integers need no conversion.
bool IsFiniteNumber(std::string_view raw) {
    const size_t digits = raw.size() - (raw[0] == '-' ? 1 : 0);
    if (digits <= 15 && raw.find_first_of(".eE") == std::string_view::npos) return true;
    double value = 0;
    const auto [end, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), value);
    if (ec == std::errc()) return std::isfinite(value);
    const std::string text(raw);  // out of range: only an overflow is refused, an underflow reads as 0
    return std::isfinite(std::strtod(text.c_str(), nullptr));
}

// Writes the stored form of JSON whose grammar has been checked; refuses what is no tree.
class Writer {
public:
    Writer(std::string_view text, int maxDepth, std::string& out) : text_(text), maxDepth_(maxDepth), out_(out) {}

    // Writes the value at the current place; false when it holds no node or on an error.
    bool Value(bool pruning, int depth) {
        SkipSpace();
        const char c = text_[at_];
        if (c == '{' || c == '[') {
            if (depth + 1 > maxDepth_) return Fail("nested deeper than " + std::to_string(maxDepth_) + " levels");
            return c == '{' ? Object(pruning, depth + 1) : Array(depth + 1);
        }
        const size_t end = SkipValue(text_, at_);
        const std::string_view raw = text_.substr(at_, end - at_);
        at_ = end;
        if (c == 'n' && pruning) return false;
        if (c == '"' && !DecodeExactly(raw.substr(1, raw.size() - 2), nullptr)) return Fail("a string is not UTF-8");
        if ((c == '-' || (c >= '0' && c <= '9')) && !IsFiniteNumber(raw))
            return Fail("a number beyond the double range");
        out_.append(raw);
        return true;
    }

    const std::string& error() const { return error_; }

private:
    bool Fail(std::string what) {
        if (error_.empty()) error_ = std::move(what);
        return false;
    }
    void SkipSpace() {
        while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
    }
    // After a member's value: past the comma, true; or past the closing bracket, false.
    bool NextItem() {
        SkipSpace();
        return text_[at_++] == ',';
    }

    bool Array(int depth) {
        out_ += '[';
        ++at_;
        SkipSpace();
        if (text_[at_] == ']') {
            ++at_;
        } else {
            do {
                if (out_.back() != '[') out_ += ',';
                Value(false, depth);
                if (!error_.empty()) return false;
            } while (NextItem());
        }
        out_ += ']';
        return true;
    }

    // The key at the current place as stored (a view of the text when it has no escapes).
    std::string_view Key(std::string& scratch) {
        const size_t end = SkipString(text_, at_);
        const std::string_view raw = text_.substr(at_ + 1, end - at_ - 2);
        at_ = end;
        SkipSpace();
        ++at_;  // the colon
        if (raw.find('\\') == std::string_view::npos) {
            if (!DecodeExactly(raw, nullptr)) Fail("a key is not UTF-8");
            return raw;
        }
        std::string decoded;
        if (!DecodeExactly(raw, &decoded)) Fail("a key is not UTF-8");
        scratch.clear();
        AppendStoredKey(decoded, scratch);
        return scratch;
    }

    // Writes one member (with its comma when others came before); false when it holds no node.
    bool Member(std::string_view key, bool pruning, int depth, size_t objectStart) {
        const size_t before = out_.size();
        if (before > objectStart + 1) out_ += ',';
        out_ += '"';
        out_.append(key);
        out_ += "\":";
        if (Value(pruning, depth)) return true;
        out_.resize(before);
        return false;
    }

    // Most objects come with their keys in order already (every stored one does): written in one
    // pass. A key out of order sends the object to the sorting pass.
    bool Object(bool pruning, int depth) {
        const size_t open = at_, objectStart = out_.size();
        out_ += '{';
        ++at_;
        SkipSpace();
        bool any = false, sorted = true;
        if (text_[at_] == '}') {
            ++at_;
        } else {
            std::string previous, scratch;
            bool first = true;
            do {
                SkipSpace();
                const std::string_view key = Key(scratch);
                if (!first && key <= std::string_view(previous)) {
                    sorted = false;
                    break;
                }
                first = false;
                previous.assign(key);
                any = Member(key, pruning, depth, objectStart) || any;
                if (!error_.empty()) return false;
            } while (NextItem());
        }
        if (!sorted) {
            out_.resize(objectStart + 1);
            at_ = open;
            any = SortedObject(pruning, depth, objectStart);
            if (!error_.empty()) return false;
        }
        if (!any && pruning) {
            out_.resize(objectStart);
            return false;
        }
        out_ += '}';
        return true;
    }

    // The members' places are sorted by key (4 bytes each), equal keys kept in the order written,
    // so that the last of them is the one kept.
    bool SortedObject(bool pruning, int depth, size_t objectStart) {
        std::vector<uint32_t> places;
        ++at_;
        std::string scratch;
        do {
            SkipSpace();
            places.push_back(static_cast<uint32_t>(at_));
            Key(scratch);
            SkipSpace();
            at_ = SkipValue(text_, at_);
        } while (NextItem());
        if (!error_.empty()) return false;
        const size_t after = at_;
        std::string a, b;
        // Keys were checked above: a plain one is compared where it stands.
        const auto keyAt = [&](uint32_t place, std::string& into) -> std::string_view {
            const std::string_view raw = text_.substr(place + 1, SkipString(text_, place) - place - 2);
            if (raw.find('\\') == std::string_view::npos) return raw;
            at_ = place;
            return Key(into);
        };
        std::stable_sort(places.begin(), places.end(),
                         [&](uint32_t x, uint32_t y) { return keyAt(x, a) < keyAt(y, b); });
        bool any = false;
        for (size_t i = 0; i < places.size(); ++i) {
            if (i + 1 < places.size() && keyAt(places[i], a) == keyAt(places[i + 1], b)) continue;
            at_ = places[i];
            const std::string_view key = Key(scratch);
            any = Member(key, pruning, depth, objectStart) || any;
            if (!error_.empty()) return false;
        }
        at_ = after;
        return any;
    }

    std::string_view text_;
    size_t at_ = 0;
    const int maxDepth_;
    std::string& out_;
    std::string error_;
};

}  // namespace

size_t SkipValue(std::string_view text, size_t at) {
    const char c = text[at];
    if (c == '"') return SkipString(text, at);
    if (c != '{' && c != '[') {
        size_t i = at;
        while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && !IsSpace(text[i])) ++i;
        return i;
    }
    int depth = 0;
    size_t i = at;
    while (i < text.size()) {
        const char d = text[i];
        if (d == '"') {
            i = SkipString(text, i);
            continue;
        }
        if (d == '{' || d == '[') ++depth;
        if ((d == '}' || d == ']') && --depth == 0) return i + 1;
        ++i;
    }
    return i;
}

std::string StoredKey(std::string_view key) {
    std::string out;
    AppendStoredKey(key, out);
    return out;
}

std::vector<std::string> StoredPath(std::string_view path) {
    std::vector<std::string> keys;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (end > start) keys.push_back(StoredKey(path.substr(start, end - start)));
        start = end + 1;
    }
    return keys;
}

std::string Append(std::string_view json, int maxDepth, std::string& out, bool& nothing) {
    nothing = false;
    if (json.size() > UINT32_MAX) return "larger than 4 GiB";
    JsonScan scan(json);
    if (!scan.Value(true)) return "not valid JSON: " + scan.error();
    const size_t start = out.size();
    Writer writer(json, maxDepth, out);
    nothing = !writer.Value(true, 0);
    if (!writer.error().empty()) {
        out.resize(start);
        nothing = false;
        return writer.error();
    }
    return {};
}

}  // namespace wl::stored_json
