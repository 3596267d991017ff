// Page-mode deletion and the repairs of symbols off the paper, through their table entries; asked only to
// calculate, each moves nothing and foretells its answer.

#include "EditCommandsTest.h"

namespace {
// A memo on the page and one far right of the A4 paper.
const QString Memos =
    QStringLiteral(".Voice\r1 2 3 4 |\r.Page\rMemo@1,20,30 = 50, Memo1, AlignLeft, False, kept\r"
                   "Memo@1,400,30 = 50, Memo1, AlignLeft, False, lost\r");
} // namespace

// Each test opens a score, sets the edit mode and highlight on the host, runs a command, then
// reads the result back from the host's text, model, highlight and undo count.
class PageSymbolCommandsTest : public EditCommandsTest {
protected:
    // The lambda sends the calculating call to CanRun and the real one to Run, so a single
    // expectation on the result covers both entries of the same id, here without arguments.
    bool Run(const char *AId) {
        return CheckOnlyCalcThenRun([&](bool bOnlyCalc) {
            return bOnlyCalc ? Table->CanRun(QLatin1String(AId), {}) : Table->Run(QLatin1String(AId), {});
        });
    }
    // Joins the prompts into one text, so a test that runs two commands can look for each message
    // with contains, whatever order they came in.
    QString Messages() const { return Host->Prompts().join(u'\n'); }
};

TEST_F(PageSymbolCommandsTest, DeleteInPageModeTakesTheHighlightedSymbol) {
    Open(Memos);
    TrecVek4Highlight H;
    // Index 0 is the first line of ".Page", the memo "kept". Here it is the one deleted, so the
    // memo texts tell the symbols apart and do not foretell the outcome.
    H.PageSymbolIndex = 0;
    Host->PutHighlight(H);
    EXPECT_FALSE(Run("Operation_Delete_PageMode")); // standard mode
    Host->EditMode = emPage;
    EXPECT_TRUE(Run("Operation_Delete_PageMode"));
    EXPECT_FALSE(Host->Text().contains(QStringLiteral("kept")));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("lost")));
    // With "kept" gone, the memo "lost" takes index 0. A highlight left at 0 would name it, and
    // the second delete below would remove it instead of being refused.
    EXPECT_EQ(Host->GetHighlight().PageSymbolIndex, -1);
    // One step only: neither the refusal in standard mode nor the calculating call may record an
    // undo.
    EXPECT_EQ(Host->UndoCount(), 1);
    // Nothing highlighted: nothing to delete.
    EXPECT_FALSE(Run("Operation_Delete_PageMode"));
}

TEST_F(PageSymbolCommandsTest, SymbolsOffThePaperAreMovedInOrClearedAndCounted) {
    Open(Memos);
    EXPECT_TRUE(Run("Operation_MoveInto_OutOfPage"));
    EXPECT_TRUE(Messages().contains(
        QStringLiteral("发现并移入了1个超出页面的符号.\r\n\r\n这些符号均被移到了相应页面的左上角.")))
        << Messages().toStdString();
    // The old position is gone while the memo's text remains, which tells a move from a deletion.
    EXPECT_FALSE(Host->Text().contains(QStringLiteral("Memo@1,400,30")));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("lost")));
    EXPECT_EQ(Host->UndoCount(), 1);

    // Opening again brings the stray memo back and starts the undo count afresh, so the clean-up
    // is also expected to leave exactly one step.
    Open(Memos);
    EXPECT_TRUE(Run("Operation_Cleanup_OutOfPage"));
    EXPECT_TRUE(Messages().contains(QStringLiteral("发现并清理了1个超出页面的符号.")));
    EXPECT_FALSE(Host->Text().contains(QStringLiteral("lost")));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("kept")));
    EXPECT_EQ(Host->UndoCount(), 1);

    // A clean document: the count 0, nothing recorded.
    OpenVoice(QStringLiteral("1 2 3 4 |"));
    // The commands succeed even with nothing to repair and report a count of 0, unlike the
    // planners beneath them, which answer false for a clean document.
    EXPECT_TRUE(Run("Operation_MoveInto_OutOfPage"));
    EXPECT_TRUE(Run("Operation_Cleanup_OutOfPage"));
    EXPECT_TRUE(Messages().contains(QStringLiteral("发现并移入了0个超出页面的符号.")));
    EXPECT_TRUE(Messages().contains(QStringLiteral("发现并清理了0个超出页面的符号.")));
    EXPECT_EQ(Host->UndoCount(), 0);
}

