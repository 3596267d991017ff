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
#include "Vek4.Form.Main.StatusBar.h"
#include "Vek4.Form.Main.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.HMI.ModalDialog.h"
#include "Vek4.Platform.WindowMessage.h"
#include "frmPlay.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// These tests run the modal play window without real time or sound. Each test opens a main window
// and queues a script that drives the next dialog, then starts the command that opens it; the
// command returns once the dialog has closed. Keys pressed in the script start and stop the song,
// while RunTo moves the shared clock Now, ticks the metronome and delivers the playing-note
// messages that move the indicator. The MIDI messages sent collect in Provider. The player, the
// play options and the script queue are global, so TearDown puts them back after each test.
class MainFormPlay : public ::testing::Test {
protected:
    void SetUp() override {
        UseTemporaryProgramFolder(Dir);
        TVek4MelodyConfig Config;
        Config.DeviceProvider = Provider;
        Config.ModeResetPause_ms = 0;
        // RunTo supplies the ticks, so the progress of a song does not depend on the speed of the
        // machine.
        Config.bManualTicks = true;
        // The lambda reads the member at each call, so a change of Now is seen by the player at
        // once. It holds the fixture's this pointer, which is why TearDown removes the player
        // before the fixture goes.
        Config.TimeSource = [this] { return Now; };
        GlobalVek4Melody() = std::make_unique<TVek4Melody>(Config);
    }
    void TearDown() override {
        // The window goes first, while the player and the options it works with still exist.
        Form.reset();
        // Tests switch the metronome off or change a part's voice in these global options; without
        // the reset the next test would inherit that.
        MakeBufferOptions_Current().SetToDefaultFromApplicationOptions();
        GlobalVek4Melody().reset();
        // A script left over from a failed test would otherwise run against the first dialog of
        // the next one.
        HMI_ClearDialogScripts();
        BaseFolder_Clear();
    }
    // ASong in place of the fixture's voice line, when given.
    void Open(bool bBlank = false, const QString &ASong = {}) {
        const QString path = Dir.filePath(QStringLiteral("play.vekabc"));
        QFile::copy(QStringLiteral(VEKARN_FIXTURES "/app/four_notes.vekabc"), path);
        // The copy takes over the permissions of the fixture file. From a read-only source tree it
        // could not be opened for writing below.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        if (!ASong.isEmpty()) {
            QFile F(path);
            ASSERT_TRUE(F.open(QIODevice::ReadWrite));
            const QByteArray Bytes = F.readAll();
            // The file is taken as a two-byte head followed by UTF-16 text. The head is skipped
            // here and written back unchanged; a file of 202 bytes gives (202 - 2) / 2 = 100 code
            // units.
            QString Text = QString::fromUtf16(reinterpret_cast<const char16_t *>(Bytes.constData() + 2),
                                              (Bytes.size() - 2) / 2);
            Text.replace(QStringLiteral("1 2 | 3 4 $"), ASong);
            // Cutting the file to length 0 also brings the position back from the end, where
            // readAll left it, so the head is written at offset 0. The end of the block closes the
            // file before the window reads it.
            F.resize(0);
            F.write(Bytes.left(2));
            F.write(reinterpret_cast<const char *>(Text.utf16()), Text.size() * 2);
        }
        TVek4MainFormPrompts P;
        P.ShowMessage = [this](const QString &AText) { Messages << AText; };
        Form = std::make_unique<TFormVek4Main>(P);
        ASSERT_FALSE(Form->FormCreateFailed());
        Form->SetInstanceLockFileName(Dir.filePath(QStringLiteral("instance.lock")));
        // A blank start passes no file at all; the copy made above then stays unused, and so does
        // ASong.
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
        // AAt_ms is a value of Now, not a length, and a target already reached does nothing. Steps
        // are at most 5 ms and the last is cut to fit: from 12 to 20 the clock takes 17 and then
        // 20.
        while (Now < AAt_ms) {
            Now = std::min(Now + 5, AAt_ms);
            // Without a metronome the time still moves on, just without a tick.
            if (GlobalMetronome()) GlobalMetronome()->DoTick();
            // Delivering after each tick lets the indicator follow the song step by step. Only
            // this message type for this window is sent; other queued events wait.
            QCoreApplication::sendPostedEvents(Form.get(), TKtWindowMessageEvent::EventType());
        }
    }
    // Picks the sounding note-on messages of the first channel out of the record. A note-on with
    // velocity 0 counts as a note-off in MIDI, so "90 3C 64" is kept and "90 3C 00" is dropped.
    QStringList NoteOns() const {
        QStringList Out;
        for (const QString &M : Provider->Record->ShortMessages())
            if (M.startsWith(QStringLiteral("90 ")) && !M.endsWith(QStringLiteral(" 00"))) Out << M;
        return Out;
    }

    QTemporaryDir Dir;
    // The fixture keeps its own share of the provider, so the record can be read and cleared
    // independently of the player.
    std::shared_ptr<TKtRecordingMidiDeviceProvider> Provider =
        std::make_shared<TKtRecordingMidiDeviceProvider>();
    // Milliseconds. Only RunTo changes it, and it never goes back, not even when the song jumps or
    // starts again.
    double Now = 0;
    std::unique_ptr<TFormVek4Main> Form;
    // Texts the main window would have shown in a message box; a test that expects no box checks
    // that the list is empty.
    QStringList Messages;
};

