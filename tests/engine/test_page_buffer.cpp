// The page-symbol accessors of the page model: the kind of a page symbol, the ".Page" item it was built
// from and the page symbols of one page, on a score of two pages with memos and a title block
// (tests/fixtures/engine/page_symbols_two_pages.vekabc).

#include "EngineQueryTest.h"
#include "PageModelFixtures.h"

#include "Vek4.ABC.Buffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PageBufferTest : public EngineQueryTest {};

} // namespace

TEST_F(PageBufferTest, KindAndItemOfEveryPageSymbol) {
    const auto s = Build("page_symbols_two_pages.vekabc");
    const TVek4SimpleBuffer &M = *s->Model;
    ASSERT_EQ(M.GetPagesCount(), 2);
    ASSERT_EQ(M.PageBuffer_GetCount(), 7);
    struct Case {
        int32_t Index;
        bool bMemo, bTitleBlock;
        const char *Header;   // the item's header as written back
        const char *LineText; // the item's text in the score
    };
    const Case Cases[] = {
        {0, true, false, "Memo@1,20.00,30.00", "Memo@1,20,30 = 50, Memo1, AlignLeft, False, first"},
        {1, true, false, "Memo@2,20.00,30.00", "Memo@2,20,30 = 50, Memo1, AlignLeft, False, second"},
        {2, true, false, "Memo@2,20.00,60.00", "Memo@2,20,60 = 50, Memo1, AlignLeft, False, third"},
        {3, false, true, "TitleBlock@1,0.00,10.00", "TitleBlock@1,0.00,10.00 = 170.0"},
        {4, true, false, "Memo@3,20.00,30.00", "Memo@3,20,30 = 50, Memo1, AlignLeft, False, nowhere"},
        {5, true, false, "Memo@2,20.00,90.00", "Memo@2,20,90 = 50, Memo1, AlignLeft, False, fourth"},
        {6, true, false, "Memo@0,20.00,30.00", "Memo@0,20,30 = 50, Memo1, AlignLeft, False, none"},
    };
    for (const Case &c : Cases) {
        EXPECT_EQ(M.PageBuffer_IsMemo(c.Index), c.bMemo) << c.Index;
        EXPECT_EQ(M.PageBuffer_IsTitleBlock(c.Index), c.bTitleBlock) << c.Index;
        const TrecVek4SectiontItemWithParseInfo_Page *P = M.GetSectionItemPtr_Page_WithParseInfo(c.Index);
        ASSERT_NE(P, nullptr) << c.Index;
        EXPECT_EQ(M.GetSectionItemPtr_Page(c.Index), &P->Value) << c.Index;
        EXPECT_EQ(P->Value.IsMemo(), c.bMemo) << c.Index;
        EXPECT_EQ(P->Value.Header.ToABCText().toStdString(), c.Header);
        EXPECT_TRUE(
            s->Text->GetABCTextFromRange(P->ParseInfo.ABCTextRange).startsWith(QString::fromUtf8(c.LineText)))
            << c.Index;
    }
    for (int32_t Outside : {-1, 7}) {
        EXPECT_FALSE(M.PageBuffer_IsMemo(Outside)) << Outside;
        EXPECT_FALSE(M.PageBuffer_IsTitleBlock(Outside)) << Outside;
        EXPECT_EQ(M.GetSectionItemPtr_Page_WithParseInfo(Outside), nullptr) << Outside;
        EXPECT_EQ(M.GetSectionItemPtr_Page(Outside), nullptr) << Outside;
    }

    // A page symbol whose item the parsed text no longer has names no item (and no page).
    s->Text->Section_Page.Buffer.resize(5);
    EXPECT_NE(M.GetSectionItemPtr_Page(4), nullptr);
    EXPECT_EQ(M.GetSectionItemPtr_Page_WithParseInfo(5), nullptr);
    EXPECT_EQ(M.GetSectionItemPtr_Page(6), nullptr);
    EXPECT_EQ(M.PageBuffer_GetPageIndex(5), -1);
    EXPECT_TRUE(M.PageBuffer_IsMemo(5)) << "the symbol itself is still a memo";
}

TEST_F(PageBufferTest, PageSymbolsOfOnePage) {
    const auto s = Build("page_symbols_two_pages.vekabc");
    const TVek4SimpleBuffer &M = *s->Model;
    ASSERT_EQ(M.GetPagesCount(), 2);
    EXPECT_EQ(M.PageBuffer_GetAllPageSymbolsAtPage(0), (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(M.PageBuffer_GetAllPageSymbolsAtPage(1), (std::vector<int32_t>{1, 2, 5}));
    // Page 3 of the memo that names it, and the page index -1 of the memo written for page 0, are pages
    // the score does not have.
    EXPECT_EQ(M.PageBuffer_GetPageIndex(4), 2);
    EXPECT_TRUE(M.PageBuffer_GetAllPageSymbolsAtPage(2).empty());
    EXPECT_EQ(M.PageBuffer_GetPageIndex(6), -1);
    EXPECT_TRUE(M.PageBuffer_GetAllPageSymbolsAtPage(-1).empty());

    // Without page symbols every page has none.
    const auto Plain = Build("layout_pages.vekabc");
    EXPECT_TRUE(Plain->Model->PageBuffer_GetAllPageSymbolsAtPage(0).empty());
}
