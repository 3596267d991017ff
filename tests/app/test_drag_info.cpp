// The drag record's rules as tables: which end of a line symbol a press takes, how a pulled end moves with
// its 6-pixel floor and what length change it reports, the axis a limited move keeps, the kind of drag by
// the dragged symbol and the keys held (derived anew at every move), and what a double click runs.

#include "Vek4.Form.Main.DblClick.h"
#include "Vek4.Form.Main.DragInfo.h"

#include "AppForTests.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds the record as it stands right after a press: dsBefore, the symbol's rectangle and the
// press point. Attaching the buffer index to 0 makes it count as a press on a symbol, so a test of
// a press on empty space has to invalidate the index again. MouseMove is left alone, so a test
// that needs a mouse position sets it before asking for the current rectangle.
TrecVek4DragInfo PressedAt(QRect ARect, QPoint APress) {
    TrecVek4DragInfo D;
    D.Status = dsBefore;
    D.MouseDown.SymbolRect = ARect;
    D.MouseDown.MousePos = APress;
    D.MouseDown.SymbolBufferIndex.InitializeToAttach(0);
    return D;
}

// These are the combinations of the three keys except all three held together, which no table here
// covers.
const TShiftState None, Shift{ssShift}, Alt{ssAlt}, Ctrl{ssCtrl}, ShiftAlt{ssShift, ssAlt},
    CtrlShift{ssCtrl, ssShift}, CtrlAlt{ssCtrl, ssAlt};

} // namespace

TEST(DragInfo, ALineSymbolIsPulledAtTheOuterQuarterOfItsLongerSide) {
    // A wide line 100 x 8 at (100, 50) has its ends at x < 125 and x > 175; a tall one 8 x 100 at (100, 50)
    // at y < 75 and y > 125.
    const QRect Wide(100, 50, 100, 8), Tall(100, 50, 8, 100), Square(100, 50, 40, 40);
    // Pos is the code that the table of drag kinds further down takes as LinePos: 1 left, 2 right,
    // 3 top, 4 bottom, and 0 for the middle, where the symbol is moved instead of resized. Both
    // limits are strict, so a press exactly on 125 or 175 is still the middle.
    const struct {
        QRect Rect;
        QPoint Press;
        int32_t Pos;
    } cases[] = {
        {Wide, {110, 54}, 1},
        {Wide, {124, 54}, 1},
        {Wide, {125, 54}, 0},
        {Wide, {150, 54}, 0},
        {Wide, {175, 54}, 0},
        {Wide, {176, 54}, 2},
        {Wide, {199, 54}, 2},
        {Tall, {104, 60}, 3},
        {Tall, {104, 75}, 0},
        {Tall, {104, 126}, 4},
        {Square, {105, 100}, 1},              // equal sides count as wide
        {QRect(100, 50, 0, 8), {100, 54}, 0}, // empty: the middle
        {QRect(), {0, 0}, 0},
    };
    // The Square row can tell the two axes apart. Taken as wide, its limit is 100 + 40 / 4 = 110
    // and x = 105 gives 1; taken as tall, y = 100 would lie beyond 50 + 30 = 80 and give 4. The
    // press is below the square, so the result also shows that only the coordinate along the
    // longer side counts.
    for (const auto &c : cases)
        EXPECT_EQ(PressedAt(c.Rect, c.Press).GetDragPosForLineSymbolWhenStart(), c.Pos)
            << c.Press.x() << "," << c.Press.y();
}

