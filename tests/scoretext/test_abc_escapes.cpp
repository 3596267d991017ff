// Escapes inside texts of the score language, both ways, and the writer for texts that come from users.
#include "AbcTestText.h"

#include <gtest/gtest.h>

TEST(AbcEscape, Decode) {
    struct Case {
        QString text, decoded;
    };
    // A hex escape takes exactly four digits and a decimal one exactly five; with fewer the text
    // stays as it is. Further digits are plain text, so \x004E2D is N followed by "2D". Decimal
    // codes wrap at 16 bits: 99999 - 65536 = 34463, which is 0x869F. An unknown letter keeps its
    // backslash, while an escaped comma loses it.
    const Case cases[] = {
        {"\\s", " "},
        {"\\x4E2D", QString(QChar(0x4E2D))},
        {"\\00065", "A"},
        {"\\q", "\\q"},
        {"\\x12", "\\x12"},
        {"a\\,b", "a,b"},
        {"\\N\\R\\T\\S", "\n\r\t "},
        {"\\X004a", "J"},
        {"x\\", "x\\"},
        {"\\0006", "\\0006"},
        {"\\x004E2D", "N2D"},
        {"\\99999", QString(QChar(0x869F))},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ABC_UnescapeText(c.text), c.decoded) << c.text.toStdString();

    char16_t code = 0;
    int32_t lastPos = 0;
    EXPECT_TRUE(ABC_ParseEscape("\\x4E2Dz", {0, 7}, code, lastPos));
    // lastPos is the index of the escape's last character, not the one after it: the six
    // characters of \x4E2D end at 5. A failure sets it to -1.
    EXPECT_EQ(lastPos, 5);
    EXPECT_FALSE(ABC_ParseEscape("\\x4E2Dz", {0, 5}, code, lastPos)); // the range cuts the digits
    EXPECT_EQ(lastPos, -1);
}

TEST(AbcEscape, EncodeOneCharacter) {
    struct Case {
        char16_t ch;
        bool spaceAsEscape, alwaysCode, decimalCode;
        QString text;
    };
    // Some characters above ASCII are kept, such as 0x4E2D, while 0x00E9 and 0xA000 are written as
    // codes. A backslash is not doubled, which is why texts from users need ABC_EscapeUserText
    // instead.
    const Case cases[] = {
        {u'a', false, false, false, "a"},         {u' ', true, false, false, "\\s"},
        {u' ', false, false, false, " "},         {0x00E9, false, false, false, "\\x00E9"},
        {0x00E9, false, false, true, "\\00233"},  {u'a', false, true, false, "\\x0061"},
        {u'\t', false, false, false, "\\t"},      {u'\n', false, false, false, "\\n"},
        {u'\r', false, false, false, "\\r"},      {0x4E2D, false, false, false, QString(QChar(0x4E2D))},
        {0xA000, false, false, false, "\\xA000"}, {0x007F, false, false, true, "\\00127"},
        {u'\\', false, false, false, "\\"},       {u',', false, false, false, ","},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ABC_EscapeChar(QChar(c.ch), c.spaceAsEscape, c.alwaysCode, c.decimalCode), c.text)
            << int(c.ch);
}

TEST(AbcEscape, EveryCodeUnitSurvivesEncoding) {
    // The three bits of flags stand for the three switches, so each code unit is tried under all
    // eight combinations, surrogate halves included. ASSERT ends the test at the first mismatch
    // instead of printing thousands.
    for (int flags = 0; flags < 8; ++flags)
        for (uint32_t u = 0; u <= 0xFFFF; ++u) {
            const QString one(QChar(static_cast<char16_t>(u)));
            const QString escaped = ABC_EscapeChar(one[0], flags & 1, flags & 2, flags & 4);
            ASSERT_EQ(ABC_UnescapeText(escaped), one) << u << " flags " << flags;
        }
}

TEST(AbcEscape, SpacesAndSearchesSeeThroughEscapes) {
    const QString text = "\\s \\tx";
    int32_t lastPos = 0;
    // Three spaces in five characters: \s at 0 and 1, a plain space at 2, \t at 3 and 4. The count
    // is of decoded spaces, while lastPos is an index into the raw text.
    EXPECT_EQ(ABC_CountLeadingSpaces(text, WholeRange(text), lastPos), 3);
    EXPECT_EQ(lastPos, 4);
    EXPECT_TRUE(ABC_IsSpaceCharOrEscapeAt(text, 3, lastPos));
    EXPECT_EQ(lastPos, 4);
    EXPECT_FALSE(ABC_IsSpaceCharOrEscapeAt(text, 5, lastPos));
    EXPECT_EQ(lastPos, -1);

    const QString words = "la\\sli lo";
    // The escape \s at 2 is found as a space before the plain one at 6. The match is two
    // characters long, hence lastPos 3.
    EXPECT_EQ(ABC_FindTextOrEscape(words, WholeRange(words), " ", lastPos), 2);
    EXPECT_EQ(lastPos, 3);
    EXPECT_EQ(ABC_FindTextOrEscape(words, WholeRange(words), "lo", lastPos), 7);
    EXPECT_EQ(lastPos, 8);
    EXPECT_EQ(ABC_FindTextOrEscape(words, {4, 3}, " ", lastPos), 6); // the range starts inside the escape
    int32_t which = 0;
    // The nearest match wins over the order of the list: the space at 2 comes before "lo" at 7,
    // and which is its index in the list.
    EXPECT_EQ(ABC_FindFirstOfTextsOrEscapes(words, WholeRange(words), {"lo", " "}, which), 2);
    EXPECT_EQ(which, 1);
}

