// "设置播放参数": volumes step by 5 within 0..127, the solo boxes are exclusive, Cancel hands back nothing,
// the metronome dialog's answer gives back only the three notes, the group menu and the instrument lists
// set programs, the test button sounds note 60 on channel 16 while held (off when the dialog closes), and
// the two default buttons read and write the application options (and their file).

#include "DialogTest.h"

#include "MyUtils.Melody.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.Platform.RecordingMidiDevice.h"
#include "frmVek5PlayOptions.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using PlayOptionsDialog = DialogTest;

// Baseline for the tests below. The two volumes and the metronome velocity sit at or near the ends
// of the range (127, 3, 0), and each note and switch has its own value, so a field that is lost,
// swapped or reset shows up in a comparison.
TrecVek5MakeBufferOptions SomeOptions() {
    TrecVek5MakeBufferOptions O;
    O.SetToDefault(false);
    O.VelocityForMelody = 127;
    O.VelocityForAccomp = 3;
    O.Metronome.Velocity = 0;
    O.Metronome.bEnable = false;
    O.Metronome.bWithPrepareBeat = true;
    O.Metronome.Note_First = 20;
    O.Drums.NoteForX = 30;
    return O;
}

TEST_F(PlayOptionsDialog, VolumeSteps) {
    // The rows fit one rule: move by 5, then drop to the multiple of 5 at or below, with 0 and 127
    // as stops. So 127 down is 122 and lands on 120, 122 up is 127 and lands on 125, while 123 up
    // would pass 127 and therefore gives 127 itself.
    const struct {
        uint8_t From;
        bool bUp;
        uint8_t To;
    } Cases[] = {{127, true, 127}, {127, false, 120}, {120, false, 115}, {3, false, 0},
                 {0, true, 5},     {122, true, 125},  {123, true, 127},  {4, true, 5}};
    for (const auto &C : Cases)
        EXPECT_EQ(PlayOptions_StepVolume(C.From, C.bUp), C.To) << int(C.From) << (C.bUp ? " up" : " down");

    // Through the up-downs: the label follows and the copy is handed back.
    TrecVek5MakeBufferOptions Options = SomeOptions();
    // The script has to be registered before the dialog is opened, because it is the script that
    // presses OK and so ends the call further down.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Text(QStringLiteral("lblVolume1")), QStringLiteral("127"));
        D.ClickUpDown(QStringLiteral("UpDownVolume1"), false);
        // Two clicks take 127 to 120 and then to 115.
        D.ClickUpDown(QStringLiteral("UpDownVolume1"), false);
        EXPECT_EQ(D.Text(QStringLiteral("lblVolume1")), QStringLiteral("115"));
        // 3 down stops at 0 instead of wrapping the unsigned value, and 0 up gives 5.
        D.ClickUpDown(QStringLiteral("UpDownVolume2"), false);
        D.ClickUpDown(QStringLiteral("UpDownVolume0"), true);
        D.PressOK();
    });
    // An assertion rather than an expectation, since the fields below mean nothing unless the
    // dialog was accepted.
    ASSERT_TRUE(ShowDialog_EditPlayOptions(Options));
    EXPECT_EQ(Options.VelocityForMelody, 115);
    EXPECT_EQ(Options.VelocityForAccomp, 0);
    EXPECT_EQ(Options.Metronome.Velocity, 5);
}

TEST_F(PlayOptionsDialog, SoloBoxesAreExclusive) {
    TrecVek5MakeBufferOptions Options = SomeOptions();
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        D.SetChecked(QStringLiteral("chkSolo2"), true);
        D.SetChecked(QStringLiteral("chkSolo4"), true);
        // All eight rows are checked, so the test fails if row 2 stays ticked after row 4 is
        // chosen.
        for (int32_t Row = 0; Row < 8; ++Row)
            EXPECT_EQ(D.Checked(QStringLiteral("chkSolo%1").arg(Row)), Row == 4) << Row;
        D.PressOK();
    });
    ASSERT_TRUE(ShowDialog_EditPlayOptions(Options));
    EXPECT_EQ(Options.PartIndexOfSolo, 4);

    // The second dialog opens on the options the first one wrote, which also proves that a stored
    // 4 is shown as a tick. Clearing the only ticked box must store -1, meaning no solo part.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.Checked(QStringLiteral("chkSolo4")));
        D.SetChecked(QStringLiteral("chkSolo4"), false);
        D.PressOK();
    });
    ASSERT_TRUE(ShowDialog_EditPlayOptions(Options));
    EXPECT_EQ(Options.PartIndexOfSolo, -1);
}

