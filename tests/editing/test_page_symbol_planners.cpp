// Page symbol planners on tests/fixtures/engine/page_symbols_two_pages.vekabc: two pages of music; page
// symbols 0 (memo "first") and 3 (title block) on page index 0, 1, 2 and 5 (memos "second", "third",
// "fourth") on page index 1, 4 naming a third page the score lacks and 6 naming page 0 (index -1).
// Correct output: moves rewrite the symbol's own line, copies are appended to ".Page" and become the
// next page symbol, deletions empty the line, and every bad position or value is refused unplanned.

#include "EditHarness.h"

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.SimpleBuffer.PageSymbols.h"

#include <limits>

namespace {
const char *const Fixture = "page_symbols_two_pages.vekabc";
constexpr int32_t NoHighlight = -1;
constexpr int32_t SymbolsInFixture = 7;

class PageSymbolPlanners : public EditHarnessTest {
protected:
    void SetUp() override {
        EditHarnessTest::SetUp();
        Load(EngineFixtureText(Fixture));
        ASSERT_EQ(Model().GetPagesCount(), 2);
        ASSERT_EQ(Model().PageBuffer_GetCount(), SymbolsInFixture);
    }
    void HighlightPage(int32_t AIndex) {
        TrecVek4Highlight H;
        if (AIndex >= 0) H.InitializeToPage(AIndex);
        Model().Highlight_Set(H);
    }
    // The text the only replacement of a plan covers.
    QString Covered(const TEditOutcome &R) const {
        return R.Plan.TextReplaceItems.size() == 1
                   ? Text().mid(R.Plan.TextReplaceItems[0].TextRange.StartIndex,
                                R.Plan.TextReplaceItems[0].TextRange.Length)
                   : QString();
    }
    static const TrecVek4SectionItem_Page &ItemOf(const TEditOutcome &R, int32_t APageSymbol) {
        const TrecVek4SectionItem_Page *P = R.Built->Model->GetSectionItemPtr_Page(APageSymbol);
        EXPECT_NE(P, nullptr) << APageSymbol;
        static const TrecVek4SectionItem_Page None;
        return P ? *P : None;
    }
    // The kind's values, without the header: what a move or a copy must keep.
    static QString Values(const TrecVek4SectionItem_Page &AItem) {
        return AItem.ToABCText().section(QStringLiteral(" = "), 1);
    }
};

// What the developer tool prints for deleting the highlighted memo "second".
TEST_F(PageSymbolPlanners, DeletingTheHighlightedMemoEmptiesItsLineAndClearsTheHighlight) {
    HighlightPage(1);
    const TEditOutcome R = Plan("CanDeletePageSymbol_Highlight");
    ASSERT_TRUE(R.Plan.bResult);
    ASSERT_EQ(R.Plan.TextReplaceItems.size(), 1u);
    EXPECT_EQ(R.Plan.TextReplaceItems[0].TextRange, TKtRange::Create(743, 50));
    EXPECT_TEXT(Covered(R), QStringLiteral("Memo@2,20,30 = 50, Memo1, AlignLeft, False, second"));
    EXPECT_TRUE(R.Plan.TextReplaceItems[0].NewText.isEmpty());
    EXPECT_TRUE(R.Plan.bWithHighlight);
    EXPECT_TRUE(R.Plan.NewHighlight.IsEmpty());
    EXPECT_EQ(R.Built->Model->PageBuffer_GetCount(), SymbolsInFixture - 1);
}

// A move keeps the symbol where it is in ".Page" and changes only its page and position; a symbol whose
// page is missing can be brought onto an existing one.
TEST_F(PageSymbolPlanners, MovesRewriteOnlyPageAndPosition) {
    struct Case {
        const char *Planner;
        int32_t Symbol, Page, X, Y;
    };
    for (const Case &C :
         {Case{"CanChangePageSymbolPos", 1, 0, 10, 40}, Case{"CanChangePageSymbolLocation", 3, 1, 0, 5},
          Case{"CanChangePageSymbolPos", 4, 0, 20, 30}}) {
        SCOPED_TRACE(std::string(C.Planner) + " of " + std::to_string(C.Symbol));
        const QString Before = Values(*Model().GetSectionItemPtr_Page(C.Symbol));
        const TEditOutcome R = Plan(C.Planner, {C.Symbol, C.Page, C.X, C.Y});
        ASSERT_TRUE(R.Plan.bResult);
        EXPECT_EQ(R.Plan.TextReplaceItems[0].TextRange, Model().GetABCTextRangeFromPageSymbolIndex(C.Symbol));
        const TrecVek4SectionItem_Page &After = ItemOf(R, C.Symbol);
        EXPECT_EQ(After.Header.Location, TrecVek4PagePos::Create(C.Page, QPointF(C.X, C.Y)));
        EXPECT_TEXT(Values(After), Before);
        EXPECT_EQ(R.Built->Model->PageBuffer_GetCount(), SymbolsInFixture);
    }
}

// A copy keeps the kind's values (a memo's text and style, a title block's titles), lands on the page
// and position given and becomes the next page symbol; a title block is kept below the top margin.
TEST_F(PageSymbolPlanners, DuplicatesAreAppendedAtTheNewPositionAndHighlighted) {
    const float Margin = DocOptions().Param_Paper.MarginTop;
    struct Case {
        int32_t Source, Page, X, Y;
        float ExpectedY;
    };
    for (const Case &C : {Case{1, 0, 15, 25, 25}, Case{3, 1, 0, 50, 50}, Case{3, 1, 0, 5, Margin}}) {
        SCOPED_TRACE("copy of " + std::to_string(C.Source) + " to y " + std::to_string(C.Y));
        HighlightPage(C.Source);
        const QString Before = Values(*Model().GetSectionItemPtr_Page(C.Source));
        const TEditOutcome R = Plan("CanDuplicatePageSymbol_Highlight", {C.Page, C.X, C.Y});
        ASSERT_TRUE(R.Plan.bResult);
        EXPECT_EQ(R.Plan.NewHighlight.PageSymbolIndex, SymbolsInFixture);
        ASSERT_EQ(R.Built->Model->PageBuffer_GetCount(), SymbolsInFixture + 1);
        const TrecVek4SectionItem_Page &Copy = ItemOf(R, SymbolsInFixture);
        EXPECT_EQ(Copy.Header.aType, Model().GetSectionItemPtr_Page(C.Source)->Header.aType);
        EXPECT_EQ(Copy.Header.Location, TrecVek4PagePos::Create(C.Page, QPointF(C.X, C.ExpectedY)));
        EXPECT_TEXT(Values(Copy), Before);
        EXPECT_TEXT(Values(ItemOf(R, C.Source)), Before);
    }
}

// Memo and title block edits, by index and on the highlight, each on its own kind.
TEST_F(PageSymbolPlanners, EditsOfMemosAndTitleBlocks) {
    struct Case {
        const char *Planner;
        int32_t Highlight;
        std::vector<int32_t> Args;
        int32_t ExpectedCount;     // page symbols after the edit
        int32_t ExpectedHighlight; // -2: the planner gives none
    };
    const Case Cases[] = {
        {"CanEditMemo", NoHighlight, {setAdd, -1, 1, 30, 120}, SymbolsInFixture + 1, -2},
        {"CanEditMemo", NoHighlight, {setChange, 2, 1, 30, 120}, SymbolsInFixture, -2},
        {"CanEditMemo", NoHighlight, {setRemove, 2, 1, 30, 120}, SymbolsInFixture - 1, -2},
        {"CanEditMemo_Highlight", 5, {setChange, 1, 30, 120}, SymbolsInFixture, 5},
        {"CanEditMemo_Highlight", 5, {setRemove, 1, 30, 120}, SymbolsInFixture - 1, NoHighlight},
        {"CanEditTitleBlockAsPageSymbol", NoHighlight, {setAdd, 3, 1, 0, 40}, SymbolsInFixture + 1, -2},
        {"CanEditTitleBlockAsPageSymbol", NoHighlight, {setChange, 3, 0, 0, 40}, SymbolsInFixture, -2},
        {"CanEditTitleBlockAsPageSymbol_Highlight", 3, {setChange, 0, 0, 40}, SymbolsInFixture, 3},
        {"CanEditTitleBlockAsPageSymbol_Highlight",
         3,
         {setRemove, 0, 0, 40},
         SymbolsInFixture - 1,
         NoHighlight},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Planner) + " edit " + std::to_string(C.Args[0]));
        HighlightPage(C.Highlight);
        const TEditOutcome R = Plan(C.Planner, C.Args);
        ASSERT_TRUE(R.Plan.bResult);
        EXPECT_EQ(R.Built->Model->PageBuffer_GetCount(), C.ExpectedCount);
        if (C.ExpectedHighlight != -2) {
            EXPECT_EQ(R.Plan.NewHighlight.PageSymbolIndex, C.ExpectedHighlight);
        }
    }
}

