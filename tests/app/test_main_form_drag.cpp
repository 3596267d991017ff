// Drags, double clicks and the context menu on the offscreen main window, through Qt's own mouse events on
// the score view. Every entry a drag or double click may run records its call and answers False, so each
// case shows what the release or double click asked for, with which arguments.
//
// tests/fixtures/engine/attachments_page.vekabc: "1 2 3 4 | 5 6 7 1 $" (notes 0..3 and 5..8, the barline
// 4, the Return 9), an attached text "abc" on note 5, a volta bracket on note 0, a memo on page 1 and a
// title block on page 2.

#include "AppForTests.h"

#include "MyUtils.Keyboard.h"
#include "Vek4.ABC.DocumentFile.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Form.Main.Mouse.h"
#include "Vek4.Form.Main.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.HMI.ModalDialog.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

TrecVek4CaretPos_Index Caret(int32_t AIndex, bool bRight) {
    return TrecVek4CaretPos_Index::Create(AIndex, bRight);
}

class MainFormDrag : public ::testing::Test {
protected:
    void SetUp() override { UseTemporaryProgramFolder(Dir); }
    void TearDown() override {
        Form.reset();
        BaseFolder_Clear();
    }

    // The fixture, with AFrom replaced by ATo in its text when given.
    void Open(const char *AFixture, const QString &AFrom = QString(), const QString &ATo = QString()) {
        const QString path = Dir.filePath(QStringLiteral("drag.vekabc"));
        QString text;
        int32_t version = 0;
        ASSERT_EQ(ABC_Document_LoadFromFile(QStringLiteral(VEKARN_FIXTURES "/") + QLatin1String(AFixture),
                                            text, version),
                  dlrOK);
        if (!AFrom.isEmpty()) text.replace(AFrom, ATo);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ABC_Document_ToFileBytes(text));
        f.close();
        TVek4MainFormPrompts P;
        P.ShowMessage = [](const QString &) {};
        P.AskYesNo = [](const QString &) { return false; };
        P.AskOkCancel = P.AskYesNo;
        P.ShowOperationHint = [](TrecVek4OperationHintPrompt &) { return false; };
        Form = std::make_unique<TFormVek4Main>(P);
        ASSERT_FALSE(Form->FormCreateFailed());
        Form->SetInstanceLockFileName(Dir.filePath(QStringLiteral("instance.lock")));
        Form->SetCommandLine({path});
        Form->FormActivate();
        ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
        // The score view takes the window's whole width, so the page stands where these tests expect it.
        Form->SetOperationPanelVisible(false);
        Form->resize(900, 700);
        Form->show();
        Form->Redraw(false);
        Mouse().SetShiftStateSource([this] { return Keys; });
        // Every entry records; none changes anything.
        TVek4CommandTable &T = Form->CommandTable();
        for (const QString &Id : T.Ids()) {
            if (Id == QLatin1String("AttachBranch_SetWithinSymbolEdit")) continue;
            T.Fill(
                Id,
                [this, Id](const TVek4CommandArgs &A) {
                    Calls << Id + A.ToText();
                    LastArgs = A;
                    return false;
                },
                [](const TVek4CommandArgs &) { return false; });
        }
        Text = Form->GetABCSynRichEdit()->GetABCText();
    }

    TVek4MainFormMouse &Mouse() { return Form->ScoreViewMouse(); }
    TKtScorePanel &Panel() { return *Form->GetScorePanel(); }
    QWidget *Box() { return Panel().PaintBox; }
    TVek4SimpleBuffer &Model() { return *Form->GetSimpleBuffer(); }
    int32_t FirstAttachOfType(TVek4SymbolType AType) {
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
            if (Model().Attach_GetSymbolType(a) == AType) return a;
        return -1;
    }
    QPoint CentreOf(const TrecVek4SymbolBufferIndex &AIndex) {
        return Model().GetDeviceRectOfSymbol(AIndex).center();
    }
    QPoint CentreOfAttach(int32_t A) {
        TrecVek4SymbolBufferIndex I;
        I.InitializeToAttach(A);
        return CentreOf(I);
    }
    QPoint CentreOfBasic(int32_t B) {
        TrecVek4SymbolBufferIndex I;
        I.InitializeToBasic(B);
        return CentreOf(I);
    }
    QPoint CentreOfPageSymbol(int32_t P) {
        TrecVek4SymbolBufferIndex I;
        I.InitializeToPage(P);
        return CentreOf(I);
    }
    // A device distance along each axis in digit units, as the drag converts it.
    QPointF DigitCoef(QPoint ADelta) {
        return PointToDigitCoef(QPointF(Panel().GetViewDistanceFromDeviceDistance(ADelta.x()),
                                        Panel().GetViewDistanceFromDeviceDistance(ADelta.y())));
    }
    // A left drag in steps, the keys held as Keys says.
    void Drag(QPoint AFrom, QPoint ATo, bool bRelease = true) {
        QTest::mousePress(Box(), Qt::LeftButton, {}, AFrom);
        QTest::mouseMove(Box(), AFrom + (ATo - AFrom) / 2);
        QTest::mouseMove(Box(), ATo);
        if (bRelease) QTest::mouseRelease(Box(), Qt::LeftButton, {}, ATo);
    }
    void DoubleClick(QPoint AAt) {
        QTest::mouseClick(Box(), Qt::LeftButton, {}, AAt);
        QTest::mouseDClick(Box(), Qt::LeftButton, {}, AAt);
        QTest::mouseRelease(Box(), Qt::LeftButton, {}, AAt);
    }
    QRgb PixelOfBox(QPoint AAt) { return Box()->grab().toImage().pixel(AAt); }
    // A point of page 1 in the view below the voice, where nothing lies.
    QPoint EmptyPaper() {
        const QPoint P = Model().PagePosToDevicePos(TrecVek4PagePos::Create(0, QPointF(120, 110)));
        const TrecVek4BufferPos B = Model().DevicePosToBufferPos(P);
        EXPECT_TRUE(Box()->rect().adjusted(0, 0, -80, -60).contains(P));
        EXPECT_EQ(B.PageIndex, 0);
        EXPECT_EQ(B.BasicIndex + B.AttachIndex + B.PageSymbolIndex, -3);
        EXPECT_FALSE(B.bAtTitleBlock);
        return P;
    }

    QTemporaryDir Dir;
    TVek4DocumentScope Scope;
    std::unique_ptr<TFormVek4Main> Form;
    TShiftState Keys;
    QStringList Calls;
    TVek4CommandArgs LastArgs;
    QString Text;
};

} // namespace

