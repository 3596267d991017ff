// The messages of the small tool windows on the offscreen main window: what each one asks for, decided
// without acting, and what the window does with it against a command table whose entries record their
// runs: the font-size window's buttons, the on-screen keyboard's keys, the spacing window's buttons and
// keys (layout mode only), the health check's chosen finding and the batch tool's requests.
//
// The document is the fixture's one-line song "1 2 | 3 4 $".

#include "MainFormForTests.h"

#include "MyUtils.Keyboard.h"
#include "Vek4.Buffer.SimpleBuffer.AttachmentsBatch.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Component.ABCSynRichEdit.h"
#include "Vek4.HMI.DialogDriver.h"
#include "frmVek4AdjustAWFloatWindow.h"
#include "frmVek5AdjustFontSize.h"
#include "frmVek5VirtualKB.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives each test a fresh main window on a copy of the song in a temporary folder, and two ways to
// speak to it. Resolve and Text return the decision for a message, while Post queues the message
// and has the window handle it before returning, so its effects can be checked on the next line.
// Record has to come before the Post it watches: it replaces the entry's Run, and an entry left
// alone does its real work. Runs keeps the recorded calls in order for the whole test and is not
// emptied between posts.
class MainFormToolMessages : public ::testing::Test {
protected:
    void SetUp() override {
        UseTemporaryProgramFolder(Dir);
        Form = MainForm_OpenFixtureCopy(Dir, QStringLiteral("app/four_notes.vekabc"),
                                        QStringLiteral("four.vekabc"));
        ASSERT_NE(Form, nullptr);
    }
    void TearDown() override {
        // The window goes first, so that its destructor still finds the program folder set. Dir is
        // a member and is removed only after TearDown.
        Form.reset();
        BaseFolder_Clear();
    }
    // The entry records each run as "ID ARGS" instead of running.
    void Record(const char *AId) {
        TVek4Command *C = Form->CommandTable().Find(QLatin1String(AId));
        // A failed ASSERT leaves only this helper; the calling test goes on with the entry
        // unrecorded.
        ASSERT_NE(C, nullptr) << AId;
        // The lambda keeps the bare pointer AId, not a copy of the text, so the name must outlive
        // the entry. The tests pass string literals.
        C->Run = [this, AId](const TVek4CommandArgs &A) {
            Runs << QLatin1String(AId) + u' ' + A.ToText();
            return true;
        };
    }
    void Post(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam) {
        WindowMessage_PostToMainWindow(AMsg, AWParam, ALParam);
        // Delivers only the tool-window messages waiting for the form; posted events of other
        // types stay in the queue.
        QCoreApplication::sendPostedEvents(Form.get(), TKtWindowMessageEvent::EventType());
    }
    TVek4ToolMessageAction Resolve(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam) {
        return Form->ToolMessage_Resolve(AMsg, AWParam, ALParam);
    }
    QString Text(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam) {
        return Resolve(AMsg, AWParam, ALParam).ToText(Form->CommandTable());
    }

    QTemporaryDir Dir;
    std::unique_ptr<TFormVek4Main> Form;
    QStringList Runs;
};

TEST_F(MainFormToolMessages, FontSizeButtonsRunTheZoomCommands) {
    for (const char *Id : {"Operation_ZoomFontSize_Note", "Operation_ZoomFontSize_Note_LockPos",
                           "Operation_ZoomFontSize_Lyric", "Operation_ZoomFontSize_TitleBlock"})
        Record(Id);
    // The first number picks the button. The second chooses the LockPos command for the notes: 0
    // with 1 gives Note_LockPos, 1 with 0 plain Note. Lyric button 3 keeps its one command even
    // with 1. Of the buttons posted, the odd ones pass T and the even ones F.
    Post(WM_AdjustFontSize_ButtonClick, 0, 1);
    Post(WM_AdjustFontSize_ButtonClick, 1, 0);
    Post(WM_AdjustFontSize_ButtonClick, 3, 1);
    Post(WM_AdjustFontSize_ButtonClick, 4, 0);
    Post(WM_AdjustFontSize_ButtonClick, 6, 0); // no such button
    EXPECT_EQ(Runs, (QStringList{QStringLiteral("Operation_ZoomFontSize_Note_LockPos (0,0,0,0,F,F)"),
                                 QStringLiteral("Operation_ZoomFontSize_Note (0,0,0,0,T,F)"),
                                 QStringLiteral("Operation_ZoomFontSize_Lyric (0,0,0,0,T,F)"),
                                 QStringLiteral("Operation_ZoomFontSize_TitleBlock (0,0,0,0,F,F)")}));
    // Besides its command the button asks for a refresh of the labels, which the next test sees on
    // the real window.
    EXPECT_EQ(Resolve(WM_AdjustFontSize_ButtonClick, 2, 0).After, tmaUpdateFontSizeLabels);
}