// An added title block never starts above the top margin, whatever position it was given.
TEST_F(PageSymbolPlanners, AnAddedTitleBlockStartsNoHigherThanTheTopMargin) {
    const TEditOutcome R = Plan("CanEditTitleBlockAsPageSymbol", {setAdd, 3, 1, 0, 0});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(ItemOf(R, SymbolsInFixture).Header.Location.PosAtPage,
              QPointF(0, DocOptions().Param_Paper.MarginTop));
}

// Refusals: no symbol or the wrong kind, an edit type that does not fit, a position on a page the score
// lacks; each leaves nothing planned (the harness checks that).
TEST_F(PageSymbolPlanners, RefusalsOfBadIndexesKindsAndPages) {
    struct Case {
        const char *Planner;
        int32_t Highlight;
        std::vector<int32_t> Args;
    };
    const Case Cases[] = {
        {"CanChangePageSymbolPos", NoHighlight, {1, 2, 10, 10}}, // the score has two pages
        {"CanChangePageSymbolPos", NoHighlight, {1, -1, 10, 10}},
        {"CanChangePageSymbolLocation", NoHighlight, {SymbolsInFixture, 0, 10, 10}},
        {"CanDuplicatePageSymbol", NoHighlight, {1, 5, 10, 10}},
        {"CanDuplicatePageSymbol", NoHighlight, {-1, 0, 10, 10}},
        {"CanDuplicatePageSymbol_Highlight", NoHighlight, {0, 10, 10}},
        {"CanDeletePageSymbol", NoHighlight, {SymbolsInFixture}},
        {"CanDeletePageSymbol_Highlight", NoHighlight, {}},
        {"CanEditMemo", NoHighlight, {setAdd, -1, 2, 30, 30}},   // a page the score lacks
        {"CanEditMemo", NoHighlight, {setChange, 3, 0, 30, 30}}, // a title block
        {"CanEditMemo", NoHighlight, {setRemove, SymbolsInFixture, 0, 30, 30}},
        {"CanEditMemo", NoHighlight, {3, 1, 0, 30, 30}}, // no such edit type
        {"CanEditMemo_Highlight", 1, {setAdd, 0, 30, 30}},
        {"CanEditMemo_Highlight", 3, {setChange, 0, 30, 30}},
        {"CanEditMemo_Highlight", NoHighlight, {setRemove, 0, 30, 30}},
        {"CanEditTitleBlockAsPageSymbol", NoHighlight, {setChange, 0, 0, 30, 30}}, // a memo
        {"CanEditTitleBlockAsPageSymbol", NoHighlight, {setAdd, 3, 4, 30, 30}},
        {"CanEditTitleBlockAsPageSymbol_Highlight", 3, {setAdd, 0, 30, 30}},
        {"CanEditTitleBlockAsPageSymbol_Highlight", 1, {setRemove, 0, 30, 30}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Planner) + " highlight " + std::to_string(C.Highlight));
        HighlightPage(C.Highlight);
        EXPECT_FALSE(Plan(C.Planner, C.Args).Plan.bResult);
    }
}