TEST_F(MainFormPlay, CtrlPOpensThePlayWindowThatPlaysPausesAndStops) {
    Open();
    TVek4SimpleBuffer *M = Form->GetSimpleBuffer();
    ApplicationOptions().General.bHideAuxInfoWhenPlay = true;
    // The clicks would sound without a note.
    MakeBufferOptions_Current().bWithMetronome = false;
    // The aids are switched on first, so that hiding them in the window and bringing them back
    // afterwards are both visible changes.
    Form->Operation_SetAuxInfoVisibleToDefault();
    ASSERT_TRUE(Form->AuxInfoIsShowed());
    bool bScriptRan = false;
    // The script may capture locals by reference because it runs inside the keyClick call at the
    // end of this test, while they are still alive.
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        bScriptRan = true;
        // The cast to a reference throws if some other dialog came up, so the checks below cannot
        // run on the wrong window.
        auto &W = dynamic_cast<TVek4FormPlay &>(D.Dialog());
        EXPECT_EQ(W.windowTitle(), QStringLiteral("播放"));
        // Display aids are hidden while the window is open.
        EXPECT_FALSE(Form->AuxInfoIsShowed());

        D.PressKey(Qt::Key_Space);
        ASSERT_TRUE(W.IsPlaying());
        EXPECT_TRUE(W.PlayButtonIsDown());
        const TMidiBuffer &B = *GlobalVek4Melody()->MidiBuffer();
        // The index counts basic symbols, barline included: 1 is the note "2" at 500 ms, 2 is the
        // barline, and 3 is the note "3" at 1000 ms.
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
        // Now and the song's clock agree here because the song was started with Now at 0. After
        // the jumps below they differ, so later calls give Now plus a length.
        RunTo(Note1 + 10);
        EXPECT_EQ(M->BasicBufferIndexOfPlayingNote, 1);

        // Jumps by a second from the clock's time; End on a song shorter than 10 s and Right past the end
        // are ignored; Home goes to 0.
        const auto Clock = [] { return GlobalMetronome()->TimeEscaped(); };
        const float Before = Clock();
        D.PressKey(Qt::Key_Left);
        // Left does not stop at 0: from about 510 ms the clock goes to about -490, and Right later
        // brings it back to exactly where it was.
        EXPECT_FLOAT_EQ(Clock(), Before - 1000);
        D.PressKey(Qt::Key_End);
        EXPECT_FLOAT_EQ(Clock(), Before - 1000);
        D.PressKey(Qt::Key_Right);
        EXPECT_FLOAT_EQ(Clock(), Before);
        D.PressKey(Qt::Key_Home);
        EXPECT_FLOAT_EQ(Clock(), 0);
        // Ten presses are more than the song has seconds. With a total of 1900 ms, the first goes
        // to 1000 and the rest would pass the end and are ignored, so the clock is less than one
        // jump from the end.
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
        // Emptied just before the new start, so that the first note-on found below belongs to this
        // run.
        Provider->Record->Clear();
        D.PressKey(Qt::Key_Return);
        ASSERT_TRUE(W.IsPlaying());
        // No tick has come since the key, so the clock still shows the exact starting point, 995
        // for a note at 1000.
        EXPECT_FLOAT_EQ(GlobalMetronome()->TimeEscaped(), Note3 - 5);
        RunTo(Now + 20);
        EXPECT_EQ(M->BasicBufferIndexOfPlayingNote, 3);
        // The notes before the caret never sounded.
        ASSERT_FALSE(NoteOns().isEmpty());
        // 3C is the pitch of the note "1", which a start from the beginning would sound first; "3"
        // lies four semitones higher, at 40 hexadecimal.
        EXPECT_FALSE(NoteOns()[0].startsWith(QStringLiteral("90 3C"))) << NoteOns()[0].toStdString();

        // A sound that shows no note leaves the indicator.
        WindowMessage_PostToMainWindow(WM_MELODY_PLAYINGNOTE, pncNote, MidiEvent_NoHighlight);
        // Posting only queues the message. Without this delivery the next check would pass before
        // the window had seen it.
        QCoreApplication::sendPostedEvents(Form.get(), TKtWindowMessageEvent::EventType());
        EXPECT_EQ(M->BasicBufferIndexOfPlayingNote, 3);

        // Esc stops, a second Esc closes.
        D.PressKey(Qt::Key_Escape);
        EXPECT_FALSE(W.IsPlaying());
        EXPECT_FALSE(W.PlayButtonIsDown());
        EXPECT_TRUE(D.IsOpen());
        D.PressKey(Qt::Key_Escape);
        // Closing with Esc gives the OK result, not a cancel.
        EXPECT_EQ(D.Result(), mrOK);
    });
    // The shortcut is sent to the score panel, so the key handling is covered too; most other
    // tests run the command by its name.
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
        // Entry 0 put the open document among the favourites, so the list is fetched only after
        // that choice. A song's place in the list is its menu index, found here by its path.
        QStringList Items = W.FavoriteSongsMenuItems();
        ASSERT_TRUE(Items.contains(Path));
        W.FavoriteSongsMenuChosen(int32_t(Items.indexOf(Path)));
        EXPECT_TRUE(W.IsPlaying());
        EXPECT_TRUE(W.PlayButtonIsDown());
        // The play options in force stay so through the opening.
        EXPECT_FALSE(MakeBufferOptions_Current().bWithMetronome);
        // While a song plays, Esc only stops it; the window stays open for the second half of the
        // test.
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
    // The command returns false even though the window opened and did its work, so the result says
    // nothing about whether it ran.
    EXPECT_FALSE(Form->CommandTable().Run(QStringLiteral("Operation_Play")));
    // Zero means that a dialog took the script. Otherwise the checks inside it could be skipped
    // without the test failing.
    EXPECT_EQ(HMI_PendingDialogScripts(), 0);
}