TEST_F(MainFormDrag, ASelectionDraggedOntoANoteBecomesATemporaryVoiceThere) {
    Open("engine/attachments_page.vekabc");
    TrecVek4Selection sel;
    sel.Initialize(Caret(0, false), Caret(1, true));
    Form->SetSelection(sel);
    Form->Redraw_Fast(false);
    const QPoint press = Model().PageRectToDeviceRect(Model().GetSelectionRectArray().front()).center();
    // The first selected note is dropped 20 pixels above note 6.
    const QPoint offset = Model().GetDevicePosOfBasicSymbolRefPt(6) -
                          Model().GetDevicePosOfBasicSymbolRefPt(0) + QPoint(0, -20);
    Drag(press, press + offset);
    ASSERT_EQ(Calls.size(), 1) << Calls.join(u' ').toStdString();
    EXPECT_TRUE(Calls[0].startsWith(QStringLiteral("Operation_DraggingSelectionBecomeAttachBranch(6,")));
    EXPECT_NEAR(LastArgs.F[0], 0, 0.1);
    EXPECT_NEAR(LastArgs.F[1], HeightToDigitCoef(Panel().GetViewDistanceFromDeviceDistance(-20)), 0.1);
    // The entry changed nothing: the selection stays, and nothing is left over the page.
    EXPECT_EQ(Form->GetSelection(), sel);
    EXPECT_TRUE(Panel().GetDragFeedback().IsEmpty());

    // A click in the selection without a drag collapses it, and runs nothing.
    Calls.clear();
    QTest::mouseClick(Box(), Qt::LeftButton, {}, press);
    EXPECT_TRUE(Calls.isEmpty());
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
}

