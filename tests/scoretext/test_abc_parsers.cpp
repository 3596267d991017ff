// Keyword matching, searches bounded by a range, character classes and the value parsers.
#include "AbcTestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstring>
#include <string>

TEST(AbcKeywords, LongestMatchWinsThenTableOrder) {
    struct Case {
        QString text;
        QStringList keywords;
        bool wholeWord, ignoreCase;
        int32_t index, lastPos;
    };
    // With wholeWord the 2 in ".Voice2" spoils the match; without it the longer ".Voice" beats
    // ".V" although it is listed later. "AB" and "ab" are equally long when case is ignored, so
    // the first in the table wins.
    const Case cases[] = {
        {".Voice", {".V", ".Voice"}, false, true, 1, 5},
        {".Voice2", {".V", ".Voice"}, true, true, -1, -1},
        {".Voice2", {".V", ".Voice"}, false, true, 1, 5},
        {".voice x", {".Voice"}, true, true, 0, 5},
        {".voice", {".Voice"}, false, false, -1, -1},
        {"ab", {"AB", "ab"}, false, true, 0, 1},
        {"a", {"ab"}, false, true, -1, -1},
    };
    for (const Case &c : cases) {
        // Both start at 0, which would look like a match of the first keyword; a failed search has
        // to write -1 into them.
        int32_t lastPos = 0, index = 0;
        EXPECT_EQ(ABC_RangeStartsWithOneOf(c.text, WholeRange(c.text), c.keywords, c.wholeWord, c.ignoreCase,
                                           lastPos, index),
                  c.index >= 0)
            << c.text.toStdString();
        EXPECT_EQ(index, c.index) << c.text.toStdString();
        EXPECT_EQ(lastPos, c.lastPos) << c.text.toStdString();
    }
}

TEST(AbcSearch, StaysInsideTheRange) {
    const QString text = "abcabc";
    EXPECT_EQ(ABC_FindTextInRange(text, {1, 4}, "abc"), -1); // would end past the range
    // A range is a start and a length: {1, 4} covers positions 1 to 4, that is "bcab".
    EXPECT_EQ(ABC_FindTextInRange(text, {1, 4}, "ca"), 2);
    EXPECT_EQ(ABC_FindTextInRange(text, {0, 9}, "a"), -1); // a range past the end is not valid

    int32_t which = 0;
    // The nearest position decides first: "ab" at 1 wins over "c" at 3, although "c" is listed
    // first. The last argument receives the index in the list, or -1.
    EXPECT_EQ(ABC_FindFirstOfTexts("xabc", WholeRange("xabc"), {"c", "ab"}, which), 1);
    EXPECT_EQ(which, 1);
    EXPECT_EQ(ABC_FindFirstOfTexts("xabc", WholeRange("xabc"), {"a", "ab"}, which), 1);
    EXPECT_EQ(which, 0); // equal positions: the earlier text wins
    EXPECT_EQ(ABC_FindFirstOfTexts("xabc", WholeRange("xabc"), {"q"}, which), -1);
    EXPECT_EQ(which, -1);
    EXPECT_EQ(ABC_FindFirstOfChars("a=b,c", WholeRange("a=b,c"), ",=", which), 1);
    EXPECT_EQ(which, 1);

    // The final true searches from the end: of the spaces at 2 and 5 the later is returned. The
    // next line finds the last character that is no space in the same way.
    EXPECT_EQ(ABC_FindSpace("ab cd e", WholeRange("ab cd e"), true), 5);
    EXPECT_EQ(ABC_FindNonSpace("  ab  ", WholeRange("  ab  "), true), 3);
    EXPECT_EQ(RangeText("  ab c ", ABC_TrimRange("  ab c ", WholeRange("  ab c "))), "ab c");
    // A range of nothing but spaces trims to the invalid range, not to an empty one at some
    // position.
    EXPECT_EQ(ABC_TrimRange("  \t ", WholeRange("  \t ")), TKtRange::Invalid());
    EXPECT_EQ(RangeText(" ab cd", ABC_GetFirstTokenRange(" ab cd", WholeRange(" ab cd"))), "ab");
    EXPECT_TRUE(ABC_RangeTextEqualsIgnoreCase("x TRUE", {2, 4}, "true"));
    // The whole range must equal the word; "TRU" is one character short.
    EXPECT_FALSE(ABC_RangeTextEqualsIgnoreCase("x TRUE", {2, 3}, "true"));
}

