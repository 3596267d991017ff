// The play window's own rules, without a document: the speed keys and their bounds, the beats a minute
// shown beside the ratio, and the voice groups written into the current play options.

#include "DialogTest.h"

#include "KtMetronome.h"
#include "MyUtils.Melody.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.HMI.DialogDriver.h"
#include "frmPlay.h"

#include <QComboBox>
#include <QLabel>

namespace {

// Runs each test from the same play options. The metronome and the current options are
// program-wide, so they are put back afterwards, before the base class tears down.
class PlayWindow : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        MakeBufferOptions_Current().SetToDefaultFromApplicationOptions();
    }
    void TearDown() override {
        GlobalMetronome().reset();
        MakeBufferOptions_Current().SetToDefaultFromApplicationOptions();
        DialogTest::TearDown();
    }
    // The window over no document, scripted by AScript.
    static void Run(const std::function<void(TVek4DialogDriver &, TVek4FormPlay &)> &AScript) {
        // Capturing AScript by reference is enough, because the dialog is shown and finished
        // before Run returns.
        HMI_ScriptNextDialog(
            [&](TVek4DialogDriver &D) { AScript(D, dynamic_cast<TVek4FormPlay &>(D.Dialog())); });
        ShowDialog_Play(TVek4PlayWindowHost{});
    }
};

TEST_F(PlayWindow, SpeedKeysStayWithinHalfAndDoubleAndTheBeatsFollow) {
    // The time source stands still at 0.0, so nothing here depends on real time; TearDown removes
    // the metronome.
    GlobalMetronome() = std::make_unique<TMetronome>([] { return 0.0; }, true);
    GlobalMetronome()->SetTempo(120);
    Run([](TVek4DialogDriver &D, TVek4FormPlay &W) {
        W.SetSpeedRatio(0.5f);
        // Page Up slows down and Page Down speeds up by 0.05. At 0.50 and at 2.00 the key that
        // would leave the range changes nothing.
        D.PressKey(Qt::Key_PageUp);
        EXPECT_EQ(W.lblSpeedRatio->text(), QStringLiteral("0.50"));
        D.PressKey(Qt::Key_PageDown);
        EXPECT_EQ(W.lblSpeedRatio->text(), QStringLiteral("0.55"));
        W.SetSpeedRatio(2.0f);
        D.PressKey(Qt::Key_PageDown);
        EXPECT_EQ(W.lblSpeedRatio->text(), QStringLiteral("2.00"));
        W.SetSpeedRatio(1.25f);
        // The beats shown are tempo times ratio: 120 * 1.25 = 150. The metronome must receive the
        // same ratio.
        EXPECT_EQ(W.lblBPM->text(), QStringLiteral("150"));
        EXPECT_FLOAT_EQ(GlobalMetronome()->GetSpeedRatio(), 1.25f);
        // Nothing plays: the position keys and Escape's stop do nothing, Escape then closes.
        D.PressKey(Qt::Key_End);
        D.PressKey(Qt::Key_Right);
        EXPECT_FALSE(W.IsPlaying());
        D.PressKey(Qt::Key_Escape);
        // Escape ends this window with mrOK, not with a cancel result.
        EXPECT_EQ(D.Result(), mrOK);
    });
}

TEST_F(PlayWindow, WithoutAClockOnlyTheRatioShows) {
    Run([](TVek4DialogDriver &, TVek4FormPlay &W) {
        W.SetSpeedRatio(1.5f);
        EXPECT_EQ(W.lblSpeedRatio->text(), QStringLiteral("1.50"));
        // No metronome is created in this test, so there is no tempo to multiply; the window still
        // keeps the ratio itself.
        EXPECT_EQ(W.lblBPM->text(), QStringLiteral("---"));
        EXPECT_FLOAT_EQ(W.GetSpeedRatio(), 1.5f);
    });
}

TEST_F(PlayWindow, VoiceGroupsWriteThePlayOptions) {
    TrecVek5MakeBufferOptions &Options = MakeBufferOptions_Current();
    // Program 30 matches no voice group, so both lists must fall back to their "other" entry.
    Options.InitVoice.SetPartVoice(0, 30);
    Options.InitVoice.SetPartVoice(8, 30);
    Run([&](TVek4DialogDriver &, TVek4FormPlay &W) {
        EXPECT_EQ(W.cbbMelodyVoice->count(), 9);
        EXPECT_EQ(W.cbbMelodyVoice->currentText(), QStringLiteral("其他"));
        EXPECT_EQ(W.cbbAccompVoice->currentText(), QStringLiteral("其他"));
        // Index 8 is the last of the nine entries, "other". It names no program, so choosing it
        // must leave the 30 in place.
        W.MelodyVoiceChosen(8);
        EXPECT_EQ(W.cbbMelodyVoice->currentText(), QStringLiteral("其他"));
        EXPECT_EQ(Options.InitVoice.GetPartVoice(0), 30);
        W.MelodyVoiceChosen(1);
        EXPECT_EQ(W.cbbMelodyVoice->currentText(), QStringLiteral("吉他"));
        // A melody group writes parts 0 to 7 alike; part 8 belongs to the accompaniment.
        for (int32_t Part = 0; Part < 8; ++Part)
            EXPECT_EQ(Options.InitVoice.GetPartVoice(Part), 25) << Part;
        // The two lists have their own groups: entry 1 is program 25 for the melody but 48 here.
        W.AccompVoiceChosen(1);
        EXPECT_EQ(Options.FAccompVoice, 48);
        EXPECT_EQ(Options.InitVoice.GetPartVoice(8), 48);
        EXPECT_EQ(W.cbbAccompVoice->currentText(), QStringLiteral("弦乐"));
        // Choosing voices only writes options; it must not build the play buffer.
        EXPECT_FALSE(W.BufferIsMade());
    });
}

} // namespace
