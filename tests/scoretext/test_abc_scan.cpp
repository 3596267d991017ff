// Lines, comments and the content pieces outside comments from which every line is classified.
#include "AbcTestText.h"

#include <gtest/gtest.h>

TEST(AbcScan, LineRanges) {
    struct Case {
        QString text;
        std::vector<TKtRange> withBreaks, withoutBreaks;
    };
    const Case cases[] = {
        {"", {}, {}},
        {"a\rb", {{0, 2}, {2, 1}}, {{0, 1}, {2, 1}}},
        {"a\r\nb", {{0, 3}, {3, 1}}, {{0, 1}, {3, 1}}},
        {"a\r", {{0, 2}}, {{0, 1}}},
        {"\r", {{0, 1}}, {{0, 0}}},
        {"a\n\nb", {{0, 2}, {2, 1}, {3, 1}}, {{0, 1}, {2, 0}, {3, 1}}},
        {"a\n\r", {{0, 2}, {2, 1}}, {{0, 1}, {2, 0}}}, // LF then CR are two breaks
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ABC_Scan_GetLineRangeArray(c.text, true), c.withBreaks) << c.text.toStdString();
        EXPECT_EQ(ABC_Scan_GetLineRangeArray(c.text, false), c.withoutBreaks) << c.text.toStdString();
    }
}

TEST(AbcScan, CommentsAndContentPieces) {
    struct Case {
        QString text;
        std::string comments; // comment texts joined by "|"
        std::string pieces;   // per line (";") the pieces outside comments ("|")
    };
    const Case cases[] = {
        {"", "", ""},
        {"x /* y */ z", "/* y */", "x|z"},
        {"/* a /* b */ c */ d", "/* a /* b */ c */", "d"},
        {"/* open", "", "/* open"},
        {"/**/x", "/**/", "x"},
        {"/*/ x", "", "/*/ x"},
        {"a */ b", "", "a */ b"},
        {"/* a */ x /* b */ /* c */ y", "/* a */|/* b */|/* c */", "x|y"},
        // An unclosed opening ends the search: a later pair is ordinary text too.
        {"/* open\r/* c */ x", "", "/* open;/* c */ x"},
        // A comment over several lines leaves the middle line one invalid piece.
        {"a\rb /* 1\r2\r3 */ c\rd", "/* 1\r2\r3 */", "a;b;<invalid>;c;d"},
        {"  \rx", "", "<invalid>;x"},
        // Line comments: "//" as the first non-blank text of a line, to the end of the line.
        {"// head\r.Voice", "// head", "<invalid>;.Voice"},
        {"  // y\r\n3", "// y", "<invalid>;3"},
        {"//\r//x", "//|//x", "<invalid>;<invalid>"},
        // Inside a line, "//" is content (relative locations, lyric skips, addresses).
        {"1 2 |// 3 http://a", "", "1 2 |// 3 http://a"},
        {"/ / x", "", "/ / x"},
        // A "//" inside a block comment starts nothing.
        {"/* a\r// b */ c", "/* a\r// b */", "<invalid>;c"},
        // A block comment that opens inside a line comment takes the line comment along to its close.
        {"// a /* b\rc */ d", "// a /* b\rc */|/* b\rc */", "<invalid>;d"},
    };
    for (const Case &c : cases) {
        const TKtRangeArray lines = ABC_Scan_GetLineRangeArray(c.text, true);
        const TKtRangeArray comments = ABC_Scan_GetCommentRangeArray(c.text);
        EXPECT_EQ(RangesText(c.text, comments), c.comments) << c.text.toStdString();
        EXPECT_EQ(PiecesText(c.text, ABC_Scan_GetLineContentRanges(lines, comments, c.text)), c.pieces)
            << c.text.toStdString();
    }
}

TEST(AbcScan, CommentsFoundWithTheLinesKnownAreTheSame) {
    // Every kind of break, blank and empty lines, and a text that ends with a break or inside a comment.
    const QString texts[] = {
        "",
        "// a",
        "x\n\r// a\r\n  // b\n",
        "\r\n\r\n//\r\n",
        "\n\n\t// a /* b\n\rc */ d\r// e",
        "1 2 |// 3\r/* a\r\n// b */ // c\r  //d",
        "/* open\n// a\n",
        "a\r\n\n\r\r// z",
    };
    for (const QString &text : texts) {
        const TKtRangeArray lines = ABC_Scan_GetLineRangeArray(text, true);
        EXPECT_EQ(RangesText(text, ABC_Scan_GetCommentRangeArray(text, lines)),
                  RangesText(text, ABC_Scan_GetCommentRangeArray(text)))
            << text.toStdString();
    }
}

TEST(AbcScan, BlockAndLineCommentListsApart) {
    const QString text = "// a /* b\rc */ d\r  // e";
    EXPECT_EQ(RangesText(text, ABC_Scan_GetBlockCommentRangeArray(text)), "/* b\rc */");
    EXPECT_EQ(RangesText(text, ABC_Scan_GetLineCommentRangeArray(text)), "// a /* b|// e");
}

TEST(AbcScan, ContentPiecesOfLinesWithoutBreaks) {
    const QString text = "a /* b\r\nc */ d";
    const TKtRangeArray lines = ABC_Scan_GetLineRangeArray(text, false);
    EXPECT_EQ(
        PiecesText(text, ABC_Scan_GetLineContentRanges(lines, ABC_Scan_GetCommentRangeArray(text), text)),
        "a;d");
}
