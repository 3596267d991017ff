// Playing from the offscreen main window with the recording MIDI device and a clock in the test's hands:
// Ctrl+P opens the play window, which plays, pauses, plays from the caret and stops; the playing-note
// messages move the indicator; the display aids come back as they were when the window closes.
//
// The document is the fixture's one-line song "1 2 | 3 4 $" (basic symbols 0 .. 5) at 120 beats a minute:
// the notes start at 0, 500, 1000 and 1500 ms.

#include "AppForTests.h"

#include "KtMetronome.h"
#include "MidiFile.h"
#include "MyUtils.Melody.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Component.ScorePanel.h"
#include "Vek4.Form.Main.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.HMI.ModalDialog.h"
#include "Vek4.Platform.WindowMessage.h"
#include "frmPlay.h"

#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

class MainFormPlay : public ::testing::Test {
protected:
    void SetUp() override {
        UseTemporaryProgramFolder(Dir);
        TVek4MelodyConfig Config;
        Config.DeviceProvider = Provider;
        Config.ModeResetPause_ms = 0;
        Config.bManualTicks = true;
        Config.TimeSource = [this] { return Now; };
        GlobalVek4Melody() = std::make_unique<TVek4Melody>(Config);
    }
    void TearDown() override {
        Form.reset();
        MakeBufferOptions_Current().SetToDefaultFromApplicationOptions();
        GlobalVek4Melody().reset();
        HMI_ClearDialogScripts();
        BaseFolder_Clear();
    }
    void Open(bool bBlank = false) {
        const QString path = Dir.filePath(QStringLiteral("play.vekabc"));
        QFile::copy(QStringLiteral(VEKARN_FIXTURES "/app/four_notes.vekabc"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        TVek4MainFormPrompts P;
        P.ShowMessage = [this](const QString &AText) { Messages << AText; };
        Form = std::make_unique<TFormVek4Main>(P);
        ASSERT_FALSE(Form->FormCreateFailed());
        Form->SetInstanceLockFileName(Dir.filePath(QStringLiteral("instance.lock")));
        Form->SetCommandLine(bBlank ? QStringList() : QStringList{path});
        Form->FormActivate();
        ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
        Form->resize(900, 700);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    // The clock moves on to AAt_ms of real time and ticks; the main window takes the messages posted.
    void RunTo(double AAt_ms) {
        while (Now < AAt_ms) {
            Now = std::min(Now + 5, AAt_ms);
            if (GlobalMetronome()) GlobalMetronome()->DoTick();
            QCoreApplication::sendPostedEvents(Form.get(), TKtWindowMessageEvent::EventType());
        }
    }
    QStringList NoteOns() const {
        QStringList Out;
        for (const QString &M : Provider->Record->ShortMessages())
            if (M.startsWith(QStringLiteral("90 ")) && !M.endsWith(QStringLiteral(" 00"))) Out << M;
        return Out;
    }

    QTemporaryDir Dir;
    std::shared_ptr<TKtRecordingMidiDeviceProvider> Provider =
        std::make_shared<TKtRecordingMidiDeviceProvider>();
    double Now = 0;
    std::unique_ptr<TFormVek4Main> Form;
    QStringList Messages;
};

TEST_F(MainFormPlay, CtrlPOpensThePlayWindowThatPlaysPausesAndStops) {
    Open();
    TVek4SimpleBuffer *M = Form->GetSimpleBuffer();
    ApplicationOptions().General.bHideAuxInfoWhenPlay = true;
    // The clicks would sound without a note.
    MakeBufferOptions_Current().bWithMetronome = false;
    Form->Operation_SetAuxInfoVisibleToDefault();
    ASSERT_TRUE(Form->AuxInfoIsShowed());
    bool bScriptRan = false;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        bScriptRan = true;
        auto &W = dynamic_cast<TVek4FormPlay &>(D.Dialog());
        EXPECT_EQ(W.windowTitle(), QStringLiteral("播放"));
        // Display aids are hidden while the window is open.
        EXPECT_FALSE(Form->AuxInfoIsShowed());

        D.PressKey(Qt::Key_Space);
        ASSERT_TRUE(W.IsPlaying());
        EXPECT_TRUE(W.PlayButtonIsDown());
        const TMidiBuffer &B = *GlobalVek4Melody()->MidiBuffer();
        const float Note1 = B.GetTimeFromBasicIndex(1, 0, false),
                    Note3 = B.GetTimeFromBasicIndex(3, 0, false);
        ASSERT_GT(Note1, 0);
        ASSERT_GT(Note3, Note1);
        EXPECT_EQ(W.lblPos->text(),
                  QStringLiteral("播放位置：0秒 / %1秒").arg(std::lround(B.TotalTime() / 1000)));
        EXPECT_EQ(W.lblBPM->text(), QStringLiteral("120"));
        // The first note sounds: the indicator stands on it, then on the second.
        RunTo(Note1 - 10);
        EXPECT_FALSE(NoteOns().isEmpty());
        EXPECT_EQ(M->BasicBufferIndexOfPlayingNote, 0);
        RunTo(Note1 + 10);
        EXPECT_EQ(M->BasicBufferIndexOfPlayingNote, 1);

        // Jumps by a second from the clock's time; End on a song shorter than 10 s and Right past the end
        // are ignored; Home goes to 0.
        const auto Clock = [] { return GlobalMetronome()->TimeEscaped(); };
        const float Before = Clock();
        D.PressKey(Qt::Key_Left);
        EXPECT_FLOAT_EQ(Clock(), Before - 1000);
        D.PressKey(Qt::Key_End);
        EXPECT_FLOAT_EQ(Clock(), Before - 1000);
        D.PressKey(Qt::Key_Right);
        EXPECT_FLOAT_EQ(Clock(), Before);
        D.PressKey(Qt::Key_Home);
        EXPECT_FLOAT_EQ(Clock(), 0);
        for (int i = 0; i < 10; ++i)
            D.PressKey(Qt::Key_Right);
        EXPECT_LT(Clock(), B.TotalTime());
        EXPECT_GE(Clock() + 1000, B.TotalTime());
        D.PressKey(Qt::Key_Home);
        RunTo(Now + 5);

        // Pause: the clock stands, the position group is off; Space again resumes.
        D.PressKey(Qt::Key_Space);
        EXPECT_TRUE(W.IsPaused());
        EXPECT_FALSE(W.PlayButtonIsDown());
        EXPECT_FALSE(W.gbPos->isEnabled());
        D.PressKey(Qt::Key_Space);
        EXPECT_FALSE(W.IsPaused());
        EXPECT_TRUE(W.PlayButtonIsDown());

        // Enter stops and plays from the caret's note "3", starting 5 ms before it.
        Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(3, true), false, false);
        Provider->Record->Clear();
        D.PressKey(Qt::Key_Return);
        ASSERT_TRUE(W.IsPlaying());
        EXPECT_FLOAT_EQ(GlobalMetronome()->TimeEscaped(), Note3 - 5);
        RunTo(Now + 20);
        EXPECT_EQ(M->BasicBufferIndexOfPlayingNote, 3);
        // The notes before the caret never sounded.
        ASSERT_FALSE(NoteOns().isEmpty());
        EXPECT_FALSE(NoteOns()[0].startsWith(QStringLiteral("90 3C"))) << NoteOns()[0].toStdString();

        // A sound that shows no note leaves the indicator.
        WindowMessage_PostToMainWindow(WM_MELODY_PLAYINGNOTE, pncNote, MidiEvent_NoHighlight);
        QCoreApplication::sendPostedEvents(Form.get(), TKtWindowMessageEvent::EventType());
        EXPECT_EQ(M->BasicBufferIndexOfPlayingNote, MidiEvent_NoHighlight);

        // Esc stops, a second Esc closes.
        D.PressKey(Qt::Key_Escape);
        EXPECT_FALSE(W.IsPlaying());
        EXPECT_FALSE(W.PlayButtonIsDown());
        EXPECT_TRUE(D.IsOpen());
        D.PressKey(Qt::Key_Escape);
        EXPECT_EQ(D.Result(), mrOK);
    });
    QTest::keyClick(Form->GetScorePanel(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(bScriptRan);
    EXPECT_TRUE(Form->AuxInfoIsShowed());
    EXPECT_TRUE(Form->GetCaretShow());
    EXPECT_FALSE(M->Melody_IsPlaying());
}

TEST_F(MainFormPlay, AFavouriteOpensAndPlaysAndOneThatNoLongerOpensKeepsTheDocument) {
    Open();
    MakeBufferOptions_Current().bWithMetronome = false;
    const QString Path = Form->GetFileNameOpened();
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        auto &W = dynamic_cast<TVek4FormPlay &>(D.Dialog());
        W.FavoriteSongsMenuChosen(0);
        QStringList Items = W.FavoriteSongsMenuItems();
        ASSERT_TRUE(Items.contains(Path));
        W.FavoriteSongsMenuChosen(int32_t(Items.indexOf(Path)));
        EXPECT_TRUE(W.IsPlaying());
        EXPECT_TRUE(W.PlayButtonIsDown());
        // The play options in force stay so through the opening.
        EXPECT_FALSE(MakeBufferOptions_Current().bWithMetronome);
        D.PressKey(Qt::Key_Escape);

        // The file goes away after the menu was built: the document stays, the button up.
        Items = W.FavoriteSongsMenuItems();
        QFile::rename(Path, Path + QStringLiteral(".away"));
        W.FavoriteSongsMenuChosen(int32_t(Items.indexOf(Path)));
        EXPECT_FALSE(W.IsPlaying());
        EXPECT_FALSE(W.PlayButtonIsDown());
        EXPECT_EQ(Form->GetFileNameOpened(), Path);
        D.PressKey(Qt::Key_Escape);
    });
    EXPECT_FALSE(Form->CommandTable().Run(QStringLiteral("Operation_Play")));
    EXPECT_EQ(HMI_PendingDialogScripts(), 0);
}