TEST_F(MainFormDrag, ACopyDragShowsTheCrossAndAnEmptyEntryLeavesTextAndViewClean) {
    Open("engine/attachments_page.vekabc");
    Form->Operation_SetEditMode(emExtend);
    const int32_t text = FirstAttachOfType(sbstAttachText);
    ASSERT_GE(text, 0);
    const QPoint press = CentreOfAttach(text);
    // The text highlighted, as the drag will find it; this is how the view looks after the drag too.
    QTest::mouseClick(Box(), Qt::LeftButton, {}, press);
    ASSERT_EQ(Form->GetHighlight().AttachIndex, text);
    const QImage before = Box()->grab().toImage();
    Calls.clear();

    // Along the same note's column, so the copy keeps the note.
    const QPoint to = press + QPoint(5, 14);
    Keys = TShiftState{ssCtrl};
    Drag(press, to, false);
    const TrecVek4DragFeedback F = Panel().GetDragFeedback();
    EXPECT_EQ(Mouse().DragInfo.Status, dsDuplicateAny);
    ASSERT_FALSE(F.Rect.isEmpty());
    EXPECT_EQ(F.Rect,
              Model().GetDeviceRectOfSymbol(Mouse().DragInfo.MouseDown.SymbolBufferIndex).translated(5, 14));
    EXPECT_TRUE(F.bDuplicateCross);
    EXPECT_TRUE(F.bLine);
    const QPoint cross = F.CrossCentre();
    for (const QPoint d : {QPoint(0, 0), QPoint(4, 0), QPoint(-4, 0), QPoint(0, 4), QPoint(0, -4)})
        EXPECT_EQ(PixelOfBox(cross + d), qRgb(0, 0, 0)) << d.x() << "," << d.y();

    // Ctrl let go before the next move: the same drag is a move now, without the cross.
    Keys = TShiftState{};
    QTest::mouseMove(Box(), to + QPoint(1, 0));
    EXPECT_EQ(Mouse().DragInfo.Status, dsMoveAny);
    EXPECT_FALSE(Panel().GetDragFeedback().bDuplicateCross);
    Keys = TShiftState{ssCtrl};
    QTest::mouseMove(Box(), to);
    EXPECT_TRUE(Panel().GetDragFeedback().bDuplicateCross);

    QTest::mouseRelease(Box(), Qt::LeftButton, {}, to);
    ASSERT_EQ(Calls.size(), 1);
    EXPECT_TRUE(
        Calls[0].startsWith(QStringLiteral("Operation_Drag_DuplicatingAttachmentsSymbol_Highlight(5,")))
        << Calls[0].toStdString();
    EXPECT_EQ(Form->GetABCSynRichEdit()->GetABCText(), Text);
    EXPECT_EQ(Mouse().DragInfo.Status, dsNone);
    EXPECT_TRUE(Panel().GetDragFeedback().IsEmpty());
    EXPECT_EQ(Box()->grab().toImage(), before);
}

TEST_F(MainFormDrag, APressDuringInPlaceEditingEndsItAndDoesNothingElse) {
    Open("engine/temporary_voice.vekabc");
    Form->Operation_SetEditMode(emExtend);
    ASSERT_TRUE(Model().Attach_IsAttachBranch(0));
    TrecVek4Highlight h;
    h.InitializeToAttach(0);
    Form->SetHighlight(h);
    TrecVek4WithinSymbolEditStatusInfo edit;
    edit.bEnable = true;
    edit.BufferIndex_Branch = 0;
    Form->SetWithinSymbolEditStatusInfo(edit);
    ASSERT_TRUE(Model().WithinSymbolEdit_GetEnable());

    Drag(CentreOfBasic(3), CentreOfBasic(3) + QPoint(30, 0));
    EXPECT_FALSE(Model().WithinSymbolEdit_GetEnable());
    // The press did not highlight the note it hit, nor start a drag.
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());
    EXPECT_TRUE(Calls.isEmpty()) << Calls.join(u' ').toStdString();
    EXPECT_EQ(Form->GetABCSynRichEdit()->GetABCText(), Text);
}

TEST_F(MainFormDrag, ARightDragOfThreePixelsKeepsTheMenuAndOfFourPansWithoutIt) {
    Open("engine/attachments_page.vekabc");
    QMenu *standard = Mouse().PopupMenu_EditModes[emStandard];
    const QPoint at(300, 300);
    for (const int32_t pixels : {3, 4}) {
        QTest::mousePress(Box(), Qt::RightButton, {}, at);
        EXPECT_EQ(Mouse().GetScorePanelPopupMenu(), standard);
        QTest::mouseMove(Box(), at + QPoint(0, pixels));
        EXPECT_EQ(Mouse().GetScorePanelPopupMenu(), pixels == 3 ? standard : nullptr) << pixels;
        QTest::mouseRelease(Box(), Qt::RightButton, {}, at + QPoint(0, pixels));
    }
    // The menu follows the edit mode.
    Form->Operation_SetEditMode(emPage);
    EXPECT_EQ(Mouse().GetScorePanelPopupMenu(), Mouse().PopupMenu_EditModes[emPage]);
}