TEST_F(PlayOptionsDialog, CancelHandsBackNothing) {
    TrecVek5MakeBufferOptions Options = SomeOptions();
    // The copy lets the whole record be compared after Cancel, so each kind of control touched in
    // the script is covered without naming its field.
    const TrecVek5MakeBufferOptions Before = Options;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        D.SetChecked(QStringLiteral("chkRecognise0"), false);
        D.SetChecked(QStringLiteral("chkOption1"), true);
        D.ClickUpDown(QStringLiteral("UpDownVolume1"), false);
        D.SetIndex(QStringLiteral("cbbPartVoice3"), 40);
        D.SetIndex(QStringLiteral("cbbAccompVoice"), 10);
        D.SetChecked(QStringLiteral("chkSolo1"), true);
        D.PressCancel();
    });
    EXPECT_FALSE(ShowDialog_EditPlayOptions(Options));
    EXPECT_EQ(Options, Before);
}

TEST_F(PlayOptionsDialog, ControlsWriteTheirFields) {
    TrecVek5MakeBufferOptions Options = SomeOptions();
    Options.FAccompVoice = 200; // out of range: the first instrument is shown
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Index(QStringLiteral("cbbAccompVoice")), 0);
        EXPECT_EQ(D.Text(QStringLiteral("cbbPartVoice0")), QStringLiteral("#53 合唱(啊)"))
            << "melody voice of the defaults";
        EXPECT_FALSE(D.Enabled(QStringLiteral("chkRecognise4")));
        D.SetChecked(QStringLiteral("chkRecognise1"), false);
        D.SetChecked(QStringLiteral("chkOption0"), false);
        D.SetIndex(QStringLiteral("cbbPartVoice3"), 40);
        D.SetIndex(QStringLiteral("cbbAccompVoice"), 10);
        // The cast to a reference throws if another dialog is open, so the script cannot go on
        // with the wrong form.
        auto &F = dynamic_cast<TVek5FormPlayOptions &>(D.Dialog());
        F.FavoriteVoiceChosen(5, 1); // "吉他"
        // Entry 1 of the favourites is program 25. The list index is the program number, which is
        // why 25 is expected both here and in the stored part voice.
        EXPECT_EQ(D.Index(QStringLiteral("cbbPartVoice5")), 25);
        D.PressOK();
    });
    ASSERT_TRUE(ShowDialog_EditPlayOptions(Options));
    EXPECT_FALSE(Options.bWithZhuangShiYin);
    EXPECT_FALSE(Options.bShortenDuration);
    EXPECT_EQ(Options.InitVoice.GetPartVoice(3), 40);
    EXPECT_EQ(Options.InitVoice.GetPartVoice(5), 25);
    EXPECT_EQ(Options.FAccompVoice, 10);
    // The accompaniment voice is kept in two places, FAccompVoice and part 8 of InitVoice. Both
    // must change together, whether the list or the favourites menu sets it.
    EXPECT_EQ(Options.InitVoice.GetPartVoice(8), 10);

    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        dynamic_cast<TVek5FormPlayOptions &>(D.Dialog())
            .FavoriteVoiceChosen(TVek5FormPlayOptions::AccompRow, 3);
        EXPECT_EQ(D.Index(QStringLiteral("cbbAccompVoice")), 48);
        D.PressOK();
    });
    ASSERT_TRUE(ShowDialog_EditPlayOptions(Options));
    EXPECT_EQ(Options.FAccompVoice, 48);
    EXPECT_EQ(Options.InitVoice.GetPartVoice(8), 48);
}

TEST_F(PlayOptionsDialog, TheMetronomeDialogGivesBackOnlyTheNotes) {
    TrecVek5MakeBufferOptions Options = SomeOptions();
    // Two scripts are queued, and their order is the order in which the dialogs open: this one
    // drives the options dialog, and its click opens the metronome dialog, which takes the next
    // script.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        D.Click(QStringLiteral("btnMetronomeVoice"));
        D.PressOK();
    });
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Index(QStringLiteral("cbbNote0")), 20);
        D.SetIndex(QStringLiteral("cbbNote1"), 50);
        // The third list edits the drum note for X, which lives in Drums and not in Metronome; it
        // goes from 30 to 60.
        D.SetIndex(QStringLiteral("cbbNote2"), 60);
        D.PressOK();
    });
    ASSERT_TRUE(ShowDialog_EditPlayOptions(Options));
    EXPECT_EQ(Options.Metronome.Note_First, 20);
    EXPECT_EQ(Options.Metronome.Note_Other, 50);
    EXPECT_EQ(Options.Drums.NoteForX, 60);
    // Not the metronome dialog's defaults.
    EXPECT_EQ(Options.Metronome.Velocity, 0);
    EXPECT_FALSE(Options.Metronome.bEnable);
    EXPECT_TRUE(Options.Metronome.bWithPrepareBeat);
}