TEST_F(MainFormPlay, ASongWithoutNotesGetsItsMessageAndNothingPlays) {
    Open(true);
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        auto &W = dynamic_cast<TVek4FormPlay &>(D.Dialog());
        D.PressKey(Qt::Key_Space);
        EXPECT_FALSE(W.IsPlaying());
        EXPECT_FALSE(W.PlayButtonIsDown());
        // The text reaches the dialog driver because the play window raises it, not the main
        // window's ShowMessage prompt.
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
        // A deep copy is needed, since the panel paints the next state into the same bitmap.
        return Panel->PaintBox->MemBitmap().copy();
    };
    // -1 takes the mark away, while 0 and 1 are the basic indexes of the first two notes.
    const QImage None = Picture(-1);
    const QImage OnFirst = Picture(0);
    const QImage OnSecond = Picture(1);
    EXPECT_NE(OnFirst, None);
    EXPECT_NE(OnSecond, OnFirst);
    // -2 (a click, an added ornament note) leaves the mark where it is, also for a later repaint.
    EXPECT_EQ(Picture(MidiEvent_NoHighlight), OnSecond);
    EXPECT_EQ(Form->GetSimpleBuffer()->BasicBufferIndexOfPlayingNote, 1);
    // A full repaint must find the mark again from the index kept in the buffer, which -2 did not
    // overwrite.
    Panel->Redraw(0);
    EXPECT_EQ(Panel->PaintBox->MemBitmap(), OnSecond);
}