TEST(AbcSearch, MatchingCloseAndEnclosures) {
    struct Case {
        QString text, open, close;
        int32_t match;
    };
    const Case cases[] = {
        {"{a{b}c}d", "{", "}", 6},   {"{a{b}", "{", "}", -1},      {"x{a}", "{", "}", -1},
        {"\"a\"b\"", "\"", "\"", 2}, {"/* /* */", "/*", "*/", -1}, {"/* /* */ */", "/*", "*/", 9},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ABC_FindMatchingClose(c.text, WholeRange(c.text), c.open, c.close), c.match)
            << c.text.toStdString();

    TKtRange inner;
    int32_t lastPos = 0;
    EXPECT_TRUE(ABC_GetEnclosedRange("{ab}c", WholeRange("{ab}c"), "{", "}", inner, lastPos));
    EXPECT_EQ(RangeText("{ab}c", inner), "ab");
    EXPECT_EQ(lastPos, 3);
    EXPECT_TRUE(ABC_GetEnclosedRange("{}", WholeRange("{}"), "{", "}", inner, lastPos));
    // An empty content still counts as success; only the missing close below gives the invalid
    // range.
    EXPECT_TRUE(inner.IsEmpty());
    EXPECT_FALSE(ABC_GetEnclosedRange("{ab", WholeRange("{ab"), "{", "}", inner, lastPos));
    EXPECT_EQ(inner, TKtRange::Invalid());
    // On failure lastPos is the last position of the range, not -1 as with the value parsers.
    EXPECT_EQ(lastPos, 2);

    EXPECT_TRUE(ABC_IsEnclosedInBraces("{a{b}}"));
    // The text starts with an opening and ends with a closing brace, but they are no pair: the
    // first one closes at 2. Stripping both would leave "a}{b".
    EXPECT_FALSE(ABC_IsEnclosedInBraces("{a}{b}"));
    EXPECT_EQ(ABC_RemoveEnclosingBraces("{x}"), "x");
    EXPECT_EQ(ABC_RemoveEnclosingBraces("{a}{b}"), "{a}{b}");
    EXPECT_EQ(ABC_GetRangeTextWithoutBraces("= {a b}", {2, 5}), "a b");
    EXPECT_EQ(ABC_GetRangeTextWithoutBraces("{}", {0, 2}), "");
}