TEST_F(PageSymbolCommandsTest, DragsAndHorizontalAlignmentOfTheHighlightedSymbol) {
    Open(Memos);
    Host->EditMode = emPage;
    TrecVek4Highlight H;
    H.PageSymbolIndex = 0;
    Host->PutHighlight(H);
    // Does what Run does, but passes arguments to both the calculating and the real call.
    const auto RunWith = [&](const char *AId, const TVek4CommandArgs &AArgs) {
        return CheckOnlyCalcThenRun([&](bool bOnlyCalc) {
            return bOnlyCalc ? Table->CanRun(QLatin1String(AId), AArgs)
                             : Table->Run(QLatin1String(AId), AArgs);
        });
    };
    // The page index in the arguments counts from 0 and the page in the text from 1, so page index
    // 0 at (40, 50) is written as "Memo@1,40.00,50.00".
    EXPECT_TRUE(RunWith("Operation_Drag_MovingPageSymbol_Highlight",
                        CommandArgs_FromPagePos(TrecVek4PagePos::Create(0, QPointF(40, 50)))));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("Memo@1,40.00,50.00 = "))) << Host->Text().toStdString();
    EXPECT_TRUE(RunWith("Operation_Drag_DuplicatingPageSymbol_Highlight",
                        CommandArgs_FromPagePos(TrecVek4PagePos::Create(0, QPointF(60, 70)))));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("Memo@1,60.00,70.00 = ")));
    EXPECT_EQ(Host->UndoCount(), 2);

    // Aligned on A4 with 20 mm margins: left at 20, right ending at 190, centred on the paper.
    H.PageSymbolIndex = 0;
    // A duplicate plan highlights its copy, so the highlight is put back on symbol 0, whose width
    // and position are checked below.
    Host->PutHighlight(H);
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    const double W = Host->Model().PageBuffer_GetSymbol(0)->BoundsWithPos().width();
    // The expected x is the symbol's left edge. A symbol 50 mm wide would stand at 20, at (210 -
    // 50) / 2 = 80 and at 190 - 50 = 140.
    const struct {
        int32_t Align;
        double X;
    } Cases[] = {{0, Paper.GetLayoutLeft()}, {1, (Paper.Width - W) / 2}, {2, Paper.GetLayoutRight() - W}};
    for (const auto &C : Cases) {
        H.PageSymbolIndex = 0;
        Host->PutHighlight(H);
        EXPECT_TRUE(RunWith("Operation_ChangePageSymbolHorzPos_Highlight", CommandArgs_I(C.Align)))
            << C.Align;
        EXPECT_NEAR(Host->Model().PageBuffer_GetPageLocation(0).PosAtPage.x(), C.X, 0.01) << C.Align;
    }
    H.PageSymbolIndex = 0;
    Host->PutHighlight(H);
    // Only alignments 0 to 2 exist; 3 is refused although the mode and the highlight are right.
    EXPECT_FALSE(RunWith("Operation_ChangePageSymbolHorzPos_Highlight", CommandArgs_I(3)));
    Host->EditMode = emExtend;
    // The alignment is valid and the highlight was set just before, so the refusal comes from the
    // edit mode alone.
    EXPECT_FALSE(RunWith("Operation_ChangePageSymbolHorzPos_Highlight", CommandArgs_I(0)));
}

TEST_F(PageSymbolCommandsTest, EditingAMemoAddsChangesOrRemovesByTheDoubleClickOrTheHighlight) {
    Open(Memos);
    // Taken by value, because the edits below change the model this pointer leads into.
    const TrecVek4SectionItem_Page Kept = *Host->Model().GetSectionItemPtr_Page(0);
    TrecVek4SectionItem_Page New = Kept;
    // The original memo stands at y 30, so finding y 80 after the change proves that the new value
    // was written.
    New.Header.Location.PosAtPage = QPointF(30, 80);
    // Added in page mode: the new memo is highlighted where it will stand.
    Host->EditMode = emPage;
    EXPECT_TRUE(Commands->Operation_EditMemo(setAdd, -1, New));
    EXPECT_EQ(Host->Model().PageBuffer_GetCount(), 3);
    // The two memos of the score hold indexes 0 and 1, so the appended one gets 2.
    EXPECT_EQ(Host->GetHighlight().PageSymbolIndex, 2);
    // Removed through the highlight.
    EXPECT_TRUE(Commands->Operation_EditMemo(setRemove, -1, New));
    EXPECT_EQ(Host->Model().PageBuffer_GetCount(), 2);
    // Changed by a double click in standard mode; the highlight is left alone.
    Host->EditMode = emStandard;
    const TrecVek4Highlight Before = Host->GetHighlight();
    // An index of 0 or more names the symbol directly; the -1 used for the removal above falls
    // back on the highlight.
    EXPECT_TRUE(Commands->Operation_EditMemo(setChange, 0, New));
    EXPECT_NEAR(Host->Model().PageBuffer_GetPageLocation(0).PosAtPage.y(), 80, 0.01);
    EXPECT_EQ(Host->GetHighlight(), Before);
    EXPECT_EQ(Host->UndoCount(), 3);
}

