// The speed-entry window on the player's clock, moved by hand: keys reach it only through its piano, events
// are timed when they come, losing activation ends a recording and gives the keys back, and a player
// without an output still records.
#include "DialogTest.h"

#include "KtMetronome.h"
#include "MyUtils.Melody.h"
#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.HMI.Controls.h"
#include "frmSpeedEntryByPlay.h"

#include <QCheckBox>
#include <QLabel>

namespace {

class SpeedEntryDialog : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        GlobalMetronome() = std::make_unique<TMetronome>([this] { return Now; }, true);
        TrecVek4Info_SpeedEntryByPlay Info;
        Info.SetToDefault();
        HMI_FillDialog(Form, Info);
        Form.FormActivate();
    }
    void TearDown() override {
        GlobalMetronome().reset();
        DialogTest::TearDown();
    }
    // Time passes by AMs, the clock ticking every 5 ms.
    void Run(double AMs) {
        for (double End = Now + AMs; Now + 5 <= End;) {
            Now += 5;
            GlobalMetronome()->DoTick();
        }
    }
    // Four taps 500 ms apart with the numeric 1, 2, 3 and 5, the stop a beat after the last tap.
    void PlayQuarters() {
        Driver.PressKey(Qt::Key_F12);
        GlobalMetronome()->DoTick();
        for (int Key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_5}) {
            Driver.PressKey(Qt::Key_Space);
            Driver.PressKey(Key, Qt::KeypadModifier);
            Run(500);
        }
        Driver.PressKey(Qt::Key_Return);
    }

    double Now = 1000;
    TRecordingPreviewPlayer Player;
    TVek4FormSpeedEntryByPlay Form;
    TVek4DialogDriver Driver{Form};
};

TEST_F(SpeedEntryDialog, KeysPlayAndTheStopWritesTheText) {
    PlayQuarters();
    EXPECT_FALSE(Form.IsRecording());
    EXPECT_EQ(Form.lblABCText->text(), QStringLiteral("1  2  3  5  |  "));
    EXPECT_TRUE(Driver.Enabled(QStringLiteral("btnExit")));
    // Esc closes with OK and the record takes the text.
    Driver.PressKey(Qt::Key_Escape);
    EXPECT_EQ(Driver.Result(), mrOK);
    TrecVek4Info_SpeedEntryByPlay Info;
    Form.GetInfoFromHMI(Info);
    EXPECT_EQ(Info.ABCText, QStringLiteral("1  2  3  5  |  "));
}

TEST_F(SpeedEntryDialog, EventsCarryTheTimeOfTheirKeyNotOfTheLastTick) {
    Form.cbSound->setChecked(true);
    Driver.PressKey(Qt::Key_F12);
    ASSERT_TRUE(Form.IsRecording());
    EXPECT_FALSE(Driver.Enabled(QStringLiteral("rdgMeter")));
    GlobalMetronome()->DoTick();
    Run(100);
    Now += 40;
    Player.Provider->Record->Clear();
    Driver.PressKey(Qt::Key_Space);
    Driver.PressKey(Qt::Key_1, Qt::KeypadModifier);
    const std::vector<TrecMidiRecordEvent> &Events = GlobalMidiRecordEventBuffer().Events;
    ASSERT_EQ(Events.size(), 3u);
    EXPECT_EQ(Events[0].AType, mretManualTap);
    EXPECT_FLOAT_EQ(Events[0].AtTime_ms, 140);
    EXPECT_EQ(Events[1].AType, mretNoteOn);
    EXPECT_EQ(Events[1].note_NoteOn, 60);
    EXPECT_FLOAT_EQ(Events[1].AtTime_ms, 140);
    EXPECT_EQ(Player.Provider->Record->ShortMessages(),
              (QStringList{QStringLiteral("90 3C 64"), QStringLiteral("80 3C 40")}));
}

TEST_F(SpeedEntryDialog, LosingActivationStopsAndGivesTheKeysBack) {
    Driver.PressKey(Qt::Key_F12);
    ASSERT_TRUE(Form.IsRecording());
    QEvent Deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&Form, &Deactivate);
    EXPECT_FALSE(Form.IsRecording());
    EXPECT_FALSE(Form.GetQuorvinKeyEnabled());
    EXPECT_FALSE(GlobalMetronome()->GetMetronomeOn());
    // Three taps were not made: nothing to insert.
    EXPECT_EQ(Form.lblABCText->text(), QString());
    // Esc is the dialog's own again: Cancel.
    Driver.PressKey(Qt::Key_Escape);
    EXPECT_EQ(Driver.Result(), mrCancel);
}

TEST_F(SpeedEntryDialog, MeterKeysAndTheCaretsMeter) {
    // Main-keyboard 3 chooses 3/4 while nothing is recorded.
    Driver.PressKey(Qt::Key_3);
    EXPECT_EQ(Driver.Index(QStringLiteral("rdgMeter")), 1);
    Driver.PressKey(Qt::Key_F12);
    GlobalMetronome()->DoTick();
    for (int Key : {Qt::Key_1, Qt::Key_2, Qt::Key_3}) {
        Driver.PressKey(Qt::Key_Space);
        Driver.PressKey(Key, Qt::KeypadModifier);
        Run(500);
    }
    Driver.PressKey(Qt::Key_F12);
    EXPECT_EQ(Form.lblABCText->text(), QStringLiteral(" 3/4 1  2  3  |  "));
    TrecVek4Info_SpeedEntryByPlay Info;
    Form.GetInfoFromHMI(Info);
    EXPECT_EQ(Info.Meter.ToABCString(false), QStringLiteral("3/4"));
}

TEST_F(SpeedEntryDialog, APlayerWithoutAnOutputStillRecords) {
    TRecordingPreviewPlayer Silent(MMSYSERR_ALLOCATED);
    ASSERT_TRUE(GlobalVek4Melody()->OpenAttempt().Failed());
    // The player gave up its clock with the output; the test's clock again.
    GlobalMetronome() = std::make_unique<TMetronome>([this] { return Now; }, true);
    Form.cbSound->setChecked(true);
    PlayQuarters();
    EXPECT_EQ(Form.lblABCText->text(), QStringLiteral("1  2  3  5  |  "));
}

TEST(SpeedEntryRecord, AMeterNoneOfTheSixSelects44) {
    ASSERT_TRUE(EnsureWidgetApplication());
    TVek4FormSpeedEntryByPlay Form;
    TrecVek4Info_SpeedEntryByPlay Info;
    Info.Meter = TrecVek4Meter::Create(5, 4);
    Info.bHalfBeatPerTap = true;
    Info.Resoluation = rm16th;
    HMI_FillDialog(Form, Info);
    EXPECT_EQ(Form.rdgMeter->ItemIndex(), 2);
    EXPECT_EQ(Form.rdgBeatsPerTap->ItemIndex(), 1);
    EXPECT_EQ(Form.rdgResolution->ItemIndex(), 2);
    EXPECT_EQ(TVek4FormSpeedEntryByPlay::HelpLines().size(), 10);
}

} // namespace