// Values no planner may write: a position that is not a finite number, a memo whose text would read
// back as something else (a block comment inside it), and a remove whose value is not of the symbol's
// kind.
TEST_F(PageSymbolPlanners, RefusalsOfValuesThatWouldNotReadBack) {
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    const float Inf = std::numeric_limits<float>::infinity();
    TrecVek4SectionItem_Page Memo = *Model().GetSectionItemPtr_Page(1);
    TrecVek4SectionItem_Page UnreadableMemo = Memo;
    UnreadableMemo.Memo.PrivateOptions.SetABCText(QStringLiteral("see /* b */ c"));
    const TrecVek4SectionItem_Page TitleBlock = *Model().GetSectionItemPtr_Page(3);
    TrecVek4SectionItem_Page NaNMemo = Memo;
    NaNMemo.Header.Location.PosAtPage.setX(NaN);

    const auto Refused = [&](const std::function<bool(TrecVek4ABCTextReplaceItem &)> &APlanner) {
        return !Plan([&](TVek4SimpleBuffer &) {
                    TrecVek4PlanResult R;
                    TrecVek4ABCTextReplaceItem Item;
                    R.bResult = APlanner(Item);
                    ABC_TextReplaceItems_Add(R.TextReplaceItems, Item);
                    return R;
                }).Plan.bResult;
    };
    for (const QPointF &P : {QPointF(NaN, 10), QPointF(10, Inf)}) {
        const TrecVek4PagePos Pos = TrecVek4PagePos::Create(0, P);
        EXPECT_TRUE(Refused([&](auto &I) { return CanChangePageSymbolPos(Model(), 1, Pos, I); }));
        EXPECT_TRUE(Refused([&](auto &I) { return CanDuplicatePageSymbol(Model(), 1, Pos, I); }));
    }
    EXPECT_TRUE(Refused([&](auto &I) { return CanEditMemo(Model(), setAdd, -1, NaNMemo, I); }));
    EXPECT_TRUE(Refused([&](auto &I) { return CanEditMemo(Model(), setAdd, -1, UnreadableMemo, I); }));
    EXPECT_TRUE(Refused([&](auto &I) { return CanEditMemo(Model(), setChange, 1, UnreadableMemo, I); }));
    // Blanks around a memo's text are not part of it: such a memo is still written.
    TrecVek4SectionItem_Page PaddedMemo = Memo;
    PaddedMemo.Memo.PrivateOptions.SetABCText(QStringLiteral("  padded "));
    EXPECT_FALSE(Refused([&](auto &I) { return CanEditMemo(Model(), setChange, 1, PaddedMemo, I); }));
    HighlightPage(3);
    TrecVek4Highlight H;
    EXPECT_TRUE(Refused(
        [&](auto &I) { return CanEditTitleBlockAsPageSymbol_Highlight(Model(), setRemove, Memo, I, H); }));
    EXPECT_FALSE(Refused([&](auto &I) {
        return CanEditTitleBlockAsPageSymbol_Highlight(Model(), setRemove, TitleBlock, I, H);
    }));
}
} // namespace
