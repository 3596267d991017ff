// The score view's mouse and keys as the main window takes them: a left-button drag selects from the
// press to the mouse, a click inside the selection collapses it, a right-button drag pans only beyond
// 3 pixels, extend and page mode highlight what is clicked, the cursor tells what a click would do, and
// the move keys of standard and layout mode move the caret or, with Shift, the selection's end.
//
// The document has two lines: "1 2 | 3 4 $" (basic symbols 0 .. 5) and "5 6 | 7 1 $" (6 .. 11).

#include "AppForTests.h"

#include "MyUtils.Keyboard.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Form.Main.h"

#include <QFile>
#include <QCursor>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

TrecVek4CaretPos_Index Caret(int32_t AIndex, bool bRight) {
    return TrecVek4CaretPos_Index::Create(AIndex, bRight);
}

class MainFormEvents : public ::testing::Test {
protected:
    void SetUp() override {
        UseTemporaryProgramFolder(Dir);

        QString text;
        int32_t version = 0;
        ASSERT_EQ(ABC_Document_LoadFromFile(QStringLiteral(VEKARN_FIXTURES "/app/four_notes.vekabc"), text,
                                            version),
                  dlrOK);
        text.replace(QStringLiteral("1 2 | 3 4 $"), QStringLiteral("1 2 | 3 4 $\r5 6 | 7 1 $"));
        const QString path = Dir.filePath(QStringLiteral("two_lines.vekabc"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ABC_Document_ToFileBytes(text));
        f.close();

        Form = std::make_unique<TFormVek4Main>(TVek4MainFormPrompts{});
        ASSERT_FALSE(Form->FormCreateFailed());
        Form->SetInstanceLockFileName(Dir.filePath(QStringLiteral("instance.lock")));
        Form->SetCommandLine({path});
        Form->FormActivate();
        ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
        ASSERT_EQ(Form->GetSimpleBuffer()->Basic_GetCount(), 12);
        Form->resize(900, 700);
        Form->show();
        Form->Redraw(false);
    }
    void TearDown() override {
        Form.reset();
        BaseFolder_Clear();
    }

    TKtScorePanel &Panel() { return *Form->GetScorePanel(); }
    TVek4SimpleBuffer &Model() { return *Form->GetSimpleBuffer(); }

    // The device point in the middle of a basic symbol's line height, horizontally at its left or right
    // edge moved inwards a little.
    QPoint PointAt(int32_t ABasicIndex, bool bRight) {
        TrecVek4CaretPos_PtAndSize c;
        Model().ConvertCaretInfo_IndexToPosAndSize(Caret(ABasicIndex, bRight), c);
        const QPointF p(c.PtLT.PosAtPage.x() + (bRight ? -0.3 : 0.3), c.PtLT.PosAtPage.y() + c.Height / 2);
        return Panel().PagePosToDevicePos(TrecVek4PagePos::Create(c.PtLT.PageIndex, p));
    }
    void Press(QPoint P, TMouseButton AButton = mbLeft, TShiftState AShift = {}) {
        TrecVek4ScorePanelEventInfo info;
        info.aType = spetPaintBoxMouseDown;
        info.MouseDown_Button = AButton;
        info.MouseDown_Shift = AShift;
        info.MouseDown_X = P.x();
        info.MouseDown_Y = P.y();
        Form->ScorePanelEventHandler(Panel(), info);
    }
    void Move(QPoint P, TShiftState AShift = {}, bool bDragging = false) {
        TrecVek4ScorePanelEventInfo info;
        info.aType = spetPaintBoxMouseMove;
        info.bDragging = bDragging;
        info.MouseMove_Shift = AShift;
        info.MouseMove_X = P.x();
        info.MouseMove_Y = P.y();
        Form->ScorePanelEventHandler(Panel(), info);
    }
    void Release(QPoint P, TMouseButton AButton = mbLeft) {
        TrecVek4ScorePanelEventInfo info;
        info.aType = spetPaintBoxMouseUp;
        info.MouseUp_Button = AButton;
        info.MouseUp_X = P.x();
        info.MouseUp_Y = P.y();
        Form->ScorePanelEventHandler(Panel(), info);
    }
    // The key as the view hands it on: the view keeps none. True when a command took it.
    bool Key(uint16_t AKey, TShiftState AShift = {}) {
        uint16_t key = AKey;
        const bool bTaken = Form->FormKeyDown(key, AShift);
        EXPECT_EQ(key, 0);
        return bTaken;
    }

    QTemporaryDir Dir;
    // Options, references and application options go back when the test ends.
    TVek4DocumentScope Scope;
    std::unique_ptr<TFormVek4Main> Form;
};

} // namespace