TEST_F(PlayOptionsDialog, TheTestButtonSoundsWhileHeldAndStopsWhenTheDialogCloses) {
    // Declared outside the script because its record is read after the dialog has closed.
    TRecordingPreviewPlayer Player;
    TrecVek5MakeBufferOptions Options = SomeOptions();
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        auto &F = dynamic_cast<TVek5FormPlayOptions &>(D.Dialog());
        D.SetIndex(QStringLiteral("cbbPartVoice1"), 40);
        // Drops whatever was recorded up to now, so the list compared below begins with the first
        // press.
        Player.Provider->Record->Clear();
        F.PartsArray_SpeedButton_TestVoice[1]->pressed();
        F.PartsArray_SpeedButton_TestVoice[1]->released();
        D.SetIndex(QStringLiteral("cbbAccompVoice"), 48);
        // Held down with no matching release, so the last note-off in the expected list can only
        // come from closing the dialog.
        F.TestDown(TVek5FormPlayOptions::AccompRow);
        D.PressCancel();
    });
    EXPECT_FALSE(ShowDialog_EditPlayOptions(Options));
    QStringList Sent;
    // Keeps program change, note on and note off for channel 16 (status bytes ending in F). The
    // first five characters hold the status and first data byte, which leaves velocities out of
    // the comparison.
    for (const QString &M : Player.Provider->Record->ShortMessages())
        if (M.startsWith(QStringLiteral("CF ")) || M.startsWith(QStringLiteral("9F ")) ||
            M.startsWith(QStringLiteral("8F ")))
            Sent << M.left(5);
    // In hexadecimal, 28 is program 40, 30 is program 48 and 3C is note 60. The program must be
    // sent before the note, or the note would sound with the previous instrument.
    EXPECT_EQ(Sent, (QStringList{QStringLiteral("CF 28"), QStringLiteral("9F 3C"), QStringLiteral("8F 3C"),
                                 QStringLiteral("CF 30"), QStringLiteral("9F 3C"), QStringLiteral("8F 3C")}));
}

TEST_F(PlayOptionsDialog, DefaultsAreReadFromAndStoredInTheApplicationOptions) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    BaseFolder_Set(Dir.path());
    // Declared after Dir and so destroyed before it: the base folder is cleared while the
    // directory still exists, also when an assertion leaves the test early.
    struct TClear {
        ~TClear() { BaseFolder_Clear(); }
    } ClearAtEnd;
    ApplicationOptions().DefaultMakeBufferOptions.SetToDefault(true);
    ApplicationOptions().DefaultMakeBufferOptions.VelocityForMelody = 90;

    TrecVek5MakeBufferOptions Options = SomeOptions();
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        D.Click(QStringLiteral("btnRestoreDefaults"));
        EXPECT_EQ(D.Text(QStringLiteral("lblVolume1")), QStringLiteral("90"));
        // SomeOptions shows another voice here, so index 0 proves that the stored defaults
        // replaced more than the volume.
        EXPECT_EQ(D.Index(QStringLiteral("cbbPartVoice0")), 0);
        D.ClickUpDown(QStringLiteral("UpDownVolume1"), true);
        D.SetIndex(QStringLiteral("cbbPartVoice2"), 73);
        D.Click(QStringLiteral("btnSaveAsDefaults"));
        EXPECT_TRUE(D.Messages().isEmpty());
        // Saving as defaults does not depend on how the dialog ends: the caller's options stay as
        // they were, yet 90 stepped up to 95 is stored.
        D.PressCancel();
    });
    EXPECT_FALSE(ShowDialog_EditPlayOptions(Options));
    EXPECT_EQ(Options, SomeOptions());
    // A copy, because the application options are reset before the file is loaded; the final
    // equality can then come only from the file.
    const TrecVek5MakeBufferOptions Stored = ApplicationOptions().DefaultMakeBufferOptions;
    EXPECT_EQ(Stored.VelocityForMelody, 95);
    EXPECT_EQ(Stored.InitVoice.GetPartVoice(2), 73);
    // And in the options file.
    ApplicationOptions().SetToDefault(true);
    ApplicationOptions().LoadFromFile();
    EXPECT_EQ(ApplicationOptions().DefaultMakeBufferOptions, Stored);
}

} // namespace
