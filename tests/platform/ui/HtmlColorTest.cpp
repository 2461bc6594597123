/*
 * Feeds a table of colour strings to TryParseHtmlString and checks, for each row, the returned
 * flag together with the colour left in the output argument.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"

namespace wl {
namespace {

struct ColorCase {
    const char* code;
    bool parses;
    // For a rejected string this is the starting colour. Short codes double their digits: #0F08
    // gives the bytes 00, FF, 00 and 88.
    Color expected;
};

TEST(HtmlColor, ParsesTheFourLengthsAndRejectsTheRest) {
    // Four different values, so a failed parse that wrote or swapped even one channel would show
    // in the comparison.
    const Color untouched{0.25f, 0.5f, 0.75f, 0.125f};
    const ColorCase cases[] = {
        {"#FFF", true, Color::White()},
        {"#f00", true, {1, 0, 0, 1}},
        {"#0F08", true, Color::FromBytes(0, 255, 0, 0x88)},
        {"#336699", true, Color::FromBytes(0x33, 0x66, 0x99)},
        {"#aBcDeF", true, Color::FromBytes(0xab, 0xcd, 0xef)},
        {"#33669980", true, Color::FromBytes(0x33, 0x66, 0x99, 0x80)},
        {"", false, untouched},
        {"#", false, untouched},
        {"FFFFFF", false, untouched},
        {"#12", false, untouched},
        {"#12345", false, untouched},
        {"#1234567", false, untouched},
        {"#123456789", false, untouched},
        {"#GG0000", false, untouched},
        {"#12 456", false, untouched},
        {" #123456", false, untouched},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.code);
        Color out = untouched;  // a failed parse leaves the colour as it was
        EXPECT_EQ(TryParseHtmlString(c.code, out), c.parses);
        EXPECT_EQ(out, c.expected);
    }
}

}  // namespace
}  // namespace wl