TEST_F(MainFormDrag, DragsThatLoseTheirGroundRunNothing) {
    Open("engine/attachments_page.vekabc");
    Form->Operation_SetEditMode(emExtend);
    const QPoint text = CentreOfAttach(FirstAttachOfType(sbstAttachText));
    const QString move =
        QStringLiteral("Operation_Drag_MovingAttachmentsSymbol_Highlight_NoChangingAttachTo");

    // Released inside the view, a plain drag of the text moves it.
    Drag(text, text + QPoint(30, 10));
    ASSERT_EQ(Calls.size(), 1);
    EXPECT_TRUE(Calls[0].startsWith(move)) << Calls[0].toStdString();

    // Released outside the view: no command, and nothing left over the page.
    Calls.clear();
    Drag(text, text + QPoint(30, 10), false);
    QTest::mouseRelease(Box(), Qt::LeftButton, {}, QPoint(-40, -40));
    EXPECT_TRUE(Calls.isEmpty()) << Calls.join(u' ').toStdString();
    EXPECT_TRUE(Panel().GetDragFeedback().IsEmpty());

    // The model rebuilt between press and release: its indexes may name another symbol, or none.
    Drag(text, text + QPoint(30, 10), false);
    Form->Redraw(false);
    QTest::mouseRelease(Box(), Qt::LeftButton, {}, text + QPoint(30, 10));
    EXPECT_TRUE(Calls.isEmpty()) << Calls.join(u' ').toStdString();

    // A press off every page starts no drag, not even an area.
    Drag(QPoint(-30, -30), QPoint(200, 200), false);
    EXPECT_EQ(Mouse().DragInfo.Status, dsNone);
    EXPECT_TRUE(Panel().GetDragFeedback().IsEmpty());
    QTest::mouseRelease(Box(), Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_TRUE(Calls.isEmpty()) << Calls.join(u' ').toStdString();

    // A press on empty paper drags an area over the page.
    const QPoint paper = EmptyPaper();
    Drag(paper, paper + QPoint(60, 40));
    ASSERT_EQ(Calls.size(), 1);
    EXPECT_TRUE(Calls[0].startsWith(QStringLiteral("Operation_ProcessAttachmentsOfSelectingAreaMode(0,")));
    EXPECT_NEAR(LastArgs.F[2], Panel().GetViewDistanceFromDeviceDistance(60), 0.5);
    EXPECT_NEAR(LastArgs.F[3], Panel().GetViewDistanceFromDeviceDistance(40), 0.5);
    EXPECT_EQ(Form->GetABCSynRichEdit()->GetABCText(), Text);
}

TEST_F(MainFormDrag, PressesAskTheirEntries) {
    Open("engine/attachments_page.vekabc");
    Form->Operation_SetEditMode(emExtend);
    const int32_t text = FirstAttachOfType(sbstAttachText);
    QTest::mouseClick(Box(), Qt::LeftButton, {}, CentreOfAttach(text));
    // Ctrl+click on a note hangs the highlighted attachment on it.
    Calls.clear();
    QTest::mouseClick(Box(), Qt::LeftButton, Qt::ControlModifier, CentreOfBasic(2));
    EXPECT_EQ(Calls.join(u' ').toStdString(),
              QStringLiteral("CanChangeAttachmentsSymbolAttachTo(%1,2,0,0,F,F)").arg(text).toStdString());
    // The entry changed nothing, so the click highlights the note instead.
    EXPECT_EQ(Form->GetHighlight().BasicIndex, 2);

    // A click on a note pastes onto it only while continuous paste could.
    Calls.clear();
    QTest::mouseClick(Box(), Qt::LeftButton, {}, CentreOfBasic(3));
    EXPECT_TRUE(Calls.isEmpty()) << Calls.join(u' ').toStdString();
    Form->CommandTable().Find(QStringLiteral("ContinuePastesMode_PasteToHighlight"))->CanRun =
        [](const TVek4CommandArgs &) { return true; };
    QTest::mouseClick(Box(), Qt::LeftButton, {}, CentreOfBasic(3));
    QTest::mouseClick(Box(), Qt::LeftButton, {}, CentreOfAttach(text));
    EXPECT_EQ(Calls.join(u' ').toStdString(), "ContinuePastesMode_PasteToHighlight(0,0,0,0,F,F)");

    // Layout mode: a click that puts the caret shows the spacing window when the display says so.
    Form->Operation_SetEditMode(emLayout);
    Calls.clear();
    QTest::mouseClick(Box(), Qt::LeftButton, {}, CentreOfBasic(1));
    EXPECT_TRUE(Calls.isEmpty()) << Calls.join(u' ').toStdString();
    References().bShowAdjustAWFloatWindow = true;
    QTest::mouseClick(Box(), Qt::LeftButton, {}, CentreOfBasic(1));
    EXPECT_EQ(Calls.join(u' ').toStdString(), "Operation_SetAdjustAWFloatWindowVisible(0,0,0,0,T,F)");
}

TEST_F(MainFormDrag, ALineSymbolPulledAtItsEndIsResized) {
    // The attached text is a 20 x 5 mm outline: a line symbol, pulled by its ends.
    Open("engine/attachments_page.vekabc", QStringLiteral("Default, abc,"),
         QStringLiteral("Default, {rct:20.0,5.0,False,False},"));
    Form->Operation_SetEditMode(emExtend);
    const int32_t line = FirstAttachOfType(sbstAttachText);
    TrecVek4SymbolBufferIndex I;
    I.InitializeToAttach(line);
    const QRect R = Model().GetDeviceRectOfSymbol(I);
    ASSERT_GT(R.width(), 40);
    // Inside its right quarter, pulled 30 pixels further right.
    const QPoint end(R.x() + R.width() - R.width() / 8, R.center().y());
    Drag(end, end + QPoint(30, 5));
    ASSERT_EQ(Calls.size(), 1);
    EXPECT_TRUE(Calls[0].startsWith(QStringLiteral("Operation_Drag_ResizingLineSymbol(1,0,0,0,F,F;")))
        << Calls[0].toStdString();
    EXPECT_NEAR(LastArgs.F[0], Panel().GetViewDistanceFromDeviceDistance(30), 0.05);
    // Its middle moves it.
    Calls.clear();
    Drag(R.center(), R.center() + QPoint(30, 5));
    ASSERT_EQ(Calls.size(), 1);
    EXPECT_TRUE(Calls[0].startsWith(
        QStringLiteral("Operation_Drag_MovingAttachmentsSymbol_Highlight_NoChangingAttachTo")))
        << Calls[0].toStdString();
}

TEST_F(MainFormDrag, ADoubleClickRunsTheEditorOfWhatItHits) {
    Open("engine/attachments_page.vekabc");
    const int32_t text = FirstAttachOfType(sbstAttachText), volta = FirstAttachOfType(sbstAttachFangZi);
    ASSERT_GE(volta, 0);
    const struct {
        TVek4EditMode Mode;
        TShiftState Keys;
        QPoint At;
        QString Call; // empty: nothing
    } rows[] = {
        {emStandard, {}, CentreOfBasic(1), QStringLiteral("Operation_AddLyricVerse(1,0,0,0,F,F)")},
        {emStandard, TShiftState{ssShift}, CentreOfBasic(1),
         QStringLiteral("Operation_DblClick_Note(1,0,0,0,F,F)")},
        {emStandard, TShiftState{ssCtrl}, CentreOfBasic(1), QString()},
        {emStandard, {}, CentreOfBasic(4), QStringLiteral("Operation_DblClick_Barline(4,0,0,0,F,F)")},
        {emExtend, TShiftState{ssAlt}, CentreOfAttach(text),
         QStringLiteral("Operation_DblClick_AttachText(%1,2,0,0,F,F)").arg(text)},
        {emExtend,
         {},
         CentreOfAttach(volta),
         QStringLiteral("Operation_DblClick_AttachFangZi(%1,0,0,0,F,F)").arg(volta)},
        {emPage, {}, CentreOfPageSymbol(0), QStringLiteral("Operation_DblClick_Memo(0,0,0,0,F,F)")},
        {emLayout, {}, CentreOfBasic(1), QString()},
        // Empty paper with no title there.
        {emStandard, {}, EmptyPaper(), QString()},
    };
    for (const auto &r : rows) {
        Form->Operation_SetEditMode(r.Mode);
        Keys = r.Keys;
        Calls.clear();
        DoubleClick(r.At);
        Calls.removeAll(QStringLiteral("ContinuePastesMode_PasteToHighlight(0,0,0,0,F,F)"));
        EXPECT_EQ(Calls.join(u' ').toStdString(), r.Call.toStdString())
            << int(r.Mode) << " keys " << r.Keys.ToInteger();
    }
}

TEST_F(MainFormDrag, ADoubleClickOnTheTitleOpensTheTitleEditorAtTheItem) {
    Open("app/four_notes.vekabc");
    // The first title item that shows.
    const std::vector<TGPRectF> &items = Model().TitleItemsBoundsArray;
    int32_t item = 0;
    while (size_t(item) < items.size() && items[size_t(item)].isEmpty())
        ++item;
    ASSERT_LT(size_t(item), items.size());
    DoubleClick(Model().PagePosToDevicePos(TrecVek4PagePos::Create(0, items[size_t(item)].center())));
    EXPECT_EQ(Calls.join(u' ').toStdString(),
              QStringLiteral("Operation_EditTitleBlock(%1,0,0,0,F,F)").arg(item).toStdString());
}

TEST_F(MainFormDrag, OverlappingSyllablesAskWhichVerseIsMeant) {
    Open("engine/lyrics_place.vekabc");
    // Verses 1 and 2 both start on note 0: "la" (attach 0) and "li" (attach 4).
    ASSERT_TRUE(Model().Attach_IsLyric(0));
    ASSERT_TRUE(Model().Attach_IsLyric(4));
    Mouse().Services.Lyric_GetOverlayLyricArray = [](const TVek4SimpleBuffer &, int32_t) {
        return std::vector<int32_t>{0, 4};
    };
    DoubleClick(CentreOfAttach(0));
    EXPECT_TRUE(Calls.isEmpty()) << Calls.join(u' ').toStdString();
    QMenu *menu = Mouse().FPopMenu_LyricOverlay;
    ASSERT_NE(menu, nullptr);
    const QList<QAction *> items = menu->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QStringLiteral("请选择重叠的歌词段落："));
    EXPECT_EQ(items[1]->text(), QStringLiteral("la"));
    EXPECT_EQ(items[2]->text(), QStringLiteral("li"));
    menu->hide();
    items[2]->trigger();
    EXPECT_EQ(Calls.join(u' ').toStdString(), "DoEditLyricVerse(4,0,0,0,F,F)");

    // One syllable there: its own verse at once.
    Calls.clear();
    Mouse().Services = TVek4MainFormMouseServices::Default();
    DoubleClick(CentreOfAttach(0));
    EXPECT_EQ(Calls.join(u' ').toStdString(), "DoEditLyricVerse(0,0,0,0,F,F)");
}

