// The browser's stand-in for the libunistring calls the text layer makes (the page carries no
// libunistring): grapheme clusters keep combining marks, joiner sequences, variation selectors,
// emoji modifiers, tag sequences and flag pairs together; lines break after spaces; emoji
// presentation by the main emoji blocks. Scripts that need dictionary or syllable rules (Thai,
// Indic conjuncts, CJK without spaces) are cut more coarsely than on the desktop.
#include <unictype.h>
#include <unigbrk.h>
#include <unilbrk.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

using Range = std::pair<ucs4_t, ucs4_t>;

bool InRanges(ucs4_t cp, const auto& ranges) {
    return std::ranges::any_of(ranges, [cp](const Range& r) { return cp >= r.first && cp <= r.second; });
}

// The code point starting at `s[i]` and its length in bytes; a broken byte is one U+FFFD.
std::pair<ucs4_t, size_t> DecodeAt(const uint8_t* s, size_t n, size_t i) {
    const uint8_t lead = s[i];
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    ucs4_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
    bool ok = length > 0 && i + length <= n;
    for (size_t k = 1; ok && k < length; ++k) {
        ok = (s[i + k] & 0xC0) == 0x80;
        cp = (cp << 6) | (s[i + k] & 0x3Fu);
    }
    return ok ? std::pair{cp, length} : std::pair{ucs4_t{0xFFFD}, size_t{1}};
}

// Code points that never start a cluster: they extend the one before.
constexpr std::array kExtend{
    Range{0x0300, 0x036F},   Range{0x0483, 0x0489},   Range{0x0591, 0x05BD}, Range{0x05BF, 0x05BF},
    Range{0x05C1, 0x05C2},   Range{0x05C4, 0x05C5},   Range{0x05C7, 0x05C7}, Range{0x0610, 0x061A},
    Range{0x064B, 0x065F},   Range{0x0670, 0x0670},   Range{0x06D6, 0x06ED}, Range{0x0900, 0x0903},
    Range{0x093A, 0x093C},   Range{0x093E, 0x094F},   Range{0x0E31, 0x0E31}, Range{0x0E34, 0x0E3A},
    Range{0x0E47, 0x0E4E},   Range{0x1AB0, 0x1AFF},   Range{0x1DC0, 0x1DFF}, Range{0x200C, 0x200D},
    Range{0x20D0, 0x20FF},   Range{0xFE00, 0xFE0F},   Range{0xFE20, 0xFE2F}, Range{0x1F3FB, 0x1F3FF},
    Range{0xE0020, 0xE007F}, Range{0xE0100, 0xE01EF},
};

bool RegionalIndicator(ucs4_t cp) { return cp >= 0x1F1E6 && cp <= 0x1F1FF; }

// Whether a cluster break falls between `previous` and `cp`; `indicators` counts the regional
// indicators that end the text before `cp`.
bool BreaksBefore(ucs4_t previous, ucs4_t cp, int indicators) {
    if (previous == '\r' && cp == '\n') return false;
    if (InRanges(cp, kExtend)) return false;
    if (previous == 0x200D) return false;                            // a joiner sequence: family, profession, ...
    if (RegionalIndicator(cp) && indicators % 2 == 1) return false;  // the second letter of a flag
    return true;
}

}  // namespace

extern "C" {

void u8_grapheme_breaks(const uint8_t* s, size_t n, char* p) {
    std::fill(p, p + n, 0);
    ucs4_t previous = 0;
    int indicators = 0;
    for (size_t i = 0; i < n;) {
        const auto [cp, length] = DecodeAt(s, n, i);
        p[i] = i == 0 || BreaksBefore(previous, cp, indicators) ? 1 : 0;
        indicators = RegionalIndicator(cp) ? indicators + 1 : 0;
        previous = cp;
        i += length;
    }
}

void u8_possible_linebreaks(const uint8_t* s, size_t n, const char*, char* p) {
    std::fill(p, p + n, static_cast<char>(UC_BREAK_PROHIBITED));
    for (size_t i = 0; i < n; ++i) {
        if (s[i] == '\n')
            p[i] = UC_BREAK_MANDATORY;
        else if (i > 0 && s[i - 1] == ' ' && s[i] != ' ' && (s[i] & 0xC0) != 0x80)
            p[i] = UC_BREAK_POSSIBLE;
    }
}

bool uc_is_property_emoji_presentation(ucs4_t cp) {
    static constexpr std::array kEmoji{
        Range{0x231A, 0x231B},   Range{0x23E9, 0x23EC},   Range{0x23F0, 0x23F0},   Range{0x23F3, 0x23F3},
        Range{0x25FD, 0x25FE},   Range{0x2614, 0x2615},   Range{0x2648, 0x2653},   Range{0x267F, 0x267F},
        Range{0x2693, 0x2693},   Range{0x26A1, 0x26A1},   Range{0x26AA, 0x26AB},   Range{0x26BD, 0x26BE},
        Range{0x26C4, 0x26C5},   Range{0x26CE, 0x26CE},   Range{0x26D4, 0x26D4},   Range{0x26EA, 0x26EA},
        Range{0x26F2, 0x26F5},   Range{0x26FA, 0x26FD},   Range{0x2705, 0x2705},   Range{0x270A, 0x270B},
        Range{0x2728, 0x2728},   Range{0x274C, 0x274E},   Range{0x2753, 0x2757},   Range{0x2795, 0x2797},
        Range{0x27B0, 0x27B0},   Range{0x27BF, 0x27BF},   Range{0x2B1B, 0x2B1C},   Range{0x2B50, 0x2B55},
        Range{0x1F004, 0x1F004}, Range{0x1F0CF, 0x1F0CF}, Range{0x1F18E, 0x1F18E}, Range{0x1F191, 0x1F19A},
        Range{0x1F1E6, 0x1F1FF}, Range{0x1F201, 0x1F251}, Range{0x1F300, 0x1F320}, Range{0x1F32D, 0x1F393},
        Range{0x1F3A0, 0x1F3F4}, Range{0x1F3F8, 0x1F53D}, Range{0x1F54B, 0x1F567}, Range{0x1F57A, 0x1F57A},
        Range{0x1F595, 0x1F596}, Range{0x1F5A4, 0x1F5A4}, Range{0x1F5FB, 0x1F64F}, Range{0x1F680, 0x1F6FF},
        Range{0x1F7E0, 0x1F7F0}, Range{0x1F90C, 0x1F9FF}, Range{0x1FA70, 0x1FAFF},
    };
    return InRanges(cp, kEmoji);
}

}  // extern "C"