// Ctrl+F opens the window; its button makes the notes larger and the label follows at once.
TEST_F(MainFormToolMessages, TheFontSizeWindowShowsTheSizesAfterEachChange) {
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    QString Before, After;
    // The script is set before the key press because it runs inside keyClick below, while the
    // dialog is open. The captured locals are therefore filled by the time keyClick returns.
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_EQ(AdjustFontSize_Form(), &D.Dialog());
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("调整字体大小"));
        Before = D.Text(QStringLiteral("lblNoteSize"));
        D.Click(QStringLiteral("sbtnNoteSizeIncrease"));
        // The button only posts its message to the main window. Without this delivery the label
        // would be read before the size has changed.
        QCoreApplication::sendPostedEvents(Form.get(), TKtWindowMessageEvent::EventType());
        After = D.Text(QStringLiteral("lblNoteSize"));
        D.PressKey(Qt::Key_Escape);
        EXPECT_EQ(D.Result(), mrOK);
    });
    // Taken before the dialog opens, so the one step counted at the end covers opening, one click
    // and closing together.
    const int32_t Undo = Form->GetUndoRedoBuffer()->Count();
    QTest::keyClick(Form->GetScorePanel(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(HMI_PendingDialogScripts(), 0);
    EXPECT_EQ(AdjustFontSize_Form(), nullptr);
    EXPECT_TRUE(Before.startsWith(QStringLiteral("音符大小："))) << Before.toStdString();
    EXPECT_NE(Before, After);
    EXPECT_EQ(Form->GetUndoRedoBuffer()->Count(), Undo + 1);
}

TEST_F(MainFormToolMessages, KeyboardTagsBecomeTheirKeys) {
    struct TCase {
        intptr_t Tag, Mods;
        uint16_t Key;
    };
    // The samples sit mostly at the ends of runs: F1 to F12 are tags 0 to 11, the digits start at
    // 24 with zero after nine (24 + 9 = 33), and the letters start at 34 (34 + 25 = 59 is Z).
    const TCase Cases[] = {{66, 0, 222},      {0, 1, VK_F1},    {11, 0, VK_F12},   {14, 0, VK_PRIOR},
                           {21, 0, VK_RIGHT}, {23, 4, VK_BACK}, {24, 0, '1'},      {33, 0, '0'},
                           {34, 5, 'A'},      {59, 0, 'Z'},     {64, 0, VK_OEM_5}, {71, 2, VK_TAB}};
    for (const TCase &C : Cases) {
        const TVek4ToolMessageAction A = Resolve(WM_VirtualKB_ItemClicked, C.Tag, C.Mods);
        ASSERT_EQ(A.Kind, tmakKey) << C.Tag;
        EXPECT_EQ(A.Key, C.Key) << C.Tag;
        EXPECT_EQ(A.Shift.ToInteger(), C.Mods) << C.Tag;
        // Tags 0 to 3 ask for a repaint of the keyboard. Of the samples only tag 0 is in that
        // range, so the others must not ask for one.
        EXPECT_EQ(A.After == tmaRepaintVirtualKB, C.Tag <= 3) << C.Tag;
    }
    EXPECT_EQ(Text(WM_VirtualKB_ItemClicked, 72, 0), QStringLiteral("-> ignored key tag outside 0..71"));
    EXPECT_EQ(Resolve(WM_VirtualKB_ItemClicked, -1, 0).Kind, tmakIgnored);
    // Tag 34 is accepted above with modifiers 5, so here it is the 8 that gets the message
    // refused.
    EXPECT_EQ(Resolve(WM_VirtualKB_ItemClicked, 34, 8).Kind, tmakIgnored);

    // Shift+F1 from the keyboard in the panel switches the edit mode, which the main-menu key would not.
    ASSERT_NE(Form->GetVirtualKBWindow(), nullptr);
    EXPECT_EQ(Form->GetOperationPanel()->GetCategoryWindow(opcVirtualKB), Form->GetVirtualKBWindow());
    // Nothing is recorded in this test, so the key takes its real effect.
    Post(WM_VirtualKB_ItemClicked, 0, 1);
    EXPECT_EQ(Form->GetEditMode(), emExtend);
}

TEST_F(MainFormToolMessages, SpacingWindowMessagesActInLayoutModeOnly) {
    for (const char *Id : {"Operation_AdjustAWCoefToGrid_Caret", "Operation_AdjustMeasureWidthToGrid_Caret",
                           "Operation_SetAdjustAWFloatWindowVisible"})
        Record(Id);
    Post(WM_AdjustAW_Mouse, 0, 0);
    EXPECT_EQ(Text(WM_AdjustAW_Key, VK_SPACE, 0), QStringLiteral("-> ignored not in layout mode"));
    EXPECT_TRUE(Runs.isEmpty());
    Form->Operation_SetEditMode(emLayout);
    // Set to true first, so that the check after the loop can see it fall.
    References().bShowAdjustAWFloatWindow = true;
    // Six numbers are posted and five runs expected, so one of them runs no entry.
    for (intptr_t W = 0; W <= 5; ++W)
        Post(WM_AdjustAW_Mouse, W, 0);
    EXPECT_EQ(Runs, (QStringList{QStringLiteral("Operation_AdjustAWCoefToGrid_Caret (0,0,0,0,T,F)"),
                                 QStringLiteral("Operation_AdjustAWCoefToGrid_Caret (0,0,0,0,F,F)"),
                                 QStringLiteral("Operation_AdjustMeasureWidthToGrid_Caret (0,0,0,0,T,T)"),
                                 QStringLiteral("Operation_AdjustMeasureWidthToGrid_Caret (0,0,0,0,F,T)"),
                                 QStringLiteral("Operation_SetAdjustAWFloatWindowVisible (0,0,0,0,F,F)")}));
    // The recorded entry does nothing but note its call, so the setting is cleared by the handling
    // of the message itself.
    EXPECT_FALSE(References().bShowAdjustAWFloatWindow);
    EXPECT_EQ(Text(WM_AdjustAW_Key, VK_SPACE, 1), QStringLiteral("-> key 32 1"));
    // 0x10000 + 0x70 + 4 is 0x10074, and its low 16 bits are 0x74.
    EXPECT_EQ(Resolve(WM_AdjustAW_Key, 0x10000 + VK_F1 + 4, 0).Key, VK_F1 + 4); // the key is the low word
    ASSERT_NE(Form->GetAdjustAWFloatWindow(), nullptr);
}

TEST_F(MainFormToolMessages, AChosenFindingIsMarkedAndAStaleOneClearsTheMarkers) {
    TVek4SimpleBuffer *M = Form->GetSimpleBuffer();
    // The finding is planted by hand instead of running the check. The message carries the kind
    // and an index into that kind's array, here entry 0, which names measure 0.
    M->RulesCheckResult_ErrorArray_MeasureDVSum = {0};
    M->RulesCheckResult_ErrorArray_LyricLocate.clear();
    Post(WM_HealthCheckupForm_ItemClicked, rcreMeasureDVSum, 0);
    // Read again after the message, so the checks look at the buffer the window holds now.
    M = Form->GetSimpleBuffer();
    ASSERT_EQ(M->HealthCheckup_IndicatorForItemClicked_PageRectArray.size(), 1u);
    EXPECT_EQ(M->HealthCheckup_IndicatorForItemClicked_PageRectArray[0],
              M->Measure_GetBounds_Note_RectAtPage(0));
    // Choosing a finding also sets the view to 200 percent.
    EXPECT_FLOAT_EQ(Form->GetScorePanel()->GetTransformInfo().Scale, ViewScaleLevel_ToFactor(vslPercent200));

    // Gone since the check, kinds the report never places, and a kind outside the table.
    for (const auto &[Kind, Index] : {std::pair<int, int>{rcreMeasureDVSum, 1},
                                      {rcreLyircVerseTooSmall, 0},
                                      {rcreMeterChange, 0},
                                      {rcreMeasureDVSum, -1}}) {
        // A marker is put back in each round; otherwise the list would be empty already and the
        // check for clearing would prove nothing.
        M->HealthCheckup_PageRectArray_SetToSingleRect(M->Measure_GetBounds_Note_RectAtPage(0));
        EXPECT_EQ(Resolve(WM_HealthCheckupForm_ItemClicked, Kind, Index).Kind, tmakClearMarkers) << Kind;
        Post(WM_HealthCheckupForm_ItemClicked, Kind, Index);
        EXPECT_TRUE(M->HealthCheckup_IndicatorForItemClicked_PageRectArray.empty()) << Kind;
    }
    // An unknown kind is ignored, unlike a known kind with a bad index, which clears the markers.
    EXPECT_EQ(Resolve(WM_HealthCheckupForm_ItemClicked, 22, 0).Kind, tmakIgnored);
    EXPECT_EQ(Resolve(WM_HealthCheckupForm_ItemClicked, 0, 0).Kind, tmakIgnored);
}

TEST_F(MainFormToolMessages, BatchRequestsArriveByValueOnce) {
    // Two texts on the first note; the selection holds it.
    TrecVek4ABCTextReplaceItem Item;
    const QString Lines = Form->GetABCSynRichEdit()->GetLinesText();
    // ".Attachments" has 12 characters, so the insertion point is just behind the heading: found
    // at 40, the text goes in at 52. Each inserted line brings its own leading \r. A missing
    // heading would give -1 + 12 = 11, a place unrelated to the section.
    Item.InitializeForInsert(
        int32_t(Lines.indexOf(QStringLiteral(".Attachments")) + 12),
        QStringLiteral("\rText@1,1(0.00,-2.50) = Default, a, {}, [U], $FF0000FF, False, False"
                       "\rText@1,1(0.00,-4.50) = Default, b, {}, [U], $FF0000FF, False, False"));
    Form->EditorHost().ReplaceText(Item);
    Form->Redraw(false);
    // The setup gets its own undo step before the count is taken, so the later Undo + 1 belongs to
    // the request alone.
    Form->UndoRedo_AddItem();
    TrecVek4Selection S;
    // From the near side of item 0 to its far side, which selects just the first note.
    S.Initialize(TrecVek4CaretPos_Index::Create(0, false), TrecVek4CaretPos_Index::Create(0, true));
    Form->SetSelection(S);
    const int32_t Undo = Form->GetUndoRedoBuffer()->Count();

    TrecVek5AttachmentsOperation Op;
    Op.InitializeForSelectionMode();
    Op.AType = aotSetColor;
    // Objects is a set of bits, one for each kind of object; only the texts are chosen here.
    Op.Objects = 1u << aooAttachText;
    Op.Data.SetValue_Color(0xFF00FF00u);
    const intptr_t Number = Form->PostAttachmentsRequest(Op);
    Op.Data.SetValue_Color(0xFFFF0000u); // the request was taken by value
    QCoreApplication::sendPostedEvents(Form.get(), TKtWindowMessageEvent::EventType());
    EXPECT_EQ(Form->GetUndoRedoBuffer()->Count(), Undo + 1);
    // Both texts must carry the colour set before posting. Had the request kept a reference to Op,
    // they would read $FFFF0000 and the count would be 0.
    EXPECT_EQ(Form->GetABCSynRichEdit()->GetLinesText().count(QStringLiteral("$FF00FF00")), 2);
    // Handled once: the same number again, or any other, finds nothing.
    EXPECT_EQ(Text(WM_AttachmentsTool_ButtonClick, Number, 0),
              QStringLiteral("-> ignored no request under that number"));

    // Copying goes to the clipboard command with the area (none in selection mode).
    Record("Operation_CopyCurrPageOrSelectionToWindowsClipboard");
    // Op is reused with only its type changed; the object bits and the last colour are still in
    // it.
    Op.AType = aotCopyToClipboard;
    Form->PostAttachmentsRequest(Op);
    QCoreApplication::sendPostedEvents(Form.get(), TKtWindowMessageEvent::EventType());
    EXPECT_EQ(Runs, QStringList{QStringLiteral("Operation_CopyCurrPageOrSelectionToWindowsClipboard "
                                               "(-1,0,0,0,F,F)")});
}

} // namespace