TEST_F(MainFormEvents, DraggingTheLeftButtonSelectsFromThePressToTheMouse) {
    const QPoint from = PointAt(0, false);
    const QPoint to = PointAt(3, true);
    Press(from);
    EXPECT_EQ(Form->GetCaretPos(), Caret(0, false));
    Move(to);
    TrecVek4Selection sel = Form->GetSelection();
    EXPECT_EQ(sel.CaretPos_Start, Caret(0, false));
    EXPECT_EQ(sel.CaretPos_End, Caret(3, true));
    EXPECT_FALSE(Form->GetCaretShow());

    // Off the pages the selection stays as it was; the release keeps what the drag made.
    Move(QPoint(-500, -500));
    Release(to);
    sel = Form->GetSelection();
    EXPECT_EQ(sel.CaretPos_Start, Caret(0, false));
    EXPECT_EQ(sel.CaretPos_End, Caret(3, true));

    // Moving without a button changes nothing.
    Move(PointAt(1, true));
    EXPECT_EQ(Form->GetSelection().CaretPos_End, Caret(3, true));
}

TEST_F(MainFormEvents, AClickInsideTheSelectionCollapsesItThere) {
    TrecVek4Selection sel;
    sel.Initialize(Caret(0, false), Caret(4, true));
    Form->SetSelection(sel);
    Form->Redraw_Fast(false);
    const QPoint inside = PointAt(1, true);
    Press(inside);
    // The press alone moves nothing: it may start dragging the selection.
    EXPECT_FALSE(Form->GetSelection().IsEmpty());
    Release(inside);
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
    EXPECT_EQ(Form->GetCaretPos(), Caret(1, true));

    // Dragging the selection onto a note selects nothing there: the selection becomes a temporary voice
    // of the note it is dropped on.
    Form->SetSelection(sel);
    Press(inside);
    Move(PointAt(7, true), {}, true);
    Release(PointAt(7, true));
    ASSERT_EQ(Model().Attach_GetCount(), 1);
    EXPECT_TRUE(Model().Attach_IsAttachBranch(0));
    EXPECT_GT(Model().Attach_GetBasicIndex(0), 4);
    EXPECT_TRUE(Model().Basic_IsNote(Model().Attach_GetBasicIndex(0)));
    EXPECT_TRUE(Form->GetSelection().IsEmpty());

    // A press outside the selection moves the caret at once.
    Press(PointAt(7, true));
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
    EXPECT_EQ(Form->GetCaretPos(), Caret(7, true));
    Release(PointAt(7, true));

    // The second press of a double click leaves the caret alone.
    Press(PointAt(3, true), mbLeft, TShiftState{ssLeft, ssDouble});
    EXPECT_EQ(Form->GetCaretPos(), Caret(7, true));
}

TEST_F(MainFormEvents, TheRightButtonPansOnlyBeyondThreePixels) {
    const QPoint start(300, 300);
    const TGPPointF location = Panel().GetTransformInfo().Location;
    Press(start, mbRight);
    Move(start + QPoint(3, -3));
    EXPECT_EQ(Panel().GetTransformInfo().Location, location);
    Move(start + QPoint(0, 4));
    const TGPPointF panned = Panel().GetTransformInfo().Location;
    EXPECT_NE(panned, location);
    // Once under way every move pans; the caret never moves.
    Move(start + QPoint(0, 5));
    EXPECT_NE(Panel().GetTransformInfo().Location, panned);
    Release(start + QPoint(0, 5), mbRight);
    EXPECT_EQ(Form->GetCaretPos(), Caret(0, false));
    const TGPPointF after = Panel().GetTransformInfo().Location;
    Move(start + QPoint(0, 40));
    EXPECT_EQ(Panel().GetTransformInfo().Location, after);
}

