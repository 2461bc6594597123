#include "platform/ui/Graphemes.h"

#include <gtest/gtest.h>

#include <string>

namespace wl {
namespace {

const std::string kFlag = "🇫🇷";                    // two regional indicators
const std::string kFamily = "👨‍👩‍👧";  // three people joined by two joiners
const std::string kAccented = "e\u0301";           // e and a combining acute accent
const std::string kHangul = "\u1100\u1161\u11A8";  // one syllable of three jamo

TEST(Graphemes, SequencesCountAsOneCharacterAndAreNeverSplit) {
    struct Case {
        const char* name;
        std::string cluster;
    };
    for (const Case& c :
         {Case{"flag", kFlag}, Case{"family", kFamily}, Case{"accent", kAccented}, Case{"Hangul", kHangul}}) {
        const std::string text = "ab" + c.cluster + "c";
        EXPECT_EQ(Graphemes::Count(text), 4) << c.name;
        EXPECT_EQ(Graphemes::PrefixOfCount(text, 3), 2 + c.cluster.size()) << c.name;
        // A byte budget that ends inside the sequence keeps the text before it.
        EXPECT_EQ(Graphemes::PrefixOfBytes(text, 2 + c.cluster.size() - 1), 2u) << c.name;
        EXPECT_EQ(Graphemes::Next(text, 2), 2 + c.cluster.size()) << c.name;
        EXPECT_EQ(Graphemes::Previous(text, 2 + c.cluster.size()), 2u) << c.name;
    }
    // Two flags side by side pair their indicators two by two.
    EXPECT_EQ(Graphemes::Count(kFlag + kFlag), 2);
}

}  // namespace
}  // namespace wl