TEST(AbcEscape, TextsWithoutBackslashesSurviveEveryForm) {
    // There is no backslash in the text itself; ABC_EscapeText would leave one as it is, and
    // unescaping could then read it as the start of an escape.
    const QString text = QString::fromUtf8("a b\tc\r\nd é 中 ,{x} \"q\" 😀");
    for (int flags = 0; flags < 8; ++flags)
        EXPECT_EQ(ABC_UnescapeText(ABC_EscapeText(text, flags & 1, flags & 2, flags & 4)), text) << flags;
}

namespace {

QString NormalizedBreaks(QString s) {
    // Must come before the single CR: otherwise one CR LF would turn into two line feeds. The
    // result is what the user-text writer is expected to keep, with each kind of line break
    // reduced to one \n.
    s.replace("\r\n", "\n");
    s.replace(u'\r', u'\n');
    s.replace(QChar(0x2028), u'\n');
    s.replace(QChar(0x2029), u'\n');
    return s;
}

} // namespace

TEST(AbcEscape, UserTextsCannotBreakTheDocument) {
    // Each text holds something the score language would read as its own: escapes, separators,
    // quotes, comment marks or line breaks. Stars alone matter as well, since a slash beside the
    // text could complete a comment mark.
    const QString texts[] = {
        "C:\\new\\s",
        "a,b",
        "say \"hi\"",
        "a/*b*/c",
        "*/",
        "/*",
        "**",
        "x/*",
        "*x*",
        "/",
        "//x",
        "",
        QString::fromUtf8("l1\r\nl2\rl3\nl4\u2028l5\u2029l6"),
        "{C:1} {cnn:#Am7}",
        "tab\there",
        QString::fromUtf8("é中😀"),
        "\\x0041",
        "a\\,b",
    };
    for (const QString &text : texts) {
        for (const bool spaceAsEscape : {false, true}) {
            const QString escaped = ABC_EscapeUserText(text, spaceAsEscape);
            const std::string what = text.toStdString() + " -> " + escaped.toStdString();
            EXPECT_EQ(ABC_UnescapeText(escaped), NormalizedBreaks(text)) << what;
            EXPECT_FALSE(escaped.contains("/*") || escaped.contains("*/")) << what;
            EXPECT_FALSE(escaped.contains(u',') || escaped.contains(u'"')) << what;
            EXPECT_FALSE(escaped.contains(u'\r') || escaped.contains(u'\n')) << what;
            // A star at either end could join a slash in the surrounding line and open or close a
            // comment there.
            EXPECT_FALSE(escaped.startsWith(u'*') || escaped.endsWith(u'*')) << what;
            if (spaceAsEscape) {
                EXPECT_FALSE(escaped.contains(u' ')) << what;
            }
        }
    }
    EXPECT_EQ(ABC_EscapeUserText("a,b"), "a\\x002Cb");
    EXPECT_EQ(ABC_EscapeUserText("C:\\new"), "C:\\x005Cnew");
    // CR LF yields a single \n, not two, and the paragraph separator becomes an ordinary break.
    EXPECT_EQ(ABC_EscapeUserText("x\r\ny\u2029z"), "x\\ny\\nz");
    EXPECT_EQ(ABC_EscapeUserText("{C:1} a/b"), "{C:1} a/b"); // braces and lone slashes stay
}

TEST(AbcEscape, EscapedUserTextStaysOneValueAndNoComment) {
    const QString user = "a, /* b \"c";
    // The comma inside the user's text must not split the value, so the list has exactly two
    // entries: the whole text and the 2.
    const QString line = "Memo = " + ABC_EscapeUserText(user, true) + ", 2";
    TKtRange key;
    TKtRangeArray values;
    int32_t lastPos = 0;
    ASSERT_TRUE(
        ABC_ParseKeyAndValueList(line, WholeRange(line), u',', u'=', true, true, key, values, lastPos));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(ABC_UnescapeRange(line, values[0]), user);
    EXPECT_TRUE(ABC_Scan_GetCommentRangeArray(line + "\r*/").empty());
}