TEST_F(MainFormEvents, ExtendAndPageModeHighlightWhatIsClicked) {
    Form->Operation_SetEditMode(emExtend);
    const QPoint note = Model().GetDevicePosOfBasicSymbolRefPt(3);
    Press(note);
    Release(note);
    ASSERT_EQ(Form->GetCurrBufferPos().BasicIndex, 3);
    EXPECT_EQ(Form->GetHighlight().BasicIndex, 3);
    Press(QPoint(-500, -500));
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());

    Form->Operation_SetEditMode(emPage);
    TrecVek4Highlight h;
    h.InitializeToBasic(3);
    Form->SetHighlight(h);
    Press(note);
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());
    EXPECT_EQ(Form->GetCurrPageIndexForPageMode(), 0);
}

TEST_F(MainFormEvents, TheCursorTellsWhatAClickWouldDo) {
    const auto cursorAt = [&](QPoint P, TShiftState AShift = {}) {
        Move(P, AShift);
        return Panel().PaintBox->cursor().shape();
    };
    const QPoint onPage = PointAt(1, true);
    const QPoint offPage(-500, -500);
    EXPECT_EQ(cursorAt(onPage), Qt::IBeamCursor);
    EXPECT_EQ(cursorAt(offPage), Qt::ArrowCursor);
    // With a modifier held the cursor stays as it was.
    EXPECT_EQ(cursorAt(onPage, TShiftState{ssCtrl}), Qt::ArrowCursor);
    TrecVek4Selection sel;
    sel.Initialize(Caret(0, false), Caret(4, true));
    Form->SetSelection(sel);
    EXPECT_EQ(cursorAt(onPage), Qt::ArrowCursor);
    EXPECT_EQ(cursorAt(PointAt(7, true)), Qt::IBeamCursor);

    const struct {
        TVek4EditMode Mode;
        Qt::CursorShape OnPage;
    } modes[] = {{emExtend, Qt::ArrowCursor}, {emPage, Qt::SizeAllCursor}, {emLayout, Qt::OpenHandCursor}};
    for (const auto &m : modes) {
        Form->Operation_SetEditMode(m.Mode);
        EXPECT_EQ(cursorAt(onPage), m.OnPage) << int(m.Mode);
        EXPECT_EQ(cursorAt(offPage), Qt::ArrowCursor) << int(m.Mode);
    }
}

TEST_F(MainFormEvents, MoveKeysOfStandardModeMoveTheCaretAndShiftExtendsTheSelection) {
    const TShiftState none, shift{ssShift}, ctrl{ssCtrl}, ctrlShift{ssCtrl, ssShift};
    // Each row starts where the row before ended.
    const struct {
        uint16_t Key;
        TShiftState Shift;
        bool bTaken;
        TrecVek4CaretPos_Index Start, End;
    } rows[] = {
        {VK_RIGHT, none, true, Caret(0, true), Caret(0, true)},
        {VK_RIGHT, none, true, Caret(1, true), Caret(1, true)},
        {VK_RIGHT, shift, true, Caret(1, true), Caret(2, true)},
        {VK_END, shift, true, Caret(1, true), Caret(4, true)},
        {VK_LEFT, none, true, Caret(3, true), Caret(3, true)},
        {VK_HOME, none, true, Caret(0, false), Caret(0, false)},
        {VK_DOWN, none, true, Caret(6, false), Caret(6, false)},
        {VK_END, ctrlShift, true, Caret(6, false), Caret(10, true)},
        {VK_HOME, ctrl, true, Caret(0, false), Caret(0, false)},
        {VK_END, ctrl, true, Caret(10, true), Caret(10, true)},
        {VK_UP, none, true, Caret(4, true), Caret(4, true)},
        // Ctrl+Left steps the duration of the caret's note: the caret stays.
        {VK_LEFT, ctrl, true, Caret(4, true), Caret(4, true)},
        // No row for these (or no command yet): the caret stays and no command takes the key.
        {VK_NEXT, shift, false, Caret(4, true), Caret(4, true)},
        {VK_INSERT, none, false, Caret(4, true), Caret(4, true)},
        // One page: the page keys are taken but cannot move.
        {VK_NEXT, none, true, Caret(4, true), Caret(4, true)},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(Key(rows[i].Key, rows[i].Shift), rows[i].bTaken) << "row " << i;
        const TrecVek4Selection sel = Form->GetSelection();
        EXPECT_EQ(sel.CaretPos_Start, rows[i].Start) << "row " << i;
        EXPECT_EQ(sel.CaretPos_End, rows[i].End) << "row " << i;
    }
}

