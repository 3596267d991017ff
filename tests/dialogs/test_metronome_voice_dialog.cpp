// "设置节拍器音色": the 128 percussion-note names, confirming resets the record to its defaults before it
// takes the three notes, Cancel leaves it, and the test button sounds its note on channel 10 while held,
// switched off when the dialog closes with it still held.

#include "DialogTest.h"

#include "MyUtils.Melody.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.Platform.RecordingMidiDevice.h"
#include "frmVek5SetupMetronomeVoice.h"

#include <QComboBox>
#include <QPushButton>

namespace {

using MetronomeVoiceDialog = DialogTest;

// The position in the list is the note number, which lets the dialog use a combo box index
// directly as a note. Unnamed notes such as 12 keep their number and colon, while entry 0 has no
// colon.
TEST_F(MetronomeVoiceDialog, NamesAsListed) {
    const QStringList &N = PercussionNoteNames();
    // The size is asserted first because the checks below index up to 127.
    ASSERT_EQ(N.size(), 128);
    EXPECT_EQ(N[0], QStringLiteral("0"));
    EXPECT_EQ(N[12], QStringLiteral("12:"));
    EXPECT_EQ(N[13], QStringLiteral("13:(XG)Surdo Mute"));
    EXPECT_EQ(N[35], QStringLiteral("35:大鼓 Acoustic Bass Drum"));
    EXPECT_EQ(N[53], QStringLiteral("53:Ride Bell"));
    EXPECT_EQ(N[73], QStringLiteral("73:Short Gruro"));
    EXPECT_EQ(N[81], QStringLiteral("81:开击三角铁 Open Triangle"));
    EXPECT_EQ(N[84], QStringLiteral("84:(XG)Bell Tree"));
    EXPECT_EQ(N[85], QStringLiteral("85:"));
    EXPECT_EQ(N[127], QStringLiteral("127:"));
}

TEST_F(MetronomeVoiceDialog, OKResetsToDefaultsThenTakesTheNotesAndCancelLeavesTheRecord) {
    TrecVek5MetronomeVoice Info;
    // These values differ from the defaults, so the reset done by OK can be told apart from values
    // left alone.
    Info.Metronome.bEnable = false;
    Info.Metronome.Velocity = 40;
    Info.Metronome.bWithPrepareBeat = true;
    Info.Metronome.Note_First = 20;
    Info.NoteForX = 30;
    const TrecVek5MetronomeVoice Before = Info;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        // A note is changed before Cancel to show that the edit stays in the dialog.
        D.SetIndex(QStringLiteral("cbbNote1"), 50);
        D.PressCancel();
    });
    EXPECT_FALSE(ShowDialog_SetupMetronomeVoice(Info));
    EXPECT_EQ(Info.Metronome, Before.Metronome);
    EXPECT_EQ(Info.NoteForX, 30);

    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Index(QStringLiteral("cbbNote0")), 20);
        D.SetIndex(QStringLiteral("cbbNote1"), 50);
        D.PressOK();
    });
    ASSERT_TRUE(ShowDialog_SetupMetronomeVoice(Info));
    EXPECT_TRUE(Info.Metronome.bEnable);
    // 40 has become 127 through the reset, whereas notes 20 and 30 below survive because they are
    // read from the combo boxes afterwards.
    EXPECT_EQ(Info.Metronome.Velocity, 127);
    EXPECT_FALSE(Info.Metronome.bWithPrepareBeat);
    EXPECT_EQ(Info.Metronome.Note_First, 20);
    EXPECT_EQ(Info.Metronome.Note_Other, 50);
    EXPECT_EQ(Info.NoteForX, 30);

    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        // The button fills the combo boxes, and OK then carries 77, 76 and 65 into the record.
        D.Click(QStringLiteral("btnDefault"));
        D.PressOK();
    });
    ASSERT_TRUE(ShowDialog_SetupMetronomeVoice(Info));
    EXPECT_EQ(Info.Metronome.Note_First, 77);
    EXPECT_EQ(Info.Metronome.Note_Other, 76);
    EXPECT_EQ(Info.NoteForX, 65);
}

TEST_F(MetronomeVoiceDialog, ATestNoteHeldWhenTheDialogClosesIsSwitchedOff) {
    TRecordingPreviewPlayer Player;
    TrecVek5MetronomeVoice Info;
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        auto &F = dynamic_cast<TVek5FormSetupMetronomeVoice &>(D.Dialog());
        // Clearing drops whatever was sent up to this point, so the list below starts with the
        // first test button.
        Player.Provider->Record->Clear();
        // The signals are emitted directly, so a button can be held by leaving out its release.
        F.btnTests[0]->pressed();
        F.btnTests[0]->released();
        F.btnTests[2]->pressed();
        D.PressCancel();
    });
    EXPECT_FALSE(ShowDialog_SetupMetronomeVoice(Info));
    QStringList Notes;
    // 99 and 89 are note on and note off on channel 10. Five characters keep status and note and
    // drop the velocity.
    for (const QString &M : Player.Provider->Record->ShortMessages())
        if (M.startsWith(QStringLiteral("99 ")) || M.startsWith(QStringLiteral("89 "))) Notes << M.left(5);
    // 4D is 77, the default first note, and 41 is 65, the note for X. The last entry has no
    // release in the script and comes from closing the dialog.
    EXPECT_EQ(Notes, (QStringList{QStringLiteral("99 4D"), QStringLiteral("89 4D"), QStringLiteral("99 41"),
                                  QStringLiteral("89 41")}));
}

} // namespace
