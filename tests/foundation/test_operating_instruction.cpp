// The operating instructions: the help text's categories and items, their numbered captions, the search,
// and the tips the start-work window picks from, on a small help text (tests/fixtures/foundation).

#include "Vek4.Basic.FileNames.h"
#include "Vek4.Basic.OperatingInstruction.h"

#include <gtest/gtest.h>

namespace {

// A fatal check cannot be used in a function that returns a value, so a missing fixture is
// reported here and the empty list then fails the calling test too.
QStringList HelpFixture() {
    QStringList lines;
    EXPECT_TRUE(TextFile_ReadLines(QStringLiteral(VEKARN_FIXTURES "/foundation/help_text.txt"), lines));
    return lines;
}

} // namespace

TEST(OperatingInstruction, CategoriesAndItemsOfTheHelpText) {
    const TCategoryItems model = OperatingInstruction_Parse(HelpFixture());
    ASSERT_EQ(model.GetItemsCount(), 2);
    // Indexes start at 0 but the printed numbers at 1 with two digits; the flag decides whether
    // the number is put in front.
    EXPECT_EQ(model.GetTitle(0, true), QStringLiteral("01 甲"));
    EXPECT_EQ(model.GetTitle(1, false), QStringLiteral("乙"));
    ASSERT_EQ(model.GetItemsCount(0), 3);
    ASSERT_EQ(model.GetItemsCount(1), 1);
    EXPECT_EQ(model.GetCaption(0, 2, false), QStringLiteral("空标题分类中的条目"));
    // The number joins category and item, both counted from 1: indexes 1 and 0 give 0201.
    EXPECT_EQ(model.GetCaption(1, 0, true), QStringLiteral("0201: 三"));
    // One empty line between text lines, from a single break and from a blank line alike.
    EXPECT_EQ(model.GetText(0, 0, false), QStringLiteral("a\r\n\r\nb\r\n\r\n"));
    // The last item ends with its text, while an item followed by another keeps the trailing empty
    // line, as the texts above and below show.
    EXPECT_EQ(model.GetText(1, 0, false), QStringLiteral("d\r\n\r\ne"));
    EXPECT_EQ(model.GetText(0, 1, true), QStringLiteral("0102: 二\r\n\r\nc\r\n\r\n"));
    // An index past the end gives null or an empty string, so callers need not check the range
    // first.
    EXPECT_EQ(model.GetItem(0, 3), nullptr);
    EXPECT_EQ(model.GetCaption(2, 0, true), QString());
}

TEST(OperatingInstruction, SearchIsACaseSensitiveSubstringOfCaptionOrText) {
    TCategoryItems model;
    model.AddItem(TCategoryItem_Level1{QStringLiteral("A"), {}});
    // An item goes into the category added last, so the category has to come first.
    model.AddItem(TCategoryItem_Level2{QStringLiteral("Alpha"), QStringLiteral("text")});
    model.AddItem(TCategoryItem_Level2{QStringLiteral("beta"), QStringLiteral("an Alpha inside")});
    model.AddItem(TCategoryItem_Level2{QStringLiteral("blank text"), QStringLiteral("  ")});
    // Three items were added but two count: one whose text is only blanks is dropped, so later
    // items would take its index.
    EXPECT_EQ(model.GetItemsCount(0), 2);
    // The first hit is in a caption, the second in a text; results come in item order.
    EXPECT_EQ(model.Search(QStringLiteral("Alpha")), (std::vector<TIdPair>{{0, 0}, {0, 1}}));
    EXPECT_TRUE(model.Search(QStringLiteral("alpha")).empty());
}

TEST(OperatingInstruction, TipsAreTheItemFramesWithTheirLinesUpToABlankLine) {
    const std::vector<QStringList> tips = OperatingInstruction_GetTips(HelpFixture());
    // A tip keeps its three frame lines and stops at the first blank line after the text starts,
    // so the last one ends at d although its item's text goes on with e.
    const std::vector<QStringList> expected = {
        {"---", "一", "---", "a", "b"},
        {"---", "二", "---", "c"},
        {"---", "空标题分类中的条目", "---", "x"},
        {"---", "三", "---", "d"},
    };
    EXPECT_EQ(tips, expected);
    // The picker gets the number of tips and returns an index from 0, here 3 of 4. Passing it in
    // makes the choice predictable.
    EXPECT_EQ(OperatingInstruction_PickTip(HelpFixture(), [](int32_t n) { return n - 1; }), expected.back());
    EXPECT_TRUE(OperatingInstruction_PickTip({QStringLiteral("no frames")}).isEmpty());
}

TEST(OperatingInstruction, TheBuiltInHelpTextHasTips) {
    const QStringList lines = LoadStringsOfOperatingInstruction();
    EXPECT_FALSE(OperatingInstruction_Parse(lines).IsEmpty());
    EXPECT_FALSE(OperatingInstruction_GetTips(lines).empty());
}

// "下一条" and "上一条": from no item the first; across categories (an empty one is passed over); nothing
// beyond either end.
TEST(OperatingInstruction, NextAndPreviousStepThroughAllItemsAndStopAtBothEnds) {
    TCategoryItems model;
    model.AddItem(TCategoryItem_Level1{QStringLiteral("A"), {}});
    model.AddItem(TCategoryItem_Level2{QStringLiteral("a1"), QStringLiteral("t")});
    model.AddItem(TCategoryItem_Level2{QStringLiteral("a2"), QStringLiteral("t")});
    // Takes index 1 without holding items, so the step forward from {0, 1} must land on {2, 0},
    // and the step back from there on {0, 1}.
    model.AddItem(TCategoryItem_Level1{QStringLiteral("Empty"), {}});
    model.AddItem(TCategoryItem_Level1{QStringLiteral("B"), {}});
    model.AddItem(TCategoryItem_Level2{QStringLiteral("b1"), QStringLiteral("t")});
    // {-1, -1} stands for no item, from which both directions lead to the first. At either end the
    // call returns the position it was given.
    const struct {
        TIdPair From, Next, Previous;
    } rows[] = {
        {{-1, -1}, {0, 0}, {0, 0}}, {{0, 0}, {0, 1}, {0, 0}}, {{0, 1}, {2, 0}, {0, 0}},
        {{2, 0}, {2, 0}, {0, 1}},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(model.GetNext(r.From), r.Next) << r.From.CatId << "," << r.From.ItemId;
        EXPECT_EQ(model.GetPrevious(r.From), r.Previous) << r.From.CatId << "," << r.From.ItemId;
    }
    // A model without items has nowhere to step, so the default pair comes back.
    EXPECT_EQ(TCategoryItems().GetNext({}), TIdPair());
}

// The built-in help text holds every keyword the search window suggests, so each finds something.
TEST(OperatingInstruction, EverySuggestedKeywordIsInTheBuiltInHelpText) {
    const TCategoryItems model = OperatingInstruction_Parse(LoadStringsOfOperatingInstruction());
    for (const char16_t *keyword : {u"临时声部", u"一音多字", u"合唱谱", u"无定次反复", u"长休止", u"倚音", u"和弦"})
        EXPECT_FALSE(model.Search(QString::fromUtf16(keyword)).empty()) << QString::fromUtf16(keyword).toStdString();
}
