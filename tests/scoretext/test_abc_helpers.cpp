// Small text helpers of the score language.
#include "AbcTestText.h"

#include <gtest/gtest.h>

TEST(AbcHelpers, ZeroChordValues) {
    struct Case {
        QString text, result;
    };
    // The number after "C:" becomes 0 up to the comma or brace, and the case of the letter is
    // kept. A value that is no number stays, and so does 0.00, which is zero already. An unclosed
    // tag does not hide the one after it.
    const Case cases[] = {
        {"{C:1.5}", "{C:0}"},
        {"{C:0}", "{C:0}"},
        {"{C:x}", "{C:x}"},
        {"{C:0.00}", "{C:0.00}"},
        {"1{C:-2,x}2{c:3}", "1{C:0,x}2{c:0}"},
        {"{C:", "{C:"},
        {"{C:12{C:3}", "{C:0{C:0}"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ABC_ZeroChordValues(c.text), c.result) << c.text.toStdString();
}

TEST(AbcHelpers, RemoveScatterSpaces) {
    struct Case {
        const char *text, *result;
    };
    // Spaces go between Chinese characters, between digits and after a point, but stay between
    // Latin words and between a letter and a Chinese character. A no-break space goes even between
    // letters.
    const Case cases[] = {
        {"春 天 来 了", "春天来了"},
        {"Hello World", "Hello World"},
        {" a ", "a"},
        {"a\u00A0b", "ab"},
        {"Op. 1 No. 2", "Op.1 No.2"},
        {"1 2", "12"},
        {"A 春", "A 春"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ABC_RemoveScatterSpaces(QString::fromUtf8(c.text)), QString::fromUtf8(c.result)) << c.text;
}

TEST(AbcHelpers, LinesAndReplacements) {
    struct PadCase {
        int32_t value, digits;
        const char *text;
    };
    // Padding works for two to four digits here; asking for five leaves 5 as it is. Longer numbers
    // are not cut, and negative ones get no zeros.
    const PadCase pads[] = {{5, 2, "05"},  {5, 3, "005"}, {7, 4, "0007"}, {123, 2, "123"},
                            {-5, 3, "-5"}, {5, 5, "5"},   {5, 1, "5"}};
    for (const PadCase &c : pads)
        EXPECT_EQ(ABC_IntToStrZeroPad(c.value, c.digits), c.text) << c.value << "/" << c.digits;

    EXPECT_EQ(ABC_TrimLines("\r\n  \r a \r\nb\r"), "a\rb\r");
    EXPECT_EQ(ABC_TrimLines(" \r "), "");
    // The final line break does not add an empty last line. With false the lines are not trimmed,
    // and the blank one made by the second break is kept.
    EXPECT_EQ(ABC_TextToLines("a \r\nb\rc\n", true), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(ABC_TextToLines("a \r\n\r", false), (QStringList{"a ", ""}));
    QStringList lines{"a", " ", "", "b", "\t"};
    ABC_DeleteBlankLines(lines);
    EXPECT_EQ(lines, (QStringList{"a", "b"}));
    // One space for each break character, so CR LF gives two and positions in the text stay the
    // same.
    EXPECT_EQ(ABC_LineBreaksToSpaces("a\r\nb\rc"), "a  b c");
    // A lone LF is dropped, not turned into CR, so "b" and "c" end up on one line.
    EXPECT_EQ(ABC_RemoveLF("a\r\nb\nc"), "a\rbc");
    EXPECT_EQ(ABC_ReplaceAll("abab", "ab", "x"), "xx");
    // An empty search text matches nowhere and leaves the text unchanged.
    EXPECT_EQ(ABC_ReplaceAll("abab", "", "x"), "abab");
    EXPECT_EQ(ABC_ReplaceRange("abcd", {1, 2}, "XY Z"), "aXY Zd");
    // Positions 3 and 4 are asked for, but the text ends at 3; such a range changes nothing
    // instead of being cut to fit.
    EXPECT_EQ(ABC_ReplaceRange("abcd", {3, 2}, "X"), "abcd");
    EXPECT_EQ(ABC_ReplaceFirstChar("abc", u'X'), "Xbc");
    EXPECT_EQ(ABC_ReplaceFirstChar("", u'X'), "");
    // An index past the end answers false, and the character readers below give a null character,
    // so callers may look one step beyond the text.
    EXPECT_TRUE(ABC_IsCRLFAt("a\r\n", 1) && !ABC_IsCRLFAt("a\r", 1) && !ABC_IsCRAt("a", 5));
    EXPECT_EQ(ABC_CharAt("a", -1), QChar(0));
    EXPECT_EQ(ABC_UpperCharAt("a", 0), QChar(u'A'));
}

TEST(AbcHelpers, IndentMarks) {
    const QString ideo(QChar(0x3000));
    // The \n here is the two-character escape of the score language. It starts a new line, so the
    // slash after it counts as leading, while the one in "c/d" does not.
    EXPECT_EQ(ABC_LeadingSlashesToIdeoSpaces("//ab\\n/c/d"), ideo + ideo + "ab\\n" + ideo + "c/d");
    EXPECT_EQ(ABC_LeadingSlashesToIdeoSpaces("a/b"), "a/b");
    EXPECT_EQ(ABC_LeadingIdeoSpacesToSlashes(ideo + ideo + "a" + ideo), "//a" + ideo);
}

TEST(AbcHelpers, FixedCharacterArrays) {
    TVek4CharArray1 a1;
    ABC_StrToCharArray1(QString::fromUtf8("ab中"), a1);
    EXPECT_EQ(ABC_CharArray1ToStr(a1), QString::fromUtf8("ab中"));
    ABC_StrToCharArray1(QString(400, u'x'), a1);
    EXPECT_EQ(ABC_CharArray1ToStr(a1), QString(300, u'x'));
    // The text takes 300 units at most, and the element after them holds the closing zero.
    EXPECT_EQ(a1[300], 0);
    // A cut through a surrogate pair drops the whole character.
    ABC_StrToCharArray1(QString(299, u'x') + QString::fromUtf8("😀"), a1);
    EXPECT_EQ(ABC_CharArray1ToStr(a1), QString(299, u'x'));

    TVek4CharArray2 a2;
    ABC_StrToCharArray2(QString(1001, u'y'), a2);
    EXPECT_EQ(ABC_CharArray2ToStr(a2), QString(1000, u'y'));
    ABC_StrToCharArray2("", a2);
    EXPECT_EQ(ABC_CharArray2ToStr(a2), "");
}

TEST(AbcHelpers, DynArrays) {
    std::vector<int32_t> ints{4};
    // The index of the new element is returned: 1 after one existing entry, 0 for the first.
    EXPECT_EQ(DynArray_Add(ints, 7), 1);
    DynArray_AddArray(ints, {8, 9});
    EXPECT_EQ(ints, (std::vector<int32_t>{4, 7, 8, 9}));
    TKtRangeArray ranges;
    EXPECT_EQ(DynArray_Add(ranges, TKtRange::Create(1, 2)), 0);
    QStringList texts;
    DynArray_Add(texts, "a");
    EXPECT_EQ(texts, QStringList{"a"});
}
