// The main window's small questions answered through their dialogs: the lyric lock mode (Alt+F8) and an
// attachment dragged too far from its note in extend mode.
//
// tests/fixtures/engine/attachments_page.vekabc: "1 2 3 4 | 5 6 7 1 $" with the attached text "abc" on
// note 5 (at @2,1), 2.5 digit heights above it.

#include "MainFormForTests.h"

#include "Vek4.Edit.Globals.h"
#include "Vek4.Form.Main.StatusBar.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.HMI.ModalDialog.h"
#include "Vek4.UndoRedo.h"

#include <QTest>

namespace {

class MainFormSelectionDialogs : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(HMI_PendingDialogScripts(), 0) << "a scripted dialog was never shown";
        HMI_ClearDialogScripts();
        Form.reset();
        BaseFolder_Clear();
    }
    // A window on a copy of the fixture, in a program folder of its own: a window dropped without closing
    // would otherwise make the next one offer the files of an abnormal exit.
    void Open(const char *AFixture) {
        Form.reset();
        Dir = std::make_unique<QTemporaryDir>();
        UseTemporaryProgramFolder(*Dir);
        Form = MainForm_OpenFixtureCopy(*Dir, QLatin1String(AFixture), QStringLiteral("doc.vekabc"));
        ASSERT_NE(Form, nullptr);
        Form->SetOperationPanelVisible(false);
        Form->show();
        Form->Redraw(false);
    }
    QWidget *Box() { return Form->GetScorePanel()->PaintBox; }
    TVek4SimpleBuffer &Model() { return *Form->GetSimpleBuffer(); }
    QString Text() { return Form->GetABCSynRichEdit()->GetABCText(); }
    int32_t UndoCount() { return Form->GetUndoRedoBuffer()->Count(); }
    int32_t TextAttach() {
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
            if (Model().Attach_GetSymbolType(a) == sbstAttachText) return a;
        return -1;
    }
    // The text attachment dragged AMillimetres to the right, as a user drags it.
    void DragText(float AMillimetres) {
        TrecVek4SymbolBufferIndex I;
        I.InitializeToAttach(TextAttach());
        const QPoint From = Model().GetDeviceRectOfSymbol(I).center();
        const float MillimetresPerPixel =
            Form->GetScorePanel()->GetViewDistanceFromDeviceDistance(1000) / 1000;
        const QPoint To = From + QPoint(qRound(AMillimetres / MillimetresPerPixel), 0);
        QTest::mousePress(Box(), Qt::LeftButton, {}, From);
        QTest::mouseMove(Box(), From + (To - From) / 2);
        QTest::mouseMove(Box(), To);
        QTest::mouseRelease(Box(), Qt::LeftButton, {}, To);
    }

    std::unique_ptr<QTemporaryDir> Dir;
    TVek4DocumentScope Scope;
    std::unique_ptr<TFormVek4Main> Form;
};

} // namespace

TEST_F(MainFormSelectionDialogs, AltF8SetsTheLyricLockModeFromItsDialog) {
    Open("app/four_notes.vekabc");
    ASSERT_EQ(Edit_GetLyricLockMode(), llmAuto);
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) { D.PressCancel(); });
    QTest::keyClick(Form->GetScorePanel(), Qt::Key_F8, Qt::AltModifier);
    EXPECT_EQ(Edit_GetLyricLockMode(), llmAuto);
    EXPECT_EQ(Form->GetStatusBar()->PanelText(sbpLyricLockMode), QStringLiteral("歌词自动锁定"));

    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Index(QStringLiteral("rdgMode")), 0);
        EXPECT_TRUE(D.SetIndex(QStringLiteral("rdgMode"), 1)); // "始终锁定"
        D.PressOK();
    });
    QTest::keyClick(Form->GetScorePanel(), Qt::Key_F8, Qt::AltModifier);
    EXPECT_EQ(Edit_GetLyricLockMode(), llmYes);
    EXPECT_EQ(Form->GetStatusBar()->PanelText(sbpLyricLockMode), QStringLiteral("歌词始终锁定"));
    Form->UpdateLyricLockModeInfo(llmAuto);
}

TEST_F(MainFormSelectionDialogs, AFarDragAsksWhatToDoAndANearOneDoesNot) {
    const struct {
        const char *Name;
        int32_t Answer; // -1: Esc
        bool bChanged;
        bool bOwnerKept;
    } Cases[] = {{"re-anchor", 0, true, false},
                 {"keep anchor", 1, true, true},
                 {"cancel the move", 2, false, true},
                 {"Esc", -1, false, true}};
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        Open("engine/attachments_page.vekabc");
        Form->Operation_SetEditMode(emExtend);
        const QString Before = Text();
        const int32_t Undo = UndoCount();
        const int32_t Owner = Model().Attach_GetBasicIndex(TextAttach());
        bool bAsked = false;
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            bAsked = true;
            EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("警告：附属符号拖离关联符号太远！"));
            if (C.Answer < 0) {
                D.SetIndex(QStringLiteral("rdgChoice"), 0);
                D.PressKey(Qt::Key_Escape);
                return;
            }
            EXPECT_TRUE(D.SetIndex(QStringLiteral("rdgChoice"), C.Answer));
            D.PressOK();
        });
        DragText(20);
        EXPECT_TRUE(bAsked);
        EXPECT_EQ(Text() != Before, C.bChanged);
        EXPECT_EQ(UndoCount(), Undo + (C.bChanged ? 1 : 0));
        EXPECT_EQ(Model().Attach_GetBasicIndex(TextAttach()) == Owner, C.bOwnerKept);
    }

    // Near its note: moved without a question.
    Open("engine/attachments_page.vekabc");
    Form->Operation_SetEditMode(emExtend);
    const QString Before = Text();
    DragText(5);
    EXPECT_EQ(HMI_PendingDialogScripts(), 0);
    EXPECT_NE(Text(), Before);
}