TEST_F(MainFormPlay, ASongWithoutNotesGetsItsMessageAndNothingPlays) {
    Open(true);
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        auto &W = dynamic_cast<TVek4FormPlay &>(D.Dialog());
        D.PressKey(Qt::Key_Space);
        EXPECT_FALSE(W.IsPlaying());
        EXPECT_FALSE(W.PlayButtonIsDown());
        EXPECT_EQ(D.Messages(), QStringList{QStringLiteral("该曲没有任何音符可供播放.")});
        D.PressKey(Qt::Key_Escape);
    });
    EXPECT_FALSE(Form->CommandTable().Run(QStringLiteral("Operation_Play")));
    EXPECT_EQ(HMI_PendingDialogScripts(), 0);
}

TEST_F(MainFormPlay, TheIndicatorIsDrawnOnThePlayingNoteAndMinusTwoLeavesIt) {
    Open();
    TKtScorePanel *Panel = Form->GetScorePanel();
    ASSERT_NE(Panel->PaintBox, nullptr);
    const auto Picture = [&](int32_t AIndex) {
        Form->UpdatePlayingNote(AIndex);
        return Panel->PaintBox->MemBitmap().copy();
    };
    const QImage None = Picture(-1);
    const QImage OnFirst = Picture(0);
    const QImage OnSecond = Picture(1);
    EXPECT_NE(OnFirst, None);
    EXPECT_NE(OnSecond, OnFirst);
    // -2: the value is kept and nothing is drawn again, so the last mark stays.
    EXPECT_EQ(Picture(MidiEvent_NoHighlight), OnSecond);
    EXPECT_EQ(Form->GetSimpleBuffer()->BasicBufferIndexOfPlayingNote, MidiEvent_NoHighlight);
}

} // namespace