TEST_F(MainFormPlay, ConfirmedOptionsAreInForceAndTheSongIsRenderedAgain) {
    Open();
    MakeBufferOptions_Current().bWithMetronome = false;
    // C0 is a program change on the first channel and the next byte is the program in hexadecimal,
    // so voice 40 appears as "C0 28 00".
    const auto ProgramChanges = [this] {
        QStringList Out;
        for (const QString &M : Provider->Record->ShortMessages())
            if (M.startsWith(QStringLiteral("C0 "))) Out << M;
        return Out;
    };
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        auto &W = dynamic_cast<TVek4FormPlay &>(D.Dialog());
        D.PressKey(Qt::Key_Space);
        ASSERT_TRUE(W.IsPlaying());
        RunTo(Now + 20);
        EXPECT_TRUE(ProgramChanges().contains(QStringLiteral("C0 00 00")));
        D.PressKey(Qt::Key_Escape);

        // Cancelled: nothing changes and the rendering stays.
        HMI_ScriptNextDialog([](TVek4DialogDriver &O) {
            // This inner script is queued while the play window is open and is taken by the
            // options dialog that the button click opens.
            O.SetIndex(QStringLiteral("cbbPartVoice0"), 40);
            O.PressCancel();
        });
        W.sbtnOptions->click();
        EXPECT_TRUE(W.BufferIsMade());
        EXPECT_NE(MakeBufferOptions_Current().InitVoice.GetPartVoice(0), 40);

        HMI_ScriptNextDialog([](TVek4DialogDriver &O) {
            EXPECT_EQ(O.Dialog().windowTitle(), QStringLiteral("设置播放参数"));
            O.SetIndex(QStringLiteral("cbbPartVoice0"), 40);
            O.PressOK();
        });
        W.sbtnOptions->click();
        EXPECT_EQ(MakeBufferOptions_Current().InitVoice.GetPartVoice(0), 40);
        // Confirming drops the rendered song, so the next Space renders it with the new voice;
        // after the cancel above it was kept.
        EXPECT_FALSE(W.BufferIsMade());
        EXPECT_EQ(W.cbbMelodyVoice->currentText(), QStringLiteral("提琴"));
        // The first run also sent program changes; without clearing, they would be mixed with
        // those of the new rendering.
        Provider->Record->Clear();
        D.PressKey(Qt::Key_Space);
        ASSERT_TRUE(W.IsPlaying());
        RunTo(Now + 20);
        EXPECT_TRUE(ProgramChanges().contains(QStringLiteral("C0 28 00")))
            << ProgramChanges().join(u',').toStdString();
        // The options button waits while a song plays.
        W.TimerTick();
        // TimerTick is called by hand to bring the controls up to date instead of waiting for the
        // window's timer.
        EXPECT_FALSE(W.sbtnOptions->isEnabled());
        D.PressKey(Qt::Key_Escape);
        D.PressKey(Qt::Key_Escape);
    });
    EXPECT_FALSE(Form->CommandTable().Run(QStringLiteral("Operation_Play")));
    EXPECT_EQ(HMI_PendingDialogScripts(), 0);
}

TEST_F(MainFormPlay, EndGoesToTenSecondsBeforeTheEndOfALongSong) {
    // 47 measures of four quarters and three quarters more at 120 beats a minute: the last note ends
    // shortened within the 96th second.
    QString Song;
    // 47 * 4 + 3 = 191 quarters of 500 ms make 95500 ms, and the shortened last note ends a little
    // before that.
    for (int i = 0; i < 47; ++i)
        Song += QStringLiteral("1 2 3 4 | ");
    Open(false, Song + QStringLiteral("1 2 3 $"));
    MakeBufferOptions_Current().bWithMetronome = false;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        auto &W = dynamic_cast<TVek4FormPlay &>(D.Dialog());
        D.PressKey(Qt::Key_Space);
        ASSERT_TRUE(W.IsPlaying());
        ASSERT_EQ(int(GlobalVek4Melody()->MidiBuffer()->TotalTime() / 1000), 95);
        D.PressKey(Qt::Key_End);
        // The target is counted from whole seconds: 95 - 10 = 85, which gives exactly 85000 and
        // not 10000 ms before the fractional end.
        EXPECT_FLOAT_EQ(GlobalMetronome()->TimeEscaped(), 85000);
        D.PressKey(Qt::Key_Escape);
        D.PressKey(Qt::Key_Escape);
    });
    Form->CommandTable().Run(QStringLiteral("Operation_Play"));
    EXPECT_EQ(HMI_PendingDialogScripts(), 0);
}

