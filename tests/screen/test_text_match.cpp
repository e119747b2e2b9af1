#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/text_match.h"

namespace {

using namespace screen;

struct ContainsCase {
    const char* text;
    const char* fragment;
    bool caseSensitive;
    bool expected;
};

TEST(ContainsText, SubstringWithAndWithoutCase) {
    const ContainsCase cases[] = {
        {"Play Again?", "play again?", false, true},
        {"Play Again?", "play again?", true, false},
        {"Play Again?", "Play Again?", true, true},
        {"PLAY AGAIN?", "again", false, true},
        {"Joining Player", "Player", true, true},
        {"Joining Player", "Players", false, false},
        {"aaab", "aab", true, true},  // the match starts after a false start
        {"aaAB", "aab", false, true},
        {"ab", "abc", false, false},  // fragment longer than the text
        {"", "a", false, false},
        // Only ASCII letters fold: '@' (0x40) and '`' (0x60) are not 'A'/'a' in another case,
        // and Latin-1 letters compare byte for byte.
        {"@", "`", false, false},
        {"[", "{", false, false},
        {"caf\xC9", "caf\xE9", false, false},
        {"CAF\xE9", "caf\xE9", false, true},
    };
    for (const ContainsCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.fragment +
                     (c.caseSensitive ? " (exact)" : " (any case)"));
        EXPECT_EQ(ContainsText(c.text, c.fragment, c.caseSensitive), c.expected);
    }
}

TEST(ContainsText, EmptyFragmentOccursEverywhere) {
    for (bool caseSensitive : {false, true}) {
        EXPECT_TRUE(ContainsText("Play Again?", "", caseSensitive));
        EXPECT_TRUE(ContainsText("", "", caseSensitive));
    }
}

TEST(PassesTextTest, IncludeAllExcludeNone) {
    const std::vector<std::string> none;
    EXPECT_TRUE(PassesTextTest("anything", none, none, false));
    EXPECT_TRUE(PassesTextTest("", none, none, false));

    const std::vector<std::string> include = {"Pogo", "Battleship"};
    EXPECT_TRUE(PassesTextTest("Pogo Battleship - Browser", include, none, false));
    EXPECT_FALSE(PassesTextTest("Pogo Checkers - Browser", include, none, false));

    const std::vector<std::string> exclude = {"checkers", "chat"};
    EXPECT_TRUE(PassesTextTest("Pogo Battleship", include, exclude, false));
    EXPECT_FALSE(PassesTextTest("Pogo Battleship Chat", include, exclude, false));
    // Case-sensitive exclusion lets a differently written fragment through.
    EXPECT_TRUE(PassesTextTest("Pogo Battleship Chat", include, exclude, true));
    // An empty exclude fragment occurs in every text and so rejects every window.
    EXPECT_FALSE(PassesTextTest("Pogo Battleship", include, {""}, false));
}

}  // namespace