TEST_F(MainFormEvents, LayoutModeMovesByMeasureWithCtrlAndNotWhileSomethingIsHighlighted) {
    Form->Operation_SetEditMode(emLayout);
    Form->SetupCaretPos(Caret(0, true), false, false);
    EXPECT_TRUE(Key(VK_RIGHT, TShiftState{ssCtrl}));
    EXPECT_EQ(Form->GetCaretPos().BasicIndex, 3);
    EXPECT_TRUE(Key(VK_LEFT, TShiftState{ssCtrl}));
    EXPECT_EQ(Form->GetCaretPos().BasicIndex, 0);
    // Alt moves no caret: the key goes on to the layout keys, where it narrows the spacing on the grid.
    EXPECT_TRUE(Key(VK_LEFT, TShiftState{ssAlt}));

    TrecVek4Highlight h;
    h.InitializeToBasic(1);
    Form->SetHighlight(h);
    const TrecVek4CaretPos_Index before = Form->GetCaretPos();
    EXPECT_FALSE(Key(VK_RIGHT));
    EXPECT_EQ(Form->GetCaretPos(), before);

    // A click on a note drops the highlight and puts the caret there.
    Press(PointAt(9, true));
    Release(PointAt(9, true));
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());
    EXPECT_EQ(Form->GetCaretPos(), Caret(9, true));
    EXPECT_TRUE(Form->GetCaretShow());
}

TEST_F(MainFormEvents, AKeyPressOnTheScoreViewReachesTheCaret) {
    Form->SetupCaretPos(Caret(1, true), false, false);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(&Panel(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(&Panel(), &release);
    EXPECT_EQ(Form->GetCaretPos(), Caret(2, true));
}

TEST_F(MainFormEvents, EveryPageModelAsksTheScoreViewForScreenPlacesThePointerAndTheCaret) {
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            // A rebuild makes a new model; it is shown through the same view.
            const int64_t before = Form->GetABCSynRichEdit()->GetRebuildCount();
            Form->Redraw(false);
            ASSERT_GT(Form->GetABCSynRichEdit()->GetRebuildCount(), before);
        }
        ASSERT_NE(Model().ScoreViewPort, nullptr) << round;
        TVek4Symbol *S = Model().Basic_GetSymbol(2);
        const int32_t page = Model().GetPageIndexFromBasicIndex(2);
        const QRectF B = S->BoundsWithPos();
        const QPoint A = Panel().PagePosToScreenPos(page, B.topLeft());
        const QPoint C = Panel().PagePosToScreenPos(page, B.bottomRight());
        EXPECT_EQ(Model().GetSymbolRect_Screen(S), QRect(A, QSize(C.x() - A.x(), C.y() - A.y()))) << round;

        QCursor::setPos(Panel().PagePosToScreenPos(page, B.center()));
        EXPECT_EQ(Model().GetBasicIndexUnderCursor(), 2) << round;

        for (const bool bShow : {false, true}) {
            Panel().SetShowCaret(bShow);
            EXPECT_EQ(Model().ScoreViewPort->CaretIsShown(), bShow) << round;
        }
    }
}