TEST_F(MainFormDrag, EachKindOfDragReleasesIntoItsEntry) {
    Open("engine/attachments_page.vekabc");
    const int32_t text = FirstAttachOfType(sbstAttachText);
    const QPointF coef = Model().Attach_GetOffsetCoef(text);
    TrecVek4SymbolBufferIndex memo;
    memo.InitializeToPage(0);
    // Where the memo is now, as the page-symbol entries take places.
    const TrecVek4PagePos memoAt = Model().GetNewPagePos_ForPageSymbol(Model().GetDeviceRectOfSymbol(memo));
    ASSERT_TRUE(memoAt.IsValid());
    const QString noChange =
        QStringLiteral("Operation_Drag_MovingAttachmentsSymbol_Highlight_NoChangingAttachTo");
    const QString withChange =
        QStringLiteral("Operation_Drag_MovingAttachmentsSymbol_Highlight_WithChangingAttachTo");
    const QPoint offset(30, 10);
    // The offset as it lands: whole for a free move, along x only for a limited one.
    const QPoint limited(30, 0);
    const struct {
        TVek4EditMode Mode;
        TShiftState Keys;
        bool bTooFar;
        QString Entry; // empty: none runs
        QPoint Moved;  // how far the symbol moves in device pixels
    } rows[] = {
        {emExtend, {}, false, noChange, offset},
        {emExtend, TShiftState{ssShift}, false, noChange, limited},
        {emExtend, TShiftState{ssAlt}, false, withChange, offset},
        {emExtend, TShiftState{ssShift, ssAlt}, false, withChange, limited},
        // Too far from its note: the question is asked, and its cancel moves nothing.
        {emExtend, {}, true, QString(), offset},
        {emPage, {}, false, QStringLiteral("Operation_Drag_MovingPageSymbol_Highlight"), offset},
        {emPage, TShiftState{ssShift}, false, QStringLiteral("Operation_Drag_MovingPageSymbol_Highlight"),
         limited},
        {emPage, TShiftState{ssCtrl}, false, QStringLiteral("Operation_Drag_DuplicatingPageSymbol_Highlight"),
         offset},
        {emPage, TShiftState{ssCtrl, ssShift}, false,
         QStringLiteral("Operation_Drag_DuplicatingPageSymbol_Highlight"), limited},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(QStringLiteral("mode %1 keys %2 too far %3")
                         .arg(int(r.Mode))
                         .arg(r.Keys.ToInteger())
                         .arg(r.bTooFar)
                         .toStdString());
        Form->Operation_SetEditMode(r.Mode);
        Keys = r.Keys;
        QPointF askedDelta(-1, -1);
        Mouse().Services.RulesCheck_TooFar_SingleSymbol = [&](const TVek4SimpleBuffer &, int32_t AAttach,
                                                              QPointF ADelta) {
            EXPECT_EQ(AAttach, text);
            askedDelta = ADelta;
            return r.bTooFar;
        };
        bool bFullRulesCheck = false;
        Mouse().Services.RulesCheck = [&](TVek4SimpleBuffer &, bool bForOnlineCheck) {
            bFullRulesCheck = !bForOnlineCheck;
        };
        Calls.clear();
        if (r.bTooFar) HMI_ScriptNextDialog([](TVek4DialogDriver &D) { D.PressKey(Qt::Key_Escape); });
        const QPoint press = r.Mode == emPage ? CentreOfPageSymbol(0) : CentreOfAttach(text);
        Drag(press, press + offset);
        EXPECT_EQ(HMI_PendingDialogScripts(), 0);
        // Every release checks the whole score, whatever its entry did.
        EXPECT_TRUE(bFullRulesCheck);
        EXPECT_EQ(Calls.size(), r.Entry.isEmpty() ? 0 : 1) << Calls.join(u' ').toStdString();
        if (r.Entry.isEmpty() || Calls.isEmpty()) continue;
        EXPECT_TRUE(Calls[0].startsWith(r.Entry + u'(')) << Calls[0].toStdString();
        if (r.Mode == emPage) {
            EXPECT_EQ(LastArgs.I[0], memoAt.PageIndex);
            EXPECT_NEAR(LastArgs.F[0],
                        memoAt.PosAtPage.x() + Panel().GetViewDistanceFromDeviceDistance(r.Moved.x()), 0.3);
            EXPECT_NEAR(LastArgs.F[1],
                        memoAt.PosAtPage.y() + Panel().GetViewDistanceFromDeviceDistance(r.Moved.y()), 0.3);
        } else {
            // The new offset of the attachment from its note, in digit units.
            const QPointF expected = coef + DigitCoef(r.Moved);
            EXPECT_NEAR(LastArgs.F[0], expected.x(), 0.01);
            EXPECT_NEAR(LastArgs.F[1], expected.y(), 0.01);
            // A move that keeps the note asks whether it went too far, by how far it went.
            if (r.Entry == noChange) {
                EXPECT_NEAR(askedDelta.x(), DigitCoef(r.Moved).x(), 0.01);
            }
        }
    }
    EXPECT_EQ(Form->GetABCSynRichEdit()->GetABCText(), Text);
}

