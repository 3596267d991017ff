// Splitting a range by a separator, into tokens, and into a key with its values.
#include "AbcTestText.h"

#include <gtest/gtest.h>

// Each row splits the whole text and compares the pieces as one string, where "|" joins them, "<>"
// is an empty piece and "<invalid>" a range without a place in the text. With trim on, a piece
// that has nothing left becomes invalid; with trim off it stays valid with length 0.
TEST(AbcSplit, BySeparator) {
    struct Case {
        QString text;
        // With keepBraces a separator inside braces does not split, at every depth: "a{1,{2,3}},b"
        // gives two pieces, not four.
        bool keepBraces, trim;
        std::string pieces;
    };
    const Case cases[] = {
        {"a, b,,c,", false, true, "a|b|<invalid>|c"}, // no piece after the last separator
        {"a, b,,c,", false, false, "a| b|<>|c"},
        {"a{1,2},b", true, true, "a{1,2}|b"},
        {"a{1,2},b", false, true, "a{1|2}|b"},
        {"a{1,{2,3}},b", true, true, "a{1,{2,3}}|b"},
        {"a{1,2,b", true, true, "a{1,2,b"}, // an unclosed brace keeps the rest together
        {"a,{1,2", true, true, "a|{1,2"},
        {",", false, false, "<>"},
        {",a", false, false, "<>|a"},
        {"   ", false, true, "<invalid>"},
        {"", false, true, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            RangesText(c.text, ABC_SplitRangeByChar(c.text, WholeRange(c.text), u',', c.keepBraces, c.trim)),
            c.pieces)
            << c.text.toStdString();
}

// Blanks and tabs in a row count as one gap, so no empty tokens arise, not even from a text of
// blanks. A brace group touching other characters stays in their token.
TEST(AbcSplit, IntoTokens) {
    struct Case {
        QString text;
        bool keepBraces;
        std::string tokens;
    };
    const Case cases[] = {
        {"1 {C:2 3} 4", true, "1|{C:2 3}|4"}, {"1 {C:2 3} 4", false, "1|{C:2|3}|4"},
        {"  a\t b  ", false, "a|b"},          {"a {b c", true, "a|{b c"},
        {"\"x y\"", false, "\"x|y\""}, // quotes are not special
        {"a{b}c d", true, "a{b}c|d"},         {"   ", false, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RangesText(c.text, ABC_SplitRangeToTokens(c.text, WholeRange(c.text), c.keepBraces)),
                  c.tokens)
            << c.text.toStdString();
}

TEST(AbcSplit, KeyAndValues) {
    struct Case {
        QString text;
        bool requireValues, ok;
        std::string key, values;
        // Index of the last character used. In "Paper = 210, 297" that is the 7 at 15; without
        // values it is the "=" at 6, and on failure -1.
        int32_t lastPos;
    };
    const Case cases[] = {
        {"Paper = 210, 297", false, true, "Paper", "210|297", 15},
        {"Paper =", true, false, "<invalid>", "", -1},
        {"Paper =", false, true, "Paper", "", 6},
        {"Paper =   ", true, false, "<invalid>", "", -1}, // spaces are no value
        {"= 1", false, false, "<invalid>", "", -1},
        {"Paper 210", false, false, "<invalid>", "", -1},
        {"Title = {a, b}, c", false, true, "Title", "{a, b}|c", 16},
        {"K = a, ", false, true, "K", "a|<invalid>", 4}, // the last value that is there
        {"K = a = b", false, true, "K", "a = b", 8},
    };
    for (const Case &c : cases) {
        TKtRange key;
        TKtRangeArray values;
        // Starts at 0 so that the -1 of a failed row must come from the call.
        int32_t lastPos = 0;
        EXPECT_EQ(ABC_ParseKeyAndValueList(c.text, WholeRange(c.text), u',', u'=', true, c.requireValues, key,
                                           values, lastPos),
                  c.ok)
            << c.text.toStdString();
        EXPECT_EQ(RangeText(c.text, key), c.key) << c.text.toStdString();
        EXPECT_EQ(RangesText(c.text, values), c.values) << c.text.toStdString();
        EXPECT_EQ(lastPos, c.lastPos) << c.text.toStdString();
    }
}
