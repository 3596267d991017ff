// Speed entry from the offscreen main window with the recording MIDI device and the player's clock in the
// test's hands: the menu item opens the window, what is played there goes in at the caret as one undo
// step, the clipboards stay as they were and a verse after the caret stays on its notes; closing the
// window from its title bar changes nothing.
//
// The document: "1 2 | 3 4 $" with a verse starting on the 3; the caret stands after the 2.

#include "MainFormForTests.h"

#include "KtMetronome.h"
#include "MyUtils.Melody.h"
#include "Vek4.Buffer.SimpleBuffer.ClipBoard.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Component.ABCSynRichEdit.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.HMI.ModalDialog.h"
#include "Vek4.UndoRedo.h"
#include "frmSpeedEntryByPlay.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>

namespace {

const char *const kDocument = "//  **************  VEK-ABC File Ver 1.0 (for Vekarn v5.80h)  **************\r"
                              ".Options\r.Fonts\r.Title\rTitle = Fixture\r.Voice\r1 2 | 3 4 $\r"
                              ".Words\rW1@2,1: la li\r.Attachments\r.Page\r";

class MainFormSpeedEntry : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        const QString Path = Dir.filePath(QStringLiteral("speed.vekabc"));
        QFile F(Path);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(ABC_Document_ToFileBytes(QString::fromUtf8(kDocument)));
        F.close();
        Start(Path);
        GlobalMetronome() = std::make_unique<TMetronome>([this] { return Now; }, true);
        Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(1, true), false, false);
        Form->GetSimpleBuffer()->InternalStatus.ClipBoardData_StandardMode =
            ClipBoardData_StandardMode_FromVoiceText(QStringLiteral("7"));
        QApplication::clipboard()->setText(QStringLiteral("the user's"));
    }
    void TearDown() override {
        HMI_ClearDialogScripts();
        GlobalMetronome().reset();
        MainFormTest::TearDown();
    }
    QString Text() const { return Form->GetABCSynRichEdit()->GetLinesText(); }
    int32_t UndoSteps() const { return Form->GetUndoRedoBuffer()->Count(); }
    void OpenFromTheMenu() {
        QAction *Item = Form->findChild<QAction *>(QStringLiteral("mnuSpeedEntry"));
        ASSERT_NE(Item, nullptr);
        EXPECT_EQ(Item->text(), QStringLiteral("演奏出谱…"));
        Item->trigger();
    }
    // Time passes by AMs, the clock ticking every 5 ms.
    void Run(double AMs) {
        for (double End = Now + AMs; Now + 5 <= End;) {
            Now += 5;
            GlobalMetronome()->DoTick();
        }
    }

    double Now = 1000;
    TRecordingPreviewPlayer Player;
};

TEST_F(MainFormSpeedEntry, WhatIsPlayedGoesInAtTheCaretAsOneStep) {
    const QString Before = Text();
    const int32_t Steps = UndoSteps();
    bool bShown = false;
    HMI_ScriptNextDialog([this, &bShown](TVek4DialogDriver &D) {
        auto &W = dynamic_cast<TVek4FormSpeedEntryByPlay &>(D.Dialog());
        bShown = true;
        W.FormActivate();
        QTest::keyClick(&W, Qt::Key_F12);
        GlobalMetronome()->DoTick();
        for (int Key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_5}) {
            QTest::keyClick(&W, Qt::Key_Space);
            QTest::keyPress(&W, Qt::Key(Key), Qt::KeypadModifier);
            Run(200);
            QTest::keyRelease(&W, Qt::Key(Key), Qt::KeypadModifier);
            Run(300);
        }
        QTest::keyClick(&W, Qt::Key_F12);
        EXPECT_EQ(W.lblABCText->text(), QStringLiteral("1  2  3  5  |  "));
        D.Click(QStringLiteral("btnExit"));
    });
    OpenFromTheMenu();
    ASSERT_TRUE(bShown);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    EXPECT_TRUE(Text().contains(QStringLiteral("\r1 2  1  2  3  5  |   | 3 4 $\r"))) << Text().toStdString();
    // The verse moved with the 3 it starts on: the seventh note from the first measure on.
    EXPECT_TRUE(Text().contains(QStringLiteral("\rW1@1,7: la li\r"))) << Text().toStdString();
    EXPECT_EQ(UndoSteps(), Steps + 1);
    EXPECT_EQ(Form->GetSimpleBuffer()->InternalStatus.ClipBoardData_StandardMode.ABCText_VoiceSection,
              QStringLiteral("7"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's"));
    Form->Operation_Undo();
    EXPECT_EQ(Text(), Before);
}

TEST_F(MainFormSpeedEntry, ClosingFromTheTitleBarChangesNothing) {
    const QString Before = Text();
    const int32_t Steps = UndoSteps();
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        auto &W = dynamic_cast<TVek4FormSpeedEntryByPlay &>(D.Dialog());
        W.FormActivate();
        QTest::keyClick(&W, Qt::Key_F12);
        // The title bar's close button.
        W.reject();
    });
    OpenFromTheMenu();
    EXPECT_EQ(HMI_PendingDialogScripts(), 0);
    EXPECT_EQ(Text(), Before);
    EXPECT_EQ(UndoSteps(), Steps);
    EXPECT_FALSE(GlobalMetronome()->GetMetronomeOn());
}

} // namespace