TEST_F(MainFormDrag, ALyricSyllableHangsOnTheNoteItIsDraggedToWithTheKeysOfTheRelease) {
    Open("engine/lyrics_place.vekabc");
    Form->Operation_SetEditMode(emExtend);
    // Verse 1's second "la" (attach 1, on note 1) dragged along to note 2.
    ASSERT_EQ(Model().Attach_GetBasicIndex(1), 1);
    const QPoint press = CentreOfAttach(1);
    const QPoint step = Model().GetDevicePosOfBasicSymbolRefPt(2) - Model().GetDevicePosOfBasicSymbolRefPt(1);
    const QPoint syllable = Model().GetDevicePosOfAttachSymbolRefPt(1);
    // Any keys held while it moves: a syllable only ever moves.
    Keys = TShiftState{ssCtrl};
    Drag(press, press + step, false);
    EXPECT_EQ(Mouse().DragInfo.Status, dsMoveAny);
    const TrecVek4DragFeedback F = Panel().GetDragFeedback();
    // Only a line from the note it would hang on to where it is now.
    EXPECT_TRUE(F.Rect.isEmpty());
    ASSERT_TRUE(F.bLine);
    EXPECT_EQ(F.Line, QLine(Model().GetDevicePosOfBasicSymbolRefPt(2), syllable));
    EXPECT_FALSE(F.bDuplicateCross);
    // The keys held at the release go with the command.
    Keys = TShiftState{ssShift};
    QTest::mouseRelease(Box(), Qt::LeftButton, {}, press + step);
    EXPECT_EQ(Calls.join(u' ').toStdString(),
              QStringLiteral("Operation_Drag_MovingLyric_Highlight(2,%1,0,0,F,F)")
                  .arg(TShiftState{ssShift}.ToInteger())
                  .toStdString());
    EXPECT_TRUE(Panel().GetDragFeedback().IsEmpty());
}