// The end opposite the pulled one stays where it is, and the part of the offset across the line is
// ignored. For example, Wide covers x from 100 to 140; pulling its left end by 60 asks for 160,
// but the end stops at 140 - 6 = 134, so the length goes from 40 to 6 and the reported change is
// -34.
TEST(DragInfo, APulledEndMovesWithTheMouseDownToSixPixels) {
    const QRect Wide(100, 50, 40, 8), Tall(100, 50, 8, 40);
    // Delta is the new length minus the old one, so it is positive for a longer line whichever end
    // is pulled: moving the left end by -10 gives +10. Rows with bResult false expect an empty
    // rectangle, srtToRight and 0, so a caller has to look at the result before using the resize
    // info.
    const struct {
        TVek4DragStatus Status;
        QRect Start;
        QPoint Offset;
        bool bResult;
        QRect Now;
        TVek4SymbolResizeType Type;
        float Delta;
    } cases[] = {
        {dsResizeToLeft, Wide, {-10, 3}, true, QRect(90, 50, 50, 8), srtToLeft, 10},
        {dsResizeToLeft, Wide, {20, 0}, true, QRect(120, 50, 20, 8), srtToLeft, -20},
        // No shorter than 6 pixels, and the reported change stops there too.
        {dsResizeToLeft, Wide, {60, 0}, true, QRect(134, 50, 6, 8), srtToLeft, -34},
        {dsResizeToRight, Wide, {15, -4}, true, QRect(100, 50, 55, 8), srtToRight, 15},
        {dsResizeToRight, Wide, {-50, 0}, true, QRect(100, 50, 6, 8), srtToRight, -34},
        {dsResizeToTop, Tall, {0, -5}, true, QRect(100, 45, 8, 45), srtToTop, 5},
        {dsResizeToTop, Tall, {0, 39}, true, QRect(100, 84, 8, 6), srtToTop, -34},
        {dsResizeToBottom, Tall, {7, 12}, true, QRect(100, 50, 8, 52), srtToBottom, 12},
        {dsResizeToBottom, Tall, {0, -100}, true, QRect(100, 50, 8, 6), srtToBottom, -34},
        // A line already shorter than the floor is not pulled at its left or top end.
        {dsResizeToLeft, QRect(100, 50, 5, 8), {-10, 0}, false, QRect(), srtToRight, 0},
        {dsResizeToTop, QRect(100, 50, 8, 5), {0, -10}, false, QRect(), srtToRight, 0},
        {dsResizeToLeft, QRect(), {-10, 0}, false, QRect(), srtToRight, 0},
        {dsMoveAny, Wide, {10, 0}, false, QRect(), srtToRight, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto &c = cases[i];
        // Each case gets a fresh record, so no rectangle is carried over from the case before. The
        // press point itself does not matter here, only its distance to the mouse: for the Tall
        // rows it lies outside the symbol.
        TrecVek4DragInfo D = PressedAt(c.Start, {120, 54});
        D.Status = c.Status;
        D.MouseMove.MousePos = D.MouseDown.MousePos + c.Offset;
        TrecVek4SymbolResizeInfo R;
        EXPECT_EQ(D.UpdateSymbolRectNow_ForResizingLineSymbol(R), c.bResult) << "case " << i;
        EXPECT_EQ(D.GetSymbolRectOfNow(), c.Now) << "case " << i;
        EXPECT_EQ(R.ResizeType, c.Type) << "case " << i;
        EXPECT_FLOAT_EQ(R.LengthDelta, c.Delta) << "case " << i;
    }
}

TEST(DragInfo, ALimitedMoveKeepsTheAxisItMostlyGoesAlong) {
    // The component with the larger absolute value is kept and the other becomes 0. The signs must
    // not enter the comparison: {-10, 9} stays horizontal because 10 is more than 9, although -10
    // is less than 9.
    const struct {
        QPoint Delta, Limited;
    } cases[] = {{{10, 3}, {10, 0}},
                 {{-10, 9}, {-10, 0}},
                 {{3, -10}, {0, -10}},
                 {{5, 5}, {0, 5}}, // a diagonal goes up or down
                 {{0, 0}, {0, 0}}};
    for (const auto &c : cases)
        EXPECT_EQ(TrecVek4DragInfo::Drag_GetNewDeltaWhenIsLimited(c.Delta), c.Limited) << c.Delta.x();

    // The feedback rectangle follows the mouse on that axis in a limited move or copy, freely otherwise.
    for (const TVek4DragStatus S : {dsMoveAny, dsMoveLimit, dsMoveLimit2, dsDuplicateAny, dsDuplicateLimit}) {
        // The mouse goes from (15, 12) to (45, 16), a delta of (30, 4). Added to the start corner
        // (10, 10) that gives (40, 14) for a free drag; a limited one drops the 4 and gives (40,
        // 10). The size stays 20 x 5.
        TrecVek4DragInfo D = PressedAt(QRect(10, 10, 20, 5), {15, 12});
        D.Status = S;
        D.MouseMove.MousePos = QPoint(45, 16);
        EXPECT_TRUE(D.GetSymbolRectNowByTranslateSymbolRectStart());
        const bool bLimited = S == dsMoveLimit || S == dsMoveLimit2 || S == dsDuplicateLimit;
        EXPECT_EQ(D.GetSymbolRectOfNow(), QRect(bLimited ? QPoint(40, 10) : QPoint(40, 14), QSize(20, 5)))
            << S;
        // The offset is measured between the corners of the two rectangles, so it already carries
        // the axis limit: (30, 0) in a limited drag, not the mouse's own (30, 4).
        EXPECT_EQ(D.GetOffsetOfSymbolRect(), D.GetSymbolRectOfNow().topLeft() - QPoint(10, 10));
    }

    // An area is spanned by the press and the mouse whichever way the mouse went.
    TrecVek4DragInfo D = PressedAt(QRect(), {50, 40});
    // The mouse ends to the left of the press and below it, so the corner has to be put together
    // from both points: the smaller x, 20, and the smaller y, 40. Width and height are the plain
    // differences, 50 - 20 = 30 and 60 - 40 = 20; a QRect made from two corner points would count
    // the last pixel too and give 31 x 21.
    D.MouseMove.MousePos = QPoint(20, 60);
    D.GetSymbolRectBetweenDownAndNow();
    EXPECT_EQ(D.GetSymbolRectOfNow(), QRect(20, 40, 30, 20));
}

TEST(DragInfo, TheKindOfDragFollowsTheSymbolAndTheKeys) {
    // The order of this array is the order of the seven Status columns below, and it differs from
    // the order in which the constants are declared. A change here needs every row rearranged.
    const TShiftState Keys[] = {None, Shift, Alt, ShiftAlt, Ctrl, CtrlShift, CtrlAlt};
    // Alt has opposite effects on the first two kinds: it takes dskAttachBranch from dsMoveAny2 to
    // dsMoveAny, and dskAttachments from dsMoveAny to dsMoveAny2. A LinePos other than 0 overrides
    // the keys, so Ctrl on a line's end resizes it and does not copy it.
    const struct {
        TVek4DragSymbolKind Kind;
        int32_t LinePos;
        TVek4DragStatus Status[7];
    } rows[] = {
        {dskAttachBranch,
         0,
         {dsMoveAny2, dsMoveLimit2, dsMoveAny, dsMoveLimit, dsDuplicateAny, dsDuplicateLimit, dsMoveAny}},
        {dskAttachments,
         0,
         {dsMoveAny, dsMoveLimit, dsMoveAny2, dsMoveLimit2, dsDuplicateAny, dsDuplicateLimit, dsMoveAny}},
        {dskAttachments,
         1,
         {dsResizeToLeft, dsResizeToLeft, dsResizeToLeft, dsResizeToLeft, dsResizeToLeft, dsResizeToLeft,
          dsResizeToLeft}},
        {dskAttachments,
         2,
         {dsResizeToRight, dsResizeToRight, dsResizeToRight, dsResizeToRight, dsResizeToRight,
          dsResizeToRight, dsResizeToRight}},
        {dskAttachments,
         3,
         {dsResizeToTop, dsResizeToTop, dsResizeToTop, dsResizeToTop, dsResizeToTop, dsResizeToTop,
          dsResizeToTop}},
        {dskAttachments,
         4,
         {dsResizeToBottom, dsResizeToBottom, dsResizeToBottom, dsResizeToBottom, dsResizeToBottom,
          dsResizeToBottom, dsResizeToBottom}},
        {dskLyric, 0, {dsMoveAny, dsMoveAny, dsMoveAny, dsMoveAny, dsMoveAny, dsMoveAny, dsMoveAny}},
        {dskPageSymbol,
         0,
         {dsMoveAny, dsMoveLimit, dsMoveAny, dsMoveAny, dsDuplicateAny, dsDuplicateLimit, dsMoveAny}},
    };
    for (const auto &r : rows)
        for (size_t k = 0; k < std::size(Keys); ++k) {
            // No row expects dsBefore, so a call that returned true without setting the status
            // would fail the comparison.
            TVek4DragStatus S = dsBefore;
            EXPECT_TRUE(Drag_StatusFromSymbolAndKeys(r.Kind, r.LinePos, Keys[k], S));
            EXPECT_EQ(S, r.Status[k]) << "kind " << int(r.Kind) << " line pos " << r.LinePos << " keys " << k;
        }
    TVek4DragStatus S = dsBefore;
    // On false the output keeps the caller's value. Drag_DecideStatus shows the same for a whole
    // record in the next test, where dskOther leaves a running drag's status as it was.
    EXPECT_FALSE(Drag_StatusFromSymbolAndKeys(dskOther, 0, Ctrl, S));
    EXPECT_EQ(S, dsBefore);
}

TEST(DragInfo, EveryMoveDerivesTheKindAgainSoReleasingCtrlTurnsACopyIntoAMove) {
    // One record goes through all the steps up to the second dsNone, and each step starts from the
    // status the last one left, so their order matters.
    TrecVek4DragInfo D = PressedAt(QRect(10, 10, 20, 5), {15, 12});
    // Until the view calls it a drag the press is only a press.
    D.Drag_DecideStatus(true, false, dskAttachments, 0, Ctrl);
    EXPECT_EQ(D.Status, dsBefore);
    D.Drag_DecideStatus(true, true, dskAttachments, 0, Ctrl);
    EXPECT_EQ(D.Status, dsDuplicateAny);
    D.Drag_DecideStatus(true, true, dskAttachments, 0, None);
    EXPECT_EQ(D.Status, dsMoveAny);
    D.Drag_DecideStatus(true, true, dskAttachments, 0, CtrlShift);
    EXPECT_EQ(D.Status, dsDuplicateLimit);
    // A symbol without a drag of its own leaves the kind as it was.
    D.Drag_DecideStatus(true, true, dskOther, 0, None);
    EXPECT_EQ(D.Status, dsDuplicateLimit);
    // The first argument turned false ends the drag, even though the second still calls it one.
    D.Drag_DecideStatus(false, true, dskAttachments, 0, None);
    EXPECT_EQ(D.Status, dsNone);
    // No press started a drag: nothing starts one later.
    D.Drag_DecideStatus(true, true, dskAttachments, 0, None);
    EXPECT_EQ(D.Status, dsNone);

    TrecVek4DragInfo Area = PressedAt(QRect(), {15, 12});
    // Undoes the index that PressedAt attached. Without a symbol under the press the drag becomes
    // dsNoSymbol, the kind for spanning an area, and Ctrl does not change that.
    Area.MouseDown.SymbolBufferIndex.SetToInvalid();
    Area.Drag_DecideStatus(true, true, dskOther, 0, Ctrl);
    EXPECT_EQ(Area.Status, dsNoSymbol);
    TrecVek4DragInfo Selection = PressedAt(QRect(10, 10, 20, 5), {15, 12});
    // The flag decides before the symbol does: the index is still attached and the kind is
    // dskOther, yet the drag becomes dsSelectionToBranch.
    Selection.DraggingSelectionBecomeAttachBranch_bMousePressedInSelection = true;
    Selection.Drag_DecideStatus(true, true, dskOther, 0, Ctrl);
    EXPECT_EQ(Selection.Status, dsSelectionToBranch);
    // Back to no drag, the press-in-selection flag is the press handler's to clear.
    Selection.SetToDefault();
    EXPECT_EQ(Selection.Status, dsNone);
    EXPECT_TRUE(Selection.MouseDown.SymbolBufferIndex.IsInvalid());
    // SetToDefault invalidates the index but keeps this flag. A press handler that did not clear
    // it would let the next drag turn into dsSelectionToBranch as well.
    EXPECT_TRUE(Selection.DraggingSelectionBecomeAttachBranch_bMousePressedInSelection);
}

TEST(DblClick, EachSymbolAndKeysRunOneEntry) {
    // (kind, keys, standard mode) -> the entry and its arguments as text; "" for nothing.
    const struct {
        // The leading 7 in the expected text is the symbol index passed to DblClick_SymbolCall.
        // The mode matters for some rows: Ctrl on a lyric and a plain double click on a memo run
        // something only in standard mode. Alt and Shift+Alt on a lyric share one entry and differ
        // in its first flag.
        TVek4SymbolType Type;
        TShiftState Keys;
        bool bStandard;
        const char *Call;
    } rows[] = {
        {sbstLyric, None, false, "DoEditLyricVerse(7,0,0,0,F,F)"},
        {sbstLyric, Shift, false, "Operation_DblClick_Lyric(7,0,0,0,F,F)"},
        {sbstLyric, Ctrl, false, ""},
        {sbstLyric, Ctrl, true, "Operation_ReformatLyricsVerseFromPos_StandardMode(7,0,0,0,F,F)"},
        {sbstLyric, Alt, true, "Operation_MoveLyrics(7,0,0,0,F,F)"},
        {sbstLyric, ShiftAlt, true, "Operation_MoveLyrics(7,0,0,0,T,F)"},
        {sbstLyric, CtrlShift, true, "Operation_MergeLyric(7,0,0,0,F,F)"},
        {sbstLyric, CtrlAlt, true, ""},
        {sbstNote, None, true, "Operation_AddLyricVerse(7,0,0,0,F,F)"},
        {sbstNote, Shift, false, "Operation_DblClick_Note(7,0,0,0,F,F)"},
        {sbstNote, Ctrl, true, ""},
        {sbstArc, CtrlAlt, true, "Operation_DblClick_Arc(7,0,0,0,F,F)"},
        {sbstText, None, false, "Operation_DblClick_Text(7,0,0,0,F,F)"},
        {sbstBarline, Shift, true, "Operation_DblClick_Barline(7,0,0,0,F,F)"},
        {sbstMeter, None, true, "Operation_DblClick_Meter(7,0,0,0,F,F)"},
        {sbstReturn, None, true, "Operation_DblClick_Return(7,0,0,0,F,F)"},
        {sbstAccompMarker, None, true, "Operation_DblClick_AccompMarker(7,0,0,0,F,F)"},
        {sbstFangZi, None, false, "Operation_DblClick_FangZi(7,0,0,0,F,F)"},
        {sbstArticulation, None, false, "Operation_DblClick_Articulation(7,0,0,0,F,F)"},
        {sbstAttachText, Alt, false, "Operation_DblClick_AttachText(7,2,0,0,F,F)"},
        {sbstAttachBranch, None, false, "Operation_DblClick_AttachBranch(7,0,0,0,F,F)"},
        {sbstAttachBrace, None, false, "Operation_DblClick_AttachBrace(7,0,0,0,F,F)"},
        {sbstAttachArc, None, false, "Operation_DblClick_AttachArc(7,0,0,0,F,F)"},
        {sbstAttachFangZi, Ctrl, false, "Operation_DblClick_AttachFangZi(7,0,0,0,F,F)"},
        {sbstAttachDynamic, None, false, "Operation_DblClick_AttachDynamic(7,0,0,0,F,F)"},
        {sbstAttachOften, None, false, "Operation_DblClick_AttachOften(7,0,0,0,F,F)"},
        {sbstAttachExtend, None, false, "Operation_DblClick_AttachExtend(7,0,0,0,F,F)"},
        {sbstMemo, None, true, "Operation_DblClick_Memo(7,0,0,0,F,F)"},
        {sbstMemo, None, false, ""},
        {sbstTitleBlock, Shift, true, "Operation_DblClick_TitleBlockAsPageSymbol(7,0,0,0,F,F)"},
        {sbstKeySignature, None, true, ""},
    };
    for (const auto &r : rows) {
        TrecVek4CommandCall C;
        const bool bRun = DblClick_SymbolCall(r.Type, 7, r.Keys, r.bStandard, C);
        // When nothing is run the call record is not read; an empty string stands in for it and
        // matches the "" rows.
        EXPECT_EQ(bRun ? (C.Id + C.Args.ToText()).toStdString() : std::string(), r.Call)
            << int(r.Type) << " keys " << r.Keys.ToInteger() << " standard " << r.bStandard;
    }

    // A temporary voice by the keys; any other keys go on to its row above.
    const auto Branch = [](TShiftState AKeys) {
        // The calls are joined in the order they are returned, so the comparison checks their
        // sequence too. That matters for Shift, the one combination here that gives two calls.
        QStringList L;
        for (const TrecVek4CommandCall &C : DblClick_AttachBranchCalls(3, AKeys))
            L << C.Id + C.Args.ToText();
        return L.join(u' ').toStdString();
    };
    EXPECT_EQ(
        Branch(Shift),
        "AttachBranch_SetWithinSymbolEdit(0,0,0,0,T,F) AttachBranch_StartWithinSymbolEdit(0,0,0,0,F,F)");
    EXPECT_EQ(Branch(Ctrl), "AttachBranch_ToggleAutoAlign(3,0,0,0,F,F)");
    EXPECT_EQ(Branch(Alt), "AttachBranch_ToggleStyle(3,0,0,0,F,F)");
    EXPECT_EQ(Branch(CtrlAlt), "Operation_AttachBranch_Check(3,0,0,0,T,F)");
    EXPECT_EQ(Branch(CtrlShift), "Operation_AttachBranch_CopyToInternalClipboard(3,0,0,0,T,F)");
    EXPECT_EQ(Branch(None), "");
    EXPECT_EQ(Branch(ShiftAlt), "");
}

TEST(DblClick, TheChooserOfOverlappingSyllablesListsThemUnderItsHeading) {
    // QMenu is a widget, and Qt ends the process when a widget is created without a QApplication.
    ASSERT_TRUE(EnsureWidgetApplication());
    // The menu gets no parent, so the unique_ptr is what deletes it.
    std::unique_ptr<QMenu> Menu(
        DblClick_CreateLyricOverlayMenu(nullptr, {QStringLiteral("la"), QStringLiteral("li")}));
    const QList<QAction *> Items = Menu->actions();
    // Two syllables and the heading make three items, so the syllables start at position 1.
    ASSERT_EQ(Items.size(), 3);
    EXPECT_EQ(Items[0]->text(), QStringLiteral("请选择重叠的歌词段落："));
    // Disabled, the heading can be read but not chosen by the user.
    EXPECT_FALSE(Items[0]->isEnabled());
    EXPECT_EQ(Items[1]->text(), QStringLiteral("la"));
    EXPECT_EQ(Items[2]->text(), QStringLiteral("li"));
    // The item's data picks the lyric, not its caption; the heading picks none.
    const std::vector<int32_t> Lyrics{12, 30};
    // Besides the heading, two more cases give -1: an item whose position lies beyond the list, as
    // the second syllable does with only {12}, and a null action, which QMenu::exec returns when
    // the menu is closed without a choice. A caller must check for -1 before using the result as a
    // lyric index.
    EXPECT_EQ(DblClick_LyricOverlayChoice(Items[0], Lyrics), -1);
    EXPECT_EQ(DblClick_LyricOverlayChoice(Items[1], Lyrics), 12);
    EXPECT_EQ(DblClick_LyricOverlayChoice(Items[2], Lyrics), 30);
    EXPECT_EQ(DblClick_LyricOverlayChoice(Items[2], {12}), -1);
    EXPECT_EQ(DblClick_LyricOverlayChoice(nullptr, Lyrics), -1);
}
