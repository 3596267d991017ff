// The ".Page" section: memo and title-block lines, their page positions and their writers.
#include "ScoreTextFixtures.h"

#include <gtest/gtest.h>

namespace {

// The item of a single page line; False when the line is not a page item.
bool ReadPageLine(const QString &Line, TrecVek4SectiontItemWithParseInfo_Page &Item) {
    const TVek4ABCBuffer b(QStringLiteral(".Page\r") + Line);
    // The line type and the buffer are both checked, so Buffer[0] exists when it is read. On
    // False, Item is left as the caller passed it.
    if (b.LineTypeArray[1] != altSectionPage_Item || b.Section_Page.Buffer.size() != 1) return false;
    Item = b.Section_Page.Buffer[0];
    return true;
}

// Holds the position and the first four values: width, font, alignment and frame. It ends after a
// comma, so whatever a test appends starts at the optional colour or at the text.
const char *const kMemo = "Memo@1,20,30 = 50, Memo1, AlignLeft, False, ";

} // namespace

TEST(AbcSectionPage, FixtureLines) {
    const TVek4ABCBuffer b(FixtureText("page_items.vekabc"));
    // The first five lines of the fixture are skipped. Five of the remaining types are 26, as many
    // as the items expected below; the two lines of type 15 give no item.
    const std::vector<int> types(b.LineTypeArray.begin() + 5, b.LineTypeArray.end());
    EXPECT_EQ(types, std::vector<int>({26, 26, 26, 15, 15, 26, 26}));
    const auto &items = b.Section_Page.Buffer;
    ASSERT_EQ(items.size(), 5u);
    const TrecVek4SymbolMemoPrivateOptions &m1 = items[0].Value.Memo.PrivateOptions;
    EXPECT_EQ(m1.Color, PageSymbol_DefaultForeColor());
    EXPECT_TRUE(m1.bAutoColor);
    EXPECT_EQ(m1.GetABCText(), "Hello");
    const TrecVek4SymbolMemoPrivateOptions &m2 = items[1].Value.Memo.PrivateOptions;
    EXPECT_EQ(m2.Color, 0xFF0000FFu);
    EXPECT_TRUE(m2.bAutoColor);
    EXPECT_EQ(m2.GetABCText(), "Hello, world");
    EXPECT_EQ(m2.LayoutWidth, 50);
    EXPECT_EQ(items[0].Value.Header.Location, TrecVek4PagePos::Create(0, QPointF(20, 30)));
    EXPECT_FALSE(items[2].Value.Memo.PrivateOptions.bAutoColor);
    EXPECT_EQ(items[2].Value.Memo.PrivateOptions.GetABCText(), "Hello");
    // An index below zero is kept as read; such a memo is still an item of the section.
    EXPECT_EQ(items[3].Value.Header.Location.PageIndex, -1);
    const TrecVek4SymbolTitleBlock &t = items[4].Value.TitleBlock;
    EXPECT_TRUE(items[4].Value.IsTitleBlock());
    EXPECT_EQ(items[4].Value.Header.Location, TrecVek4PagePos::Create(1, QPointF(0, 10)));
    EXPECT_EQ(t.LayoutWidth, 170);
    EXPECT_EQ(t.TitleBuffer.GetText(tbitTitle), "Lullaby");
    EXPECT_TRUE(t.bAutoColor);
}

TEST(AbcSectionPage, MemoValues) {
    struct Case {
        const char *values;
        bool item;
        const char *text;
        bool autoColor;
    };
    // The colour and the flag after it are optional. In "$FF0000FF, True" nothing follows True, so
    // it is the text and the flag stays true. In "$FF0000FF, Hello, world" the word Hello is no
    // flag, so the text starts there and the flag is false. A blank text is no item, but the
    // escape \s is.
    const Case cases[] = {
        {"$FF0000FF, True", true, "True", true},
        {"$FF0000FF, Hello, world", true, "Hello, world", false},
        {"$ff0000ff, 1, x", true, "x", true},
        {"   ", false, "", false},
        {"\\s", true, "\\s", true},
        {", after a comma", true, ", after a comma", true},
        {"x /* comment */", true, "x", true},
    };
    for (const Case &c : cases) {
        TrecVek4SectiontItemWithParseInfo_Page item;
        EXPECT_EQ(ReadPageLine(QString::fromUtf8(kMemo) + QString::fromUtf8(c.values), item), c.item)
            << c.values;
        if (!c.item) continue;
        EXPECT_EQ(Str(item.Value.Memo.PrivateOptions.GetABCText()), c.text) << c.values;
        EXPECT_EQ(item.Value.Memo.PrivateOptions.bAutoColor, c.autoColor) << c.values;
    }
}