TEST(AbcSearch, PositionToRangeIndex) {
    // Lines with their breaks: "ab\r" and "cd\r".
    const TKtRangeArray lines = {{0, 3}, {3, 3}};
    struct Case {
        int32_t pos;
        bool pastEndIsNew;
        int32_t index, offset;
    };
    const Case cases[] = {
        {1, false, 0, 1},   {3, false, 1, 0}, {4, true, 1, 1},  {5, true, 2, 0},
        {9, true, 2, 0},    {5, false, 1, 2}, {9, false, 1, 6}, // at or past the last end
        {-1, false, -1, 0},
    };
    for (const Case &c : cases) {
        int32_t index = 0, offset = 0;
        EXPECT_TRUE(ABC_FindRangeIndexOfPos(lines, c.pos, c.pastEndIsNew, index, offset)) << c.pos;
        EXPECT_EQ(index, c.index) << c.pos;
        EXPECT_EQ(offset, c.offset) << c.pos;
    }
    // Lines without breaks: the position of a break belongs to the line before it.
    int32_t index = 0, offset = 0;
    EXPECT_TRUE(ABC_FindRangeIndexOfPos({{0, 2}, {3, 2}}, 2, false, index, offset));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(offset, 2);
    // Only an empty list answers false here, again with the index at -1.
    EXPECT_FALSE(ABC_FindRangeIndexOfPos({}, 0, false, index, offset));
    EXPECT_EQ(index, -1);

    int32_t first = 0, last = 0;
    // Positions 1 to 4 touch both lines, so the result runs from 0 to 1. The range {4, 9} ends
    // beyond the last line and is refused as a whole, with both indexes at -1.
    EXPECT_TRUE(ABC_GetLineIndexRangeOfRange(lines, {1, 4}, first, last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
    EXPECT_FALSE(ABC_GetLineIndexRangeOfRange(lines, {4, 9}, first, last));
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
}

TEST(AbcChars, Classes) {
    // Control characters count as spaces, zero included. The ideographic space 0x3000 does not; it
    // belongs to the CJK class tested below.
    EXPECT_TRUE(ABC_IsSpaceChar(QChar(0x20)) && ABC_IsSpaceChar(QChar(0)) && ABC_IsSpaceChar(QChar(0x85)) &&
                ABC_IsSpaceChar(QChar(0xA0)));
    EXPECT_FALSE(ABC_IsSpaceChar(QChar(0x21)) || ABC_IsSpaceChar(QChar(0x3000)));
    // Word characters take in the codes 128 to 1279, both ends included, but not digits or the
    // hyphen.
    EXPECT_TRUE(ABC_IsWordChar(u'\'') && ABC_IsWordChar(u'_') && ABC_IsWordChar(QChar(128)) &&
                ABC_IsWordChar(QChar(1279)));
    EXPECT_FALSE(ABC_IsWordChar(QChar(1280)) || ABC_IsWordChar(u'-') || ABC_IsWordChar(u'1'));
    EXPECT_TRUE(ABC_IsCJKChar(QChar(0x3000)));
    EXPECT_FALSE(ABC_IsCJKChar(QChar(0x2FFF)));
    EXPECT_TRUE(ABC_IsOpeningPunctuation(QChar(0x300A)) && ABC_IsClosingPunctuation(QChar(0x300B)));
    // The long dash is in the closing class, yet it does not count as punctuation of a sentence.
    EXPECT_TRUE(ABC_IsClosingPunctuation(QChar(0x2014)) && !ABC_IsSentencePunctuation(QChar(0x2014)));

    EXPECT_TRUE(ABC_TextIsBlank("") && ABC_TextIsBlank(" \t\r"));
    EXPECT_FALSE(ABC_TextIsBlank(QString(QChar(0xA0)))); // a space character, but not blank
    // An empty range is blank.
    EXPECT_TRUE(ABC_RangeIsBlank("abc", {1, 0}));
    // The range lies past the end of the text and still counts as spaces only, so a true answer
    // does not prove that a space is there.
    EXPECT_TRUE(ABC_RangeIsSpaceOnly("abc", {5, 1}));
    EXPECT_TRUE(ABC_RangeIsLetterOrDigit(QString::fromUtf8("ab1中"), {0, 4}));
    EXPECT_FALSE(ABC_RangeIsLetterOrDigit("a-b", {0, 3}));
    EXPECT_TRUE(ABC_TextIsCJKOrSpace(QString::fromUtf8("春 天")) && ABC_TextIsCJKOrSpace(""));

    struct Case {
        const char *text;
        bool ellipsis;
    };
    // One or more ellipsis characters, or at least three points; a mix of the two is refused, and
    // so is anything after them.
    const Case cases[] = {{"…", true},   {"……", true},    {"...", true}, {"....", true},
                          {"..", false}, {"...a", false}, {"", false},   {"….", false}};
    for (const Case &c : cases)
        EXPECT_EQ(ABC_IsEllipsis(QString::fromUtf8(c.text)), c.ellipsis) << c.text;
}

TEST(AbcParse, IntegersAndFloats) {
    struct IntCase {
        QString text;
        bool ok;
        int32_t value, lastPos;
    };
    // Reading stops at the first character that is no digit and succeeds with what came before.
    // Values beyond 32 bits are held at the limit and still succeed, with all 11 digits consumed,
    // hence lastPos 10. A minus sign without digits is a failure.
    const IntCase ints[] = {
        {"12ab", true, 12, 1},
        {"-", false, 0, -1},
        {"-7", true, -7, 1},
        {"x1", false, 0, -1},
        {"", false, 0, -1},
        {"99999999999", true, INT32_MAX, 10},
        {"-2147483648", true, INT32_MIN, 10},
    };
    for (const IntCase &c : ints) {
        // Starts at 5, a value no case expects, so a failed parse must be seen to write 0 and -1.
        int32_t value = 5, lastPos = 5;
        EXPECT_EQ(ABC_ParseInteger(c.text, WholeRange(c.text), value, lastPos), c.ok) << c.text.toStdString();
        EXPECT_EQ(value, c.value) << c.text.toStdString();
        EXPECT_EQ(lastPos, c.lastPos) << c.text.toStdString();
    }

    struct FloatCase {
        QString text;
        int32_t length; // of the range from 0; -1 for the whole text
        bool wholeRange, ok;
        float value;
        int32_t lastPos;
    };
    // A digit is needed before the point but not after it: "1." is 1 with the point consumed, ".5"
    // fails. When the whole range is required, "2.50x" answers false yet still reports 2.5 and
    // position 3. The range of length 3 cuts "12.75" to "12.".
    const FloatCase floats[] = {
        {"12", -1, false, true, 12, 1},        {"1.5", -1, false, true, 1.5f, 2},
        {"-0.25", -1, false, true, -0.25f, 4}, {"1.", -1, false, true, 1, 1},
        {"1.-5", -1, false, false, 0, -1},     {".5", -1, false, false, 0, -1},
        {"2.50x", -1, false, true, 2.5f, 3},   {"2.50x", -1, true, false, 2.5f, 3},
        {"1.", -1, true, true, 1, 1},          {"12.75", 3, false, true, 12, 2},
        {"0.001", -1, true, true, 0.001f, 4},
    };
    for (const FloatCase &c : floats) {
        float value = 9;
        int32_t lastPos = 9;
        const TKtRange range = c.length < 0 ? WholeRange(c.text) : TKtRange::Create(0, c.length);
        EXPECT_EQ(ABC_ParseFloat(c.text, range, value, c.wholeRange, lastPos), c.ok) << c.text.toStdString();
        // The value is compared on success and also on a failure that got as far as reading a
        // number, which lastPos shows.
        if (c.ok || c.lastPos >= 0) {
            EXPECT_FLOAT_EQ(value, c.value) << c.text.toStdString();
            EXPECT_EQ(lastPos, c.lastPos) << c.text.toStdString();
        }
    }
}

// Short numbers are converted by a quicker way than long ones; both round as the general conversion
// of the decimal text does, to the last bit, on both sides of the length where the way changes.
TEST(AbcParse, FloatsRoundAsTheGeneralConversion) {
    // Signed zeros, values with no exact binary form, and 16777217, which is 2^24 + 1 and lies
    // halfway between two floats. The long digit strings go through the slower conversion.
    const char *const texts[] = {"0.1",     "-0.1",     "0.3",    "2.675",   "1.005",   "-0",
                                 "-0.0",    "0.000",    "3.40282", "16777217", "0.1000000000000", "123456789012.345",
                                 "9.999999999999999", "0.30000000000000004", "340282346638528859811704183484516925440",
                                 "1e5"};
    for (const char *t : texts) {
        const QString text = QString::fromLatin1(t);
        float value = 9;
        int32_t lastPos = -1;
        ASSERT_TRUE(ABC_ParseFloat(text, WholeRange(text), value, false, lastPos)) << t;
        // Only the part the reader consumed is converted for comparison, so text it leaves unread
        // does not enter the expected value.
        const std::string read = text.left(lastPos + 1).toStdString();
        double expected = 0;
        std::from_chars(read.data(), read.data() + read.size(), expected);
        // The expected value is rounded to double first and to float second, and the reader has to
        // agree with both steps. The clamp keeps the cast within the range of float.
        const float e = static_cast<float>(std::clamp(expected, -double(FLT_MAX), double(FLT_MAX)));
        // Compares bits because == would treat -0 and 0 as equal.
        EXPECT_EQ(std::memcmp(&value, &e, sizeof(float)), 0) << t << ": " << value << " vs " << e;
    }
}

TEST(AbcParse, BooleansColoursStylesDirections) {
    struct BoolCase {
        QString text;
        bool ignoreCase, ok, value;
        int32_t lastPos;
    };
    // No word end is required: "truex" is read as true and stops at 3. The ignoreCase switch
    // decides whether "FALSE" is accepted, and a failed parse gives false.
    const BoolCase bools[] = {{"true", false, true, true, 3},     {"FALSE", true, true, false, 4},
                              {"FALSE", false, false, false, -1}, {"1", false, true, true, 0},
                              {"0", false, true, false, 0},       {"yes", true, false, false, -1},
                              {"truex", false, true, true, 3}};
    for (const BoolCase &c : bools) {
        bool value = !c.value;
        int32_t lastPos = 7;
        EXPECT_EQ(ABC_ParseBoolean(c.text, WholeRange(c.text), value, c.ignoreCase, lastPos), c.ok)
            << c.text.toStdString();
        EXPECT_EQ(value, c.value) << c.text.toStdString();
        EXPECT_EQ(lastPos, c.lastPos) << c.text.toStdString();
    }

    struct ColorCase {
        QString text;
        bool ok;
        uint32_t color;
    };
    // After the $ exactly eight hex digits are needed; seven, nine or a wrong letter fail. Without
    // it the number is decimal, and a minus sign is refused. Failures give 0xFF000000, which
    // equals -16777216 as a signed 32-bit number, so for the last case only the return value and
    // lastPos show the refusal.
    const ColorCase colors[] = {{"$FF0000FF", true, 0xFF0000FFu},   {"$80ff00aa", true, 0x80FF00AAu},
                                {"$FF0000F", false, 0xFF000000u},   {"$FF0000FG", false, 0xFF000000u},
                                {"$FF0000FF0", false, 0xFF000000u}, {"016711680", true, 16711680u},
                                {"-16777216", false, 0xFF000000u}};
    for (const ColorCase &c : colors) {
        uint32_t color = 1;
        int32_t lastPos = 0;
        EXPECT_EQ(ABC_ParseColor(c.text, WholeRange(c.text), color, lastPos), c.ok) << c.text.toStdString();
        EXPECT_EQ(color, c.color) << c.text.toStdString();
        // Each accepted text in the table is nine characters long, so its last index is 8.
        EXPECT_EQ(lastPos, c.ok ? 8 : -1) << c.text.toStdString();
    }

    struct SetCase {
        QString text;
        bool ok;
        int32_t bits, lastPos;
    };
    // Letters may come in either case and in any order, and a repeated one counts once: [bi] is 1
    // + 2 = 3 and [BB] is 1. One unknown letter or a missing bracket discards the whole list and
    // gives 0. Text after the closing bracket is left unread.
    const SetCase styles[] = {{"[bi]", true, 3, 3},    {"[BX]", false, 0, -1}, {"[]", true, 0, 1},
                              {"[SUIB]", true, 15, 5}, {"[BB] x", true, 1, 3}, {"[B", false, 0, -1},
                              {"B]", false, 0, -1}};
    for (const SetCase &c : styles) {
        int32_t style = 7, lastPos = 7;
        EXPECT_EQ(ABC_ParseBracketedList(c.text, WholeRange(c.text), style, lastPos), c.ok)
            << c.text.toStdString();
        EXPECT_EQ(style, c.bits) << c.text.toStdString();
        EXPECT_EQ(lastPos, c.lastPos) << c.text.toStdString();
    }
    // Each side sets the bit numbered by its enumerator. B is a font style letter but no side, so
    // [UB] fails and the U before it is not kept.
    const SetCase directions[] = {{"[UR]", true, (1 << atotUp) | (1 << atotRight), 3},
                                  {"[dl]", true, (1 << atotDown) | (1 << atotLeft), 3},
                                  {"[UB]", false, 0, -1}};
    for (const SetCase &c : directions) {
        TVek4AttachmentsOcupyTypes sides = 7;
        int32_t lastPos = 7;
        EXPECT_EQ(ABC_ParseDirections(c.text, WholeRange(c.text), sides, lastPos), c.ok)
            << c.text.toStdString();
        EXPECT_EQ(sides, c.bits) << c.text.toStdString();
        EXPECT_EQ(lastPos, c.lastPos) << c.text.toStdString();
    }
}

TEST(AbcParse, FontRoles) {
    struct Case {
        QString text;
        bool ok;
        TVek4FontUsage usage;
    };
    // Names match as whole words without regard to case: "Titles" is not Title, and "subtitle2" is
    // not taken for SubTitle. The text after the name does not matter, and a failure gives
    // fuDefault.
    const Case cases[] = {{"Title = x", true, fuTitle},   {"subtitle2", true, fuSubTitle2},
                          {"SubTitle", true, fuSubTitle}, {"Titles", false, fuDefault},
                          {"FangZi", true, fuFangZiText}, {"WaterMark", true, fuWaterMark}};
    for (const Case &c : cases) {
        // No case expects fuCore, so a result that was not written would be noticed.
        TVek4FontUsage usage = fuCore;
        EXPECT_EQ(ABC_ParseFontUsage(c.text, WholeRange(c.text), usage), c.ok) << c.text.toStdString();
        EXPECT_EQ(usage, c.usage) << c.text.toStdString();
    }
    // A role added to the enumeration needs a name in this list as well, or the sizes differ.
    EXPECT_EQ(ABC_FontUsageNames().size(), FontUsage_Count);
}