TEST_F(MainFormPlay, WithoutSoundOutputTheMessageComesOnceAndTheSongStillRunsToTheEnd) {
    QStringList PlayerMessages;
    TVek4MelodyConfig Config;
    // A provider with 0 devices stands for a machine without MIDI output. The new player replaces
    // the one from SetUp before the window is opened.
    Config.DeviceProvider = std::make_shared<TKtRecordingMidiDeviceProvider>(0);
    Config.ModeResetPause_ms = 0;
    Config.bManualTicks = true;
    Config.TimeSource = [this] { return Now; };
    Config.ShowMessage = [&](const QString &AText) { PlayerMessages << AText; };
    GlobalVek4Melody() = std::make_unique<TVek4Melody>(Config);
    // The message is already there when the constructor returns, before any song is played.
    ASSERT_EQ(PlayerMessages.size(), 1);
    EXPECT_TRUE(PlayerMessages[0].startsWith(QStringLiteral("没有MIDI输出设备！")));
    Open();
    MakeBufferOptions_Current().bWithMetronome = false;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        auto &W = dynamic_cast<TVek4FormPlay &>(D.Dialog());
        // The second run shows that the song can be started again after reaching its end and that
        // the message does not come back.
        for (int Run = 0; Run < 2; ++Run) {
            D.PressKey(Qt::Key_Space);
            ASSERT_TRUE(W.IsPlaying());
            const float Note3 = GlobalVek4Melody()->MidiBuffer()->GetTimeFromBasicIndex(3, 0, false);
            // The loop follows the song's clock, because in the second run Now is already far
            // beyond Note3. It also ends when playing stops, so a failure cannot make it endless.
            while (W.IsPlaying() && GlobalMetronome()->TimeEscaped() < Note3 + 10)
                RunTo(Now + 5);
            W.TimerTick();
            EXPECT_EQ(Form->GetSimpleBuffer()->BasicBufferIndexOfPlayingNote, 3) << "the page follows";
            // The whole length and a second more, counted from a point inside the song, is certain
            // to pass its end.
            RunTo(Now + GlobalVek4Melody()->MidiBuffer()->TotalTime() + 1000);
            W.TimerTick();
            EXPECT_FALSE(W.IsPlaying());
            EXPECT_FALSE(W.PlayButtonIsDown());
        }
        D.PressKey(Qt::Key_Escape);
    });
    Form->CommandTable().Run(QStringLiteral("Operation_Play"));
    EXPECT_EQ(HMI_PendingDialogScripts(), 0);
    EXPECT_EQ(PlayerMessages.size(), 1);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

// The player made for the window tells it when its output cannot open: the status bar says so once, on one
// line, and the play window says so whenever it is open, while the song still plays; no message box stops
// the user. A player that opened says nothing.
TEST_F(MainFormPlay, WithoutSoundOutputTheStatusBarAndThePlayWindowSaySo) {
    Open();
    QStringList BarMessages;
    QObject::connect(Form->GetStatusBar(), &QStatusBar::messageChanged, [&](const QString &AText) {
        // The status bar also reports a message being cleared, with an empty text; only texts
        // actually shown are counted.
        if (!AText.isEmpty()) BarMessages << AText;
    });
    MakeBufferOptions_Current().bWithMetronome = false;
    for (const int32_t OpenResult : {MMSYSERR_NOERROR, MMSYSERR_NODRIVER}) {
        SCOPED_TRACE(OpenResult);
        BarMessages.clear();
        GlobalVek4Melody().reset();
        // Starting from the window's own configuration keeps its way of reporting; only the device
        // and the timing are replaced for the test.
        TVek4MelodyConfig Config = Form->PlayerConfig();
        auto Device = std::make_shared<TKtRecordingMidiDeviceProvider>(1);
        // Set before the player is made, because the player opens its device on construction and
        // the attempt is read straight afterwards.
        Device->OpenResult = OpenResult;
        Config.DeviceProvider = Device;
        Config.ModeResetPause_ms = 0;
        Config.bManualTicks = true;
        Config.TimeSource = [this] { return Now; };
        GlobalVek4Melody() = std::make_unique<TVek4Melody>(Config);
        const QString Told = GlobalVek4Melody()->OpenAttempt().UserMessage;
        const bool bSilent = OpenResult != MMSYSERR_NOERROR;
        EXPECT_EQ(Told.startsWith(QStringLiteral("没有MIDI驱动！\n将会造成播放无声，但不会影响制谱。")),
                  bSilent);
        // The status bar has a single line, so the line breaks of the player's text become blanks
        // there; the label in the play window keeps them.
        EXPECT_EQ(BarMessages, bSilent ? QStringList{QString(Told).replace(u'\n', u' ')} : QStringList());
        for (int32_t Opening = 0; Opening < 2; ++Opening) {
            HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
                auto &W = dynamic_cast<TVek4FormPlay &>(D.Dialog());
                // isVisibleTo tells whether the label would be seen with the window shown,
                // whatever the state of the window itself.
                EXPECT_EQ(W.lblNoSound->isVisibleTo(&W), bSilent);
                EXPECT_EQ(W.lblNoSound->text(), bSilent ? Told : QString());
                D.PressKey(Qt::Key_Space);
                EXPECT_TRUE(W.IsPlaying());
                D.PressKey(Qt::Key_Escape);
                D.PressKey(Qt::Key_Escape);
            });
            Form->CommandTable().Run(QStringLiteral("Operation_Play"));
        }
        EXPECT_EQ(HMI_PendingDialogScripts(), 0);
        // Checked again after two openings of the play window: the label appears both times, but
        // the status bar got no second message.
        EXPECT_EQ(BarMessages.size(), bSilent ? 1 : 0);
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
}