TEST(AbcSectionPage, HeadersAndPositions) {
    struct Case {
        const char *line;
        bool item;
        int32_t page;
    };
    // The index is the page number less one, so 2 gives 1 and 2147483647 gives INT32_MAX - 1.
    // Nothing can be taken from INT32_MIN, so it stays, and -99999999999 ends there too. Item
    // name, font and alignment ignore case, but an unknown word in the place of font, alignment or
    // frame refuses the line.
    const Case cases[] = {
        {"memo@2,20,30 = 50, Memo1, AlignLeft, False, Hi", true, 1},
        {"MEMO@1,20.5,30.25 = 50, memo2, aligncenter, 1, Hi", true, 0},
        {"Memo@1,20 = 50, Memo1, AlignLeft, False, Hi", false, 0},
        {"Memo@1,20,x = 50, Memo1, AlignLeft, False, Hi", false, 0},
        {"Memo 1,20,30 = 50, Memo1, AlignLeft, False, Hi", false, 0},
        {"Note@1,20,30 = 50, Memo1, AlignLeft, False, Hi", false, 0},
        {"Memo@1,20,30 = 50, Memo9, AlignLeft, False, Hi", false, 0},
        {"Memo@1,20,30 = 50, Memo1, Left, False, Hi", false, 0},
        {"Memo@1,20,30 = 50, Memo1, AlignLeft, maybe, Hi", false, 0},
        {"Memo@1,20,30 = 50, Memo1, AlignLeft, False", false, 0},
        // Page numbers at the ends of the integers: no page, never an overflow.
        {"Memo@-2147483648,1,1 = 5, Memo1, AlignLeft, False, x", true, INT32_MIN},
        {"Memo@-99999999999,1,1 = 5, Memo1, AlignLeft, False, x", true, INT32_MIN},
        {"Memo@2147483647,1,1 = 5, Memo1, AlignLeft, False, x", true, INT32_MAX - 1},
    };
    for (const Case &c : cases) {
        TrecVek4SectiontItemWithParseInfo_Page item;
        EXPECT_EQ(ReadPageLine(QString::fromUtf8(c.line), item), c.item) << c.line;
        if (c.item) {
            EXPECT_EQ(item.Value.Header.Location.PageIndex, c.page) << c.line;
        }
    }
    TrecVek4SectiontItemWithParseInfo_Page item;
    ASSERT_TRUE(ReadPageLine(QStringLiteral("MEMO@1,20.5,30.25 = 50, memo2, aligncenter, 1, Hi"), item));
    EXPECT_EQ(item.Value.Memo.PrivateOptions.FontUsage, fuMemo2);
    EXPECT_EQ(item.Value.Memo.PrivateOptions.Align, matCenter);
    EXPECT_TRUE(item.Value.Memo.PrivateOptions.bWithFrame);
    // Both fractions are exact in binary, so the positions can be compared directly.
    EXPECT_EQ(item.Value.Header.Location.PosAtPage, QPointF(20.5, 30.25));
}

TEST(AbcSectionPage, TitleBlockValueCounts) {
    // Fourteen values: the width, seven texts and six of the seven line positions. The loop adds
    // the seventh position, which makes fifteen, and the tail adds the colour and the flag.
    const QString head = QStringLiteral("TitleBlock@1,0,0 = 170.0, {}, {T}, {}, {}, {}, {}, {}, "
                                        "0.0, 0.0, 16.0, 20.0, 16.0, 16.0");
    struct Case {
        const char *tail;
        bool item;
        bool autoColor;
    };
    // The colour is required as the sixteenth value, and "red" is not one. The flag is optional,
    // but here a missing or unreadable flag means false, whereas a memo with a colour and no flag
    // keeps true.
    const Case cases[] = {
        {"", false, false},
        {", $FF000000", true, false},
        {", $FF000000, true", true, true},
        {", $FF000000, 1", true, true},
        {", $FF000000, yes", true, false},
        {", red", false, false},
    };
    for (const Case &c : cases) {
        TrecVek4SectiontItemWithParseInfo_Page item;
        const QString line = head + QStringLiteral(", 20.0") + QString::fromUtf8(c.tail);
        EXPECT_EQ(ReadPageLine(line, item), c.item) << c.tail;
        if (c.item) {
            EXPECT_EQ(item.Value.TitleBlock.bAutoColor, c.autoColor) << c.tail;
        }
    }
    TrecVek4SectiontItemWithParseInfo_Page item;
    // The colour now stands where the seventh line position belongs, so the count falls one short.
    EXPECT_FALSE(ReadPageLine(head + QStringLiteral(", $FF000000"), item)) << "fifteen values";
}

