// The operating instructions: the help text's categories and items, their numbered captions, the search,
// and the tips the start-work window picks from, on a small help text (tests/fixtures/foundation).

#include "Vek4.Basic.FileNames.h"
#include "Vek4.Basic.OperatingInstruction.h"

#include <gtest/gtest.h>

namespace {

QStringList HelpFixture() {
    QStringList lines;
    EXPECT_TRUE(TextFile_ReadLines(QStringLiteral(VEKARN_FIXTURES "/foundation/help_text.txt"), lines));
    return lines;
}

} // namespace

TEST(OperatingInstruction, CategoriesAndItemsOfTheHelpText) {
    const TCategoryItems model = OperatingInstruction_Parse(HelpFixture());
    ASSERT_EQ(model.GetItemsCount(), 2);
    EXPECT_EQ(model.GetTitle(0, true), QStringLiteral("01 甲"));
    EXPECT_EQ(model.GetTitle(1, false), QStringLiteral("乙"));
    ASSERT_EQ(model.GetItemsCount(0), 3);
    ASSERT_EQ(model.GetItemsCount(1), 1);
    EXPECT_EQ(model.GetCaption(0, 2, false), QStringLiteral("空标题分类中的条目"));
    EXPECT_EQ(model.GetCaption(1, 0, true), QStringLiteral("0201: 三"));
    // One empty line between text lines, from a single break and from a blank line alike.
    EXPECT_EQ(model.GetText(0, 0, false), QStringLiteral("a\r\n\r\nb\r\n\r\n"));
    EXPECT_EQ(model.GetText(1, 0, false), QStringLiteral("d\r\n\r\ne"));
    EXPECT_EQ(model.GetText(0, 1, true), QStringLiteral("0102: 二\r\n\r\nc\r\n\r\n"));
    EXPECT_EQ(model.GetItem(0, 3), nullptr);
    EXPECT_EQ(model.GetCaption(2, 0, true), QString());
}

TEST(OperatingInstruction, SearchIsACaseSensitiveSubstringOfCaptionOrText) {
    TCategoryItems model;
    model.AddItem(TCategoryItem_Level1{QStringLiteral("A"), {}});
    model.AddItem(TCategoryItem_Level2{QStringLiteral("Alpha"), QStringLiteral("text")});
    model.AddItem(TCategoryItem_Level2{QStringLiteral("beta"), QStringLiteral("an Alpha inside")});
    model.AddItem(TCategoryItem_Level2{QStringLiteral("blank text"), QStringLiteral("  ")});
    EXPECT_EQ(model.GetItemsCount(0), 2);
    EXPECT_EQ(model.Search(QStringLiteral("Alpha")), (std::vector<TIdPair>{{0, 0}, {0, 1}}));
    EXPECT_TRUE(model.Search(QStringLiteral("alpha")).empty());
}

TEST(OperatingInstruction, TipsAreTheItemFramesWithTheirLinesUpToABlankLine) {
    const std::vector<QStringList> tips = OperatingInstruction_GetTips(HelpFixture());
    const std::vector<QStringList> expected = {
        {"---", "一", "---", "a", "b"},
        {"---", "二", "---", "c"},
        {"---", "空标题分类中的条目", "---", "x"},
        {"---", "三", "---", "d"},
    };
    EXPECT_EQ(tips, expected);
    EXPECT_EQ(OperatingInstruction_PickTip(HelpFixture(), [](int32_t n) { return n - 1; }), expected.back());
    EXPECT_TRUE(OperatingInstruction_PickTip({QStringLiteral("no frames")}).isEmpty());
}

TEST(OperatingInstruction, TheBuiltInHelpTextHasTips) {
    const QStringList lines = LoadStringsOfOperatingInstruction();
    EXPECT_FALSE(OperatingInstruction_Parse(lines).IsEmpty());
    EXPECT_FALSE(OperatingInstruction_GetTips(lines).empty());
}