TEST_F(MainFormPlay, F1InThePlayWindowPutsTheCaretOnTheNoteUnderTheMouse) {
    Open();
    TVek4SimpleBuffer *M = Form->GetSimpleBuffer();
    // A point of the paint box on the third note.
    QPoint At;
    bool bFound = false;
    QWidget *Paint = Form->GetScorePanel()->PaintBox;
    // Looks for the note through the window's own mapping from points to symbols, every second
    // pixel, and stops at the first hit, so no coordinates depend on fonts or layout.
    for (int y = 0; y < Paint->height() && !bFound; y += 2)
        for (int x = 0; x < Paint->width() && !bFound; x += 2)
            if (M->DevicePosToBufferPos(QPoint(x, y)).BasicIndex == 3) {
                At = QPoint(x, y);
                bFound = true;
            }
    ASSERT_TRUE(bFound);
    // The caret starts on another note, so that finding it on index 3 afterwards proves the move.
    Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(0, true), false, false);
    // F1 works from the real mouse position, which is set in screen coordinates; the paint box
    // point must be converted first.
    QCursor::setPos(Paint->mapToGlobal(At));
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        D.PressKey(Qt::Key_F1);
        D.PressKey(Qt::Key_Escape);
    });
    Form->CommandTable().Run(QStringLiteral("Operation_Play"));
    EXPECT_EQ(Form->GetCaretPos(), TrecVek4CaretPos_Index::Create(3, true));
    // Nothing happens off the notes.
    EXPECT_FALSE(Form->LocateCaretToDevicePos(QPoint(-50, -50)));
    EXPECT_EQ(Form->GetCaretPos(), TrecVek4CaretPos_Index::Create(3, true));
}

TEST_F(MainFormPlay, ThePlayToolButtonIsDownOnlyWhileTheWindowIsOpen) {
    Open();
    auto *Button = Form->findChild<QAction *>(QStringLiteral("tbtnPlay"));
    ASSERT_NE(Button, nullptr);
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_TRUE(Button->isChecked());
        D.PressKey(Qt::Key_Escape);
    });
    // trigger returns after the window has closed, so the next line sees the final state of the
    // button.
    Button->trigger();
    EXPECT_FALSE(Button->isChecked());
    EXPECT_EQ(HMI_PendingDialogScripts(), 0);
}

TEST_F(MainFormPlay, TheDeviceCheckOpensAndItsButtonRunsTheDemoFileEntry) {
    Open();
    int32_t Runs = 0;
    // Replaces the command's entry with a counter, so the button can be tested without opening a
    // MIDI file. The handler returns true, since Runs is at least 1 after the increment.
    Form->CommandTable().Fill(
        QStringLiteral("TestMidiFile"), [&](const TVek4CommandArgs &) { return ++Runs > 0; },
        [](const TVek4CommandArgs &) { return true; });
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("检查播放无声问题"));
        D.Click(QStringLiteral("btnOpenMidiFile"));
        D.PressKey(Qt::Key_Escape);
    });
    // This command reports true after its dialog has closed, unlike Operation_Play.
    EXPECT_TRUE(Form->CommandTable().Run(QStringLiteral("CheckMidiOutDevice")));
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(HMI_PendingDialogScripts(), 0);
}

} // namespace
