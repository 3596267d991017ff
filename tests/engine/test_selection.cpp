// The editing state of the page model: selections made from ranges, the highlighted symbol and the
// last highlight that was not empty, and the state carried unchanged from one model into the next.

#include "EngineQueryTest.h"
#include "../foundation/GuiAppForTests.h"
#include "HandLaidLines.h"
#include "PageModelFixtures.h"

#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SelectionTest : public EngineQueryTest {
protected:
    void SetUp() override {
        EngineQueryTest::SetUp();
        LastNonEmptyHighlight() = {};
    }
};

TrecVek4CaretPos_Index Caret(int32_t AIndex, bool AbRight) {
    return TrecVek4CaretPos_Index::Create(AIndex, AbRight);
}
TrecVek4Selection Sel(TrecVek4CaretPos_Index AStart, TrecVek4CaretPos_Index AEnd) {
    TrecVek4Selection r;
    r.Initialize(AStart, AEnd);
    return r;
}

// Which symbols of the three buffers carry the highlighted flag, as "b3" / "a1" / "p0", comma separated.
std::string Flagged(const TVek4SimpleBuffer &M) {
    std::string r;
    auto Add = [&](char AKind, int32_t AIndex) {
        r += (r.empty() ? "" : ",") + std::string(1, AKind) + std::to_string(AIndex);
    };
    for (int32_t i = 0; i < M.Basic_GetCount(); ++i)
        if (M.Basic_GetSymbol(i)->GetHighlighted()) Add('b', i);
    for (int32_t i = 0; i < M.Attach_GetCount(); ++i)
        if (M.Attach_GetSymbol(i)->GetHighlighted()) Add('a', i);
    for (int32_t i = 0; i < M.PageBuffer_GetCount(); ++i)
        if (M.PageBuffer_GetSymbol(i)->GetHighlighted()) Add('p', i);
    return r;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The editing state

TEST_F(SelectionTest, ANewModelStartsClearedAndClearAllKeepsThePageAndTheOneSymbolClipboard) {
    TBuiltScore s(EngineFixtureText("two_songs.vekabc"));
    TrecVek4SimpleBufferInternalStatus &St = s.Model->InternalStatus;
    EXPECT_EQ(St.Selection, Sel(Caret(0, false), Caret(0, false)));
    EXPECT_TRUE(St.IsEmpty_SelectionAndHighlight());
    EXPECT_EQ(St.WithinSymbolEditStatusInfo, TrecVek4WithinSymbolEditStatusInfo());

    TrecVek4SectionItem_Attachments Item;
    Item.SetToDefaultForText();
    St.Selection = Sel(Caret(2, true), Caret(5, true));
    St.Highlight.InitializeToAttach(0);
    St.CurrPageIndexForPageMode = 3;
    St.ClipBoardData_StandardMode.Initialize("1 2", 2, 2, {});
    St.ClipBoardData_ExtendMode.Initialize("a");
    St.ClipBoardData_PageMode.Initialize("p");
    St.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.AddItem(Item);
    St.WithinSymbolEditStatusInfo.bEnable = true;

    St.ClearAll();
    // The selection collapses onto its caret.
    EXPECT_EQ(St.Selection, Sel(Caret(5, true), Caret(5, true)));
    EXPECT_TRUE(St.Highlight.IsEmpty());
    EXPECT_TRUE(St.ClipBoardData_StandardMode.IsEmpty());
    EXPECT_TRUE(St.ClipBoardData_ExtendMode.IsEmpty());
    EXPECT_TRUE(St.ClipBoardData_PageMode.IsEmpty());
    EXPECT_FALSE(St.WithinSymbolEditStatusInfo.bEnable);
    EXPECT_EQ(St.CurrPageIndexForPageMode, 3);
    EXPECT_EQ(St.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol.Items.size(), 1u);
}

TEST_F(SelectionTest, TheEditingStateSurvivesARebuildIndexForIndex) {
    auto Old = std::make_unique<TBuiltScore>(EngineFixtureText("articulations.vekabc"));
    Old->Model->Selection_Set(Sel(Caret(0, true), Caret(2, true)));
    Old->Model->Highlight_SetToAttach(3);
    Old->Model->InternalStatus.CurrPageIndexForPageMode = 1;
    Old->Model->InternalStatus.ClipBoardData_ExtendMode.Initialize("x");

    // As the editor does: keep the state, free the old model, build the new one, hand the state over.
    const TrecVek4SimpleBufferInternalStatus Kept = Old->Model->InternalStatus;
    Old.reset();
    TBuiltScore New(EngineFixtureText("articulations.vekabc"));
    EXPECT_EQ(Flagged(*New.Model), "");
    New.Model->InternalStatus = Kept;
    EXPECT_EQ(New.Model->Selection_GetBasicRange(), TKtRange::Create2(1, 2));
    EXPECT_EQ(New.Model->Highlight_GetAttachIndex(), 3);
    EXPECT_EQ(New.Model->InternalStatus.CurrPageIndexForPageMode, 1);
    EXPECT_EQ(New.Model->InternalStatus.ClipBoardData_ExtendMode.ABCText, "x");
    // The flags of the new symbols follow the state at the next update.
    New.Model->Highlight_Update();
    EXPECT_EQ(Flagged(*New.Model), "a3");
}

// ---------------------------------------------------------------------------------------------------
// Selections from ranges (two_songs: 17 basic symbols, the last a Return)

TEST_F(SelectionTest, SelectionsFromRanges) {
    TBuiltScore s(EngineFixtureText("two_songs.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    ASSERT_EQ(M.Basic_GetCount(), 17);

    M.Selection_SetFromBasicIndexRange(TKtRange::Create2(3, 7));
    EXPECT_EQ(M.Selection_GetBasicRange(), TKtRange::Create2(4, 7));
    // An invalid range leaves the selection as it was.
    M.Selection_SetFromBasicIndexRange(TKtRange::Create2(15, 17));
    EXPECT_EQ(M.Selection_GetBasicRange(), TKtRange::Create2(4, 7));

    EXPECT_EQ(M.GetSelectionForBasicIndexRange(TKtRange::Create2(3, 7)).GetBasicIndexRange(),
              TKtRange::Create2(3, 7));
    EXPECT_EQ(M.GetSelectionForBasicIndexRange(TKtRange::Create(3, 0)),
              Sel(Caret(0, false), Caret(0, false)));
    EXPECT_EQ(M.GetSelectionForAll().GetBasicIndexRange(), TKtRange::Create2(0, 15));

    EXPECT_EQ(M.GetBasicIndexRangeFromSelection(true), TKtRange::Create2(4, 7));
    M.Selection_Set(Sel(Caret(6, true), Caret(6, true)));
    EXPECT_EQ(M.GetBasicIndexRangeFromSelection(false), TKtRange::Create(6, 1));
    EXPECT_EQ(M.GetBasicIndexRangeFromSelection(true), TKtRange::Create(0, 17));
    // A caret at the document end edits the last symbol.
    M.Selection_Set(Sel(Caret(17, false), Caret(17, false)));
    EXPECT_EQ(M.GetBasicIndexRangeFromSelection(false), TKtRange::Create(16, 1));
}

TEST_F(SelectionTest, CollapsedSelections) {
    TBuiltScore s(EngineFixtureText("two_songs.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    // Selected backwards: the caret is the head, the anchor the tail.
    M.Selection_Set(Sel(Caret(8, true), Caret(2, false)));
    EXPECT_EQ(M.Selection_GetBasicRange(), TKtRange::Create2(2, 8));
    EXPECT_EQ(M.Selection_GetEmpty(), Sel(Caret(2, false), Caret(2, false)));
    EXPECT_EQ(M.Selection_GetNewSelectionForClear(), Sel(Caret(8, true), Caret(8, true)));
    // After an insertion at the caret the caret stands right of the new symbol.
    EXPECT_EQ(M.Selection_GetNewSelectionAfterInsertSymbol(), Sel(Caret(2, true), Caret(2, true)));
    EXPECT_EQ(M.GetBasicIndexOfCaretOrSelectionStart(), 2);
    M.Selection_Clear();
    EXPECT_TRUE(M.Selection_IsEmpty());
    EXPECT_EQ(M.Selection_GetCaretPos(), Caret(2, false));
}

TEST_F(SelectionTest, HideLevelOfARangeIsCommonOrNone) {
    TBuiltScore s(EngineFixtureText("hidden_note.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    ASSERT_NE(M.GetHideLevel(1), shlNone);
    EXPECT_EQ(M.GetHideLevel_Range(TKtRange::Create2(1, 1)), M.GetHideLevel(1));
    EXPECT_EQ(M.GetHideLevel_Range(TKtRange::Create2(0, 1)), shlNone);
    EXPECT_EQ(M.GetHideLevel_Range(TKtRange::Create(1, 0)), shlNone);
    EXPECT_EQ(M.GetHideLevel(99), shlNone);
}

// ---------------------------------------------------------------------------------------------------
// Highlight (articulations: 4 basic symbols, 6 attach symbols two per note)

TEST_F(SelectionTest, HighlightFlagsExactlyOneSymbol) {
    TBuiltScore s(EngineFixtureText("articulations.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    M.Highlight_SetToBasic(2);
    EXPECT_EQ(Flagged(M), "b2");
    EXPECT_TRUE(M.Highlight_IsNote());
    EXPECT_FALSE(M.Highlight_IsArticulation());
    M.Highlight_SetToAttach(5);
    EXPECT_EQ(Flagged(M), "a5");
    EXPECT_TRUE(M.Highlight_IsArticulation());
    EXPECT_TRUE(M.Highlight_IsAttach());
    EXPECT_FALSE(M.Highlight_IsNote());
    EXPECT_EQ(M.GetBasicIndexOfHighlight(), 2);
    EXPECT_EQ(M.Highlight_GetSymbolType(), sbstArticulation);
    // An index outside its buffer highlights nothing.
    M.Highlight_SetToAttach(6);
    EXPECT_TRUE(M.Highlight_IsEmpty());
    EXPECT_EQ(Flagged(M), "");
    M.Highlight_SetFromSymbolBufferIndex({sbtBasic, 3});
    EXPECT_TRUE(M.Highlight_IsReturn());
    M.Highlight_SetToPage(0);
    EXPECT_TRUE(M.Highlight_IsEmpty());
    EXPECT_EQ(M.Highlight_GetSymbol(), nullptr);
}

TEST_F(SelectionTest, LastNonEmptyHighlight) {
    TBuiltScore s(EngineFixtureText("articulations.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    using L = TrecVek4LastNonEmptyHighlight;
    EXPECT_EQ(TVek4SimpleBuffer::LastNonEmtpyHighlight_Get(), (L{0, false}));
    // SetTo records only the highlight it replaces.
    M.Highlight_SetToBasic(1);
    EXPECT_EQ(TVek4SimpleBuffer::LastNonEmtpyHighlight_Get(), (L{0, false}));
    M.Highlight_SetToAttach(4);
    EXPECT_EQ(TVek4SimpleBuffer::LastNonEmtpyHighlight_Get(), (L{1, false}));
    M.Highlight_Clear();
    EXPECT_EQ(TVek4SimpleBuffer::LastNonEmtpyHighlight_Get(), (L{4, true}));
    // Set records the new highlight; a page symbol and nothing never become it.
    TrecVek4Highlight H;
    H.InitializeToBasic(2);
    M.Highlight_Set(H);
    EXPECT_EQ(TVek4SimpleBuffer::LastNonEmtpyHighlight_Get(), (L{2, false}));
    H.InitializeToPage(0);
    M.Highlight_Set(H);
    M.Highlight_Clear();
    EXPECT_EQ(TVek4SimpleBuffer::LastNonEmtpyHighlight_Get(), (L{2, false}));
}

TEST_F(SelectionTest, SelectionFromHighlightAndHighlightMoves) {
    TBuiltScore s(EngineFixtureText("articulations.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    M.Highlight_SetToAttach(2); // on note 1
    EXPECT_EQ(M.GetSelectionFromHighlight(), Sel(Caret(1, true), Caret(1, true)));
    M.Highlight_SetToBasic(3); // the Return: its left side
    EXPECT_EQ(M.GetSelectionFromHighlight(), Sel(Caret(3, false), Caret(3, false)));

    TrecVek4Highlight H;
    EXPECT_FALSE(M.CanMoveHighlight_BasicSymbol(mdRight, H));
    ASSERT_TRUE(M.CanMoveHighlight_BasicSymbol(mdLeft, H));
    EXPECT_EQ(H.BasicIndex, 2);
    EXPECT_FALSE(M.CanMoveHighlight_BasicSymbol(mdUp, H));
    M.Highlight_SetToAttach(0);
    EXPECT_FALSE(M.CanMoveHighlight_BasicSymbol(mdLeft, H));
}

TEST_F(SelectionTest, InPlaceEditingOfANoteNeedsItsHighlightAndRightLines) {
    TBuiltScore s(EngineFixtureText("articulations.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    TrecVek4WithinSymbolEditStatusInfo &W = M.InternalStatus.WithinSymbolEditStatusInfo;
    W.bEnable = true;
    W.BufferIndex_NoteWithRighline = 1;
    M.Highlight_SetToBasic(1);
    // The note has no right lines.
    EXPECT_FALSE(M.WithinSymbolEdit_IsValid());
    EXPECT_EQ(M.WithinSymbolEdit_GetSymbol(), nullptr);

    M.WithinSymbolEdit_UpdataSymbolStatus(true);
    EXPECT_TRUE(M.Basic_GetSymbol(1)->bWithinSymbolEditStatus);
    EXPECT_TRUE(M.WithinSymbolEdit_Disable());
    EXPECT_EQ(W, TrecVek4WithinSymbolEditStatusInfo());
    EXPECT_FALSE(M.Basic_GetSymbol(1)->bWithinSymbolEditStatus);
    EXPECT_TRUE(M.Highlight_IsEmpty());
}

// ---------------------------------------------------------------------------------------------------
// Checking a selection against the model

TEST_F(SelectionTest, SelectionCheckReportsAndRepairs) {
    TBuiltScore s(EngineFixtureText("two_songs.vekabc")); // 17 symbols; 9 and 16 are Returns
    TVek4SimpleBuffer &M = *s.Model;
    struct Row {
        TrecVek4Selection Given;
        bool bResult;
        TrecVek4Selection Repaired;
    };
    const Row Rows[] = {
        {Sel(Caret(3, true), Caret(6, false)), true, Sel(Caret(3, true), Caret(6, false))},
        // The document end becomes the right side of the last symbol, a Return: then its left side.
        {Sel(Caret(17, false), Caret(17, false)), false, Sel(Caret(16, false), Caret(16, false))},
        {Sel(Caret(2, true), Caret(20, true)), false, Sel(Caret(0, false), Caret(0, false))},
        {Sel(Caret(-3, true), Caret(-3, true)), false, Sel(Caret(0, false), Caret(0, false))},
        // Right of a Return inside the score: the left side of the next symbol; still usable.
        {Sel(Caret(9, true), Caret(9, true)), true, Sel(Caret(10, false), Caret(10, false))},
    };
    for (const Row &r : Rows) {
        M.Selection_Set(r.Given);
        EXPECT_EQ(M.Selection_Check(false), r.bResult) << r.Given.CaretPos_End.BasicIndex;
        EXPECT_EQ(M.Selection_Get(), r.Given);
        EXPECT_EQ(M.Selection_Check(true), r.bResult);
        EXPECT_EQ(M.Selection_Get(), r.Repaired) << r.Given.CaretPos_End.BasicIndex;
    }
    TBuiltScore e(EngineFixtureText("empty_voice.vekabc"));
    e.Model->Selection_Set(Sel(Caret(2, true), Caret(2, true)));
    EXPECT_FALSE(e.Model->Selection_Check(true));
    EXPECT_EQ(e.Model->Selection_Get(), Sel(Caret(0, false), Caret(0, false)));
}

// ---------------------------------------------------------------------------------------------------
// Lines of a selection and its rectangles (caret_lines laid out by hand, see HandLaidLines.h)

TEST_F(SelectionTest, RectanglesOnePerSelectedLineOnTheLinesPage) {
    TBuiltScore s(EngineFixtureText("caret_lines.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    LayOutByHand(M);
    const float Dh = float(DocOptions_GetDigitSize().height());
    // From the left edge of the first symbol to 0.5 mm right of the last, as high as the caret.
    auto Expected = [&](const TrecVek4RectAtPage &R, int32_t APage, int32_t AFirst, int32_t ALast) {
        const TGPRectF F = M.Basic_GetSymbol(AFirst)->BoundsWithPos(),
                       L = M.Basic_GetSymbol(ALast)->BoundsWithPos();
        EXPECT_EQ(R.PageIndex, APage) << AFirst;
        EXPECT_NEAR(R.Rect.left(), F.left(), 1e-4) << AFirst;
        EXPECT_NEAR(R.Rect.right(), L.right() + 0.5, 1e-4) << AFirst;
        EXPECT_NEAR(R.Rect.top(), M.Basic_GetSymbol(AFirst)->GetPos().y() - 1.6 * Dh, 1e-4) << AFirst;
        EXPECT_NEAR(R.Rect.height(), 2.1 * Dh, 1e-4) << AFirst;
    };
    EXPECT_TRUE(M.GetSelectionRectArray().empty());

    // Symbols 1-4 over lines 0 and 1: the first line from the selection's start to its end, the second
    // from its start to the selection's end.
    M.Selection_Set(Sel(Caret(0, true), Caret(4, true)));
    std::vector<TrecVek4RectAtPage> R = M.GetSelectionRectArray();
    ASSERT_EQ(R.size(), 2u);
    Expected(R[0], 0, 1, 2);
    Expected(R[1], 0, 3, 4);
    EXPECT_EQ(M.Selection_GetLineRange(), TKtRange::Create2(0, 1));

    // Across a page: each rectangle on its line's page; selected backwards alike.
    M.Selection_Set(Sel(Caret(11, true), Caret(8, false)));
    R = M.GetSelectionRectArray();
    ASSERT_EQ(R.size(), 2u);
    Expected(R[0], 0, 8, 9);
    Expected(R[1], 1, 10, 11);

    // The score view's drag handle is the first rectangle.
    M.Selection_Set(Sel(Caret(11, true), Caret(13, true)));
    ASSERT_TRUE(M.DraggingSelctionBecomeAttachBranch_IsGood());
    QRect Bounds;
    QPoint First;
    ASSERT_TRUE(M.DraggingSelctionBecomeAttachBranch_GetSelectionInfo(Bounds, First));
    EXPECT_EQ(Bounds, M.PageRectToDeviceRect(M.GetSelectionRectArray().front()));
    EXPECT_EQ(First, M.PagePosToDevicePos(TrecVek4PagePos::Create(1, M.Basic_GetSymbol(12)->GetPos())));
    EXPECT_TRUE(M.DraggingSelctionBecomeAttachBranch_PtInSelection(Bounds.center()));
    EXPECT_FALSE(M.DraggingSelctionBecomeAttachBranch_PtInSelection(Bounds.bottomRight() + QPoint(3, 3)));
    // Over two lines, or with no note left without the Return, it cannot become a temporary voice.
    M.Selection_Set(Sel(Caret(8, true), Caret(10, true)));
    EXPECT_FALSE(M.DraggingSelctionBecomeAttachBranch_IsGood());
    EXPECT_FALSE(M.DraggingSelctionBecomeAttachBranch_GetSelectionInfo(Bounds, First));
    EXPECT_EQ(Bounds, QRect());
    M.Selection_Set(Sel(Caret(17, true), Caret(18, true)));
    EXPECT_FALSE(M.DraggingSelctionBecomeAttachBranch_IsGood());
}

TEST_F(SelectionTest, LineParagraphAndMeasureRangesOfTheSelection) {
    TBuiltScore s(EngineFixtureText("caret_lines.vekabc"));
    TVek4SimpleBuffer &M = *s.Model;
    LayOutByHand(M);
    M.Selection_Set(Sel(Caret(13, false), Caret(13, false)));
    EXPECT_EQ(M.Selection_GetLineRange(), TKtRange::Create(5, 1));
    EXPECT_EQ(M.Selection_GetMeasureRange(), TKtRange::Create(4, 1));
    // A barline at the selection's start closes the measure before it and does not select it.
    M.Selection_Set(Sel(Caret(8, true), Caret(12, true)));
    EXPECT_EQ(M.Selection_GetBasicRange(), TKtRange::Create2(9, 12));
    EXPECT_EQ(M.Selection_GetMeasureRange(), TKtRange::Create2(3, 4));
    EXPECT_EQ(M.Selection_GetLineRange(), TKtRange::Create2(3, 5));
    EXPECT_EQ(M.Selection_GetParagraphRange(), TKtRange::Create(2, 1));
    // The Return closing paragraph 0 and the lone Return of paragraph 1.
    M.Selection_Set(Sel(Caret(4, true), Caret(6, true)));
    EXPECT_EQ(M.Selection_GetParagraphRange(), TKtRange::Create2(0, 1));
}

// ---------------------------------------------------------------------------------------------------
// Highlighted colour mode

TEST_F(SelectionTest, HighlightedModeColoursByKind) {
    const TrecVek4ApplicationOptions_Page_Color &C = ApplicationOptions().Page.Color;
    ASSERT_NE(C.HighlightedMode_GetColor_Melody(), C.HighlightedMode_GetColor_SinglePart_OftenSymbol());
    TBuiltScore s(
        EngineFixtureText("articulations.vekabc")); // notes 0-2 with two articulations each, a Return
    TVek4SimpleBuffer &M = *s.Model;
    const TGPColor Before = M.Basic_GetSymbol(3)->GetColor();
    M.HighlightedMode_SetColor_BasicIndexRange_MainMelody(TKtRange::Create2(0, 3));
    EXPECT_EQ(M.Basic_GetSymbol(0)->GetColor(), C.HighlightedMode_GetColor_Melody());
    EXPECT_EQ(M.Attach_GetSymbol(1)->GetColor(), C.HighlightedMode_GetColor_SinglePart_OftenSymbol());
    EXPECT_EQ(M.Basic_GetSymbol(3)->GetColor(), Before);
    // A part of a multi-part line: one colour for the symbols and their attachments.
    const TGPColor Part = C.HighlightedMode_GetColor_MultiPart(3, 2);
    M.HighlightedMode_SetColor_BasicIndexRange(TKtRange::Create2(1, 3), Part, true);
    EXPECT_EQ(M.Basic_GetSymbol(3)->GetColor(), Part);
    EXPECT_EQ(M.Attach_GetSymbol(2)->GetColor(), Part);
    EXPECT_EQ(M.Attach_GetSymbol(1)->GetColor(), C.HighlightedMode_GetColor_SinglePart_OftenSymbol());

    // The build colours the accompaniment when the mode is on.
    const bool bWas = References().bHighlightedMode;
    References().bHighlightedMode = true;
    TBuiltScore t(EngineFixtureText("two_songs.vekabc")); // accompaniment 2-5: marker, notes, marker
    References().bHighlightedMode = bWas;
    for (int32_t i = 2; i <= 5; ++i)
        EXPECT_EQ(t.Model->Basic_GetSymbol(i)->GetColor(),
                  C.HighlightedMode_GetColor_SinglePart_AccompMelody())
            << i;
    // Barlines keep the barline colour in every colouring.
    TBuiltScore u(EngineFixtureText("two_songs.vekabc"));
    u.Model->HighlightedMode_SetColor_BasicIndexRange(TKtRange::Create2(5, 7), Part, false);
    EXPECT_EQ(u.Model->Basic_GetSymbol(6)->GetColor(), C.HighlightedMode_GetColor_Barline());
    EXPECT_EQ(u.Model->Basic_GetSymbol(7)->GetColor(), Part);
}