TEST_F(PageSymbolCommandsTest, AMemoIsAddedThroughItsEditorOnThePageShown) {
    Open(Memos);
    EXPECT_FALSE(Commands->Operation_AddMemo_WithDialog(true)); // page mode only
    Host->EditMode = emPage;
    // Cancel, and a removal of the memo not yet added, change nothing.
    EXPECT_TRUE(Commands->Operation_AddMemo_WithDialog(true));
    // No answer is set yet, so the editor counts as cancelled. The calculating call before it
    // still answers true, as it cannot foresee what the user will do.
    EXPECT_FALSE(Commands->Operation_AddMemo_WithDialog());
    TrecVek4FormInfo_EditMemo Removed;
    Removed.EditType = setRemove;
    Host->MemoAnswer = Removed;
    EXPECT_FALSE(Commands->Operation_AddMemo_WithDialog());
    EXPECT_EQ(Host->UndoCount(), 0);

    // The editor opens on a new memo at the place for new page symbols, as wide as the layout.
    const TrecVek4PagePos Expected = Host->Model().PageMode_GetNewSymbolPos();
    TrecVek4FormInfo_EditMemo Answer;
    Answer.Value.Header.Location = TrecVek4PagePos::Create(0, QPointF(25, 40));
    Answer.Value.Memo.PrivateOptions.SetABCText(QStringLiteral("added\\smemo"));
    Host->MemoAnswer = Answer;
    EXPECT_TRUE(Run("Operation_AddMemo_WithDialog"));
    EXPECT_EQ(Host->MemoOpenedWith.EditType, setAdd);
    EXPECT_EQ(Host->MemoOpenedWith.Value.Header.Location.PageIndex, Expected.PageIndex);
    EXPECT_NEAR(Host->MemoOpenedWith.Value.Header.Location.PosAtPage.x(), Expected.PosAtPage.x(), 0.01);
    EXPECT_NEAR(Host->MemoOpenedWith.Value.Memo.PrivateOptions.LayoutWidth,
                DocOptions().Param_Paper.GetLayoutWidth(), 0.01);
    // The memo lands where the editor's answer puts it, not where the editor opened.
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("Memo@1,25.00,40.00 = ")));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("added\\smemo")));
    EXPECT_EQ(Host->GetHighlight().PageSymbolIndex, 2);
    EXPECT_EQ(Host->UndoCount(), 1);
}

TEST_F(PageSymbolCommandsTest, ATitleBlockIsAddedOnAPageThroughTheTitleBlockEditor) {
    Open(Memos);
    EXPECT_FALSE(Commands->Operation_AddTitleBlockAsPageSymbol()); // Cancel
    EXPECT_EQ(Host->UndoCount(), 0);
    // The cancelled run did reach the dialog, so its false result is not an earlier refusal.
    EXPECT_TRUE(Host->Calls.contains(QStringLiteral("?Dialog: title block 0 1 -1")));

    TrecVek4FormInfo_EditTitleBlock Answer;
    Answer.SetToDefault();
    Answer.Value.SetText(tbitTitle, QStringLiteral("小河"));
    Host->TitleBlockAnswer = Answer;
    EXPECT_TRUE(Run("Operation_AddTitleBlockAsPageSymbol"));
    // New page symbols are appended, so the title block is the last one.
    const int32_t Index = Host->Model().PageBuffer_GetCount() - 1;
    ASSERT_TRUE(Host->Model().PageBuffer_IsTitleBlock(Index));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("小河")));
    // At the layout's left edge, never above the top margin.
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    const TrecVek4PagePos At = Host->Model().PageBuffer_GetPageLocation(Index);
    EXPECT_NEAR(At.PosAtPage.x(), Paper.MarginLeft, 0.01);
    // The 0.01 leaves room for positions being written to two decimals.
    EXPECT_GE(At.PosAtPage.y(), Paper.MarginTop - 0.01);
    // Outside page mode the new title block is not highlighted.
    EXPECT_EQ(Host->GetHighlight().PageSymbolIndex, -1);
    EXPECT_EQ(Host->UndoCount(), 1);
}