TEST(AbcSectionPage, LongTextsAreCut) {
    TrecVek4SectiontItemWithParseInfo_Page item;
    ASSERT_TRUE(ReadPageLine(QString::fromUtf8(kMemo) + QString(1200, u'm'), item));
    // The line is still accepted; just the text is shortened, from 1200 characters to 1000.
    EXPECT_EQ(item.Value.Memo.PrivateOptions.GetABCText().size(), 1000);
    // The title has a lower limit of its own: 300 of the 400 characters are kept.
    ASSERT_TRUE(ReadPageLine(QStringLiteral("TitleBlock@1,0,0 = 170.0, {}, {") + QString(400, u't') +
                                 QStringLiteral("}, {}, {}, {}, {}, {}, 0, 0, 16, 20, 16, 16, 20, $FF000000"),
                             item));
    EXPECT_EQ(item.Value.TitleBlock.TitleBuffer.GetText(tbitTitle).size(), 300);
}

TEST(AbcSectionPage, WritersReadBack) {
    // The lines are already in the writers' own form: two decimals for positions, one for widths,
    // and colour and flag spelled out. A shorter spelling such as "@1,20,30" also reads, but would
    // be written back longer and fail the comparison. The \n is an escape of two characters, not a
    // line break.
    const QString memoLine = QStringLiteral(
        "Memo@1,20.00,35.50 = 60.0, Memo1, AlignLeft, False, $FF000000, True, First line\\nSecond line");
    const QString blockLine =
        QStringLiteral("TitleBlock@2,0.00,10.00 = 170.0, {}, {Lullaby}, {}, {}, {}, {}, {}, "
                       "0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0, $FF000000, True");
    for (const QString &line : {memoLine, blockLine}) {
        TrecVek4SectiontItemWithParseInfo_Page item;
        ASSERT_TRUE(ReadPageLine(line, item)) << Str(line);
        EXPECT_EQ(Str(item.Value.ToABCText()), Str(line));
    }
}

TEST(AbcSectionPage, EmptyMemoStaysReadable) {
    TrecVek4SectionItem_Page memo;
    memo.SetToDefaultForMemo();
    // An empty text is written as \s, because MemoValues shows that a memo line with nothing but
    // blanks is no item and would be lost on reading.
    EXPECT_EQ(Str(memo.ToABCText()), "Memo@1,0.00,0.00 = 0.0, Memo1, AlignLeft, False, $FF000000, True, \\s");
    // A real line break would end the memo's line in the section, so breaks are turned into the \n
    // escape. The pair \r\n counts as one break and gives one escape.
    memo.Memo.PrivateOptions.SetABCText(QStringLiteral("two\r\nlines\n"));
    TrecVek4SectiontItemWithParseInfo_Page item;
    ASSERT_TRUE(ReadPageLine(memo.ToABCText(), item));
    EXPECT_EQ(item.Value.Memo.PrivateOptions.GetABCText(), "two\\nlines\\n");
    // An empty text set by hand must read back just as the default one does.
    memo.Memo.PrivateOptions.SetABCText(QString());
    ASSERT_TRUE(ReadPageLine(memo.ToABCText(), item));
}

TEST(AbcSectionPage, Tokens) {
    TrecVek4SectiontItemWithParseInfo_Page item;
    ASSERT_TRUE(ReadPageLine(
        QStringLiteral("Memo@1,20,30 = 50, Memo1, AlignLeft, False, $FF0000FF, True, Hi"), item));
    std::vector<int> types;
    for (const TrecVek4ABCTokenInfoItem &t : item.ParseInfo.TokenItems)
        types.push_back(t.aType);
    // Name, position and item header come first, then the seven values in text order: 50 as a
    // number, Memo1 as a font, four general values from AlignLeft to the flag True, and "Hi" as
    // the string.
    EXPECT_EQ(types, std::vector<int>({ttSectionItemName, ttPageLocation, ttSectionPageItemHeader, ttNumber,
                                       ttFontUsage, ttGeneral, ttGeneral, ttGeneral, ttGeneral, ttString}));
    EXPECT_EQ(item.ParseInfo.aType, pitSectionItem_Page);
    // The range counts from the start of the whole text: ".Page" with its line break takes 6
    // characters and "Memo" 4, so the position starts at 10 and is 8 long.
    EXPECT_EQ(item.ParseInfo.TokenItems[1].ABCTextRange, TKtRange::Create(10, 8)) << "@1,20,30";
}