TEST_F(MainFormDrag, AClickSoundsTheNoteItHitsUntilTheRelease) {
    Open("engine/attachments_page.vekabc");
    const TRecordingPreviewPlayer player;
    const auto &provider = player.Provider;
    ApplicationOptions().General.bSoundAfterInsertSingleNote = true;
    const QRegularExpression noteOn(QStringLiteral("^9")), noteOff(QStringLiteral("^8"));
    // Note 1 is "2" (MIDI 62, 3E), note 2 is "3" (64, 40); the barline sounds nothing, and page mode
    // sounds nothing.
    const struct {
        TVek4EditMode Mode;
        int32_t Basic;
        QString NoteOn; // empty: silence
    } rows[] = {
        {emStandard, 1, QStringLiteral("90 3E 64")},
        {emExtend, 2, QStringLiteral("90 40 64")},
        {emStandard, 4, QString()},
        {emPage, 1, QString()},
    };
    for (const auto &r : rows) {
        Form->Operation_SetEditMode(r.Mode);
        provider->Record->Clear();
        QTest::mousePress(Box(), Qt::LeftButton, {}, CentreOfBasic(r.Basic));
        EXPECT_EQ(provider->Record->ShortMessages().filter(noteOn),
                  r.NoteOn.isEmpty() ? QStringList() : QStringList{r.NoteOn})
            << int(r.Mode) << " " << r.Basic;
        QTest::mouseRelease(Box(), Qt::LeftButton, {}, CentreOfBasic(r.Basic));
        // The release silences what the press sounded.
        EXPECT_EQ(provider->Record->ShortMessages().filter(noteOff).size(), r.NoteOn.isEmpty() ? 0 : 1)
            << provider->Record->ShortMessages().join(u',').toStdString();
    }
}

TEST_F(MainFormDrag, ADoubleClickOnATemporaryVoiceRunsTheRowOfTheKeysHeld) {
    Open("engine/temporary_voice.vekabc");
    Form->Operation_SetEditMode(emExtend);
    ASSERT_TRUE(Model().Attach_IsAttachBranch(0));
    const QPoint at = CentreOfAttach(0);
    const struct {
        TShiftState Keys;
        QString Calls;
    } rows[] = {
        {TShiftState{ssCtrl}, QStringLiteral("AttachBranch_ToggleAutoAlign(0,0,0,0,F,F)")},
        {TShiftState{ssCtrl, ssAlt}, QStringLiteral("Operation_AttachBranch_Check(0,0,0,0,T,F)")},
        // No row of its own: the voice's editor, as for any attachment.
        {TShiftState{}, QStringLiteral("Operation_DblClick_AttachBranch(0,0,0,0,F,F)")},
        // Shift edits it in place: it is highlighted first, then the editing starts.
        {TShiftState{ssShift}, QStringLiteral("AttachBranch_StartWithinSymbolEdit(0,0,0,0,F,F)")},
    };
    for (const auto &r : rows) {
        Form->SetHighlight(TrecVek4Highlight());
        Keys = r.Keys;
        Calls.clear();
        DoubleClick(at);
        EXPECT_EQ(Calls.join(u' ').toStdString(), r.Calls.toStdString()) << r.Keys.ToInteger();
    }
    EXPECT_EQ(Form->GetHighlight().AttachIndex, 0);
}
