// The tuplet set-up and the pitch picker: the reference length the tuplet stands for, what each dialog
// reads back, the picker's clicks and keys, and its chord answer without repeated pitches.

#include "DialogTest.h"

#include "Vek4.HMI.DialogDriver.h"
#include "frmVek4AddTupletArc.h"
#include "frmVek4SelectPitches.h"

namespace {

TrecVek4Pitch Pitch(int32_t ADigit, int32_t AOctave = 0, int32_t AAccidental = 0) {
    TrecVek4Pitch P;
    P.Initialize_ToNormalPitch(TVek4Digit(ADigit), TVek4Octave(AOctave), AAccidental);
    return P;
}

bool AnyInk(const QImage &AImage) {
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (AImage.pixel(x, y) != qRgb(255, 255, 255) && qAlpha(AImage.pixel(x, y)) > 0) return true;
    return false;
}

} // namespace

class NoteDialogs : public DialogTest {};

TEST_F(NoteDialogs, TupletReferenceLength) {
    struct TCase {
        int32_t Underlines, Tuplet, FenMu;
        float Expected;
    };
    const TCase Cases[] = {
        {1, 3, 4, 1.0f},  {1, 2, 8, 1.5f}, {2, 6, 4, 1.0f}, {2, 5, 4, 1.0f},
        {0, 32, 4, 0.0f}, {5, 3, 4, 0.0f}, {3, 8, 8, 1.5f},
    };
    for (const TCase &C : Cases)
        EXPECT_FLOAT_EQ(
            TupletArc_ReferenceTotalDuration(C.Underlines, C.Tuplet, TrecVek4Meter::Create(6, C.FenMu)),
            C.Expected)
            << C.Underlines << " " << C.Tuplet << "/" << C.FenMu;
}

// The two counts come back; the meter and the text go back to their defaults. The preview draws the
// selection in its bracket.
TEST_F(NoteDialogs, TupletDialogReadsTheTwoCounts) {
    TrecVek4FormInfo_AddTupletArc Info;
    Info.Meter = TrecVek4Meter::Create(6, 8);
    Info.ABCText = QStringLiteral("1 2 3");
    Info.TupletNumber = 3;
    Info.UnderlineCount = 0;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        auto &Form = static_cast<TVek4FormAddTupletArc &>(D.Dialog());
        EXPECT_EQ(Form.lblCurrMeter->text(), QStringLiteral("6/8"));
        EXPECT_TRUE(AnyInk(Form.imgPreview->Bitmap()));
        D.SetValue("sedTupletNumber", 2);
        D.SetValue("sedUnderlineCount", 1);
        EXPECT_EQ(Form.lblTotalDuration->text(), QStringLiteral("1.50"));
        D.PressOK();
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormAddTupletArc>(Info));
    EXPECT_EQ(Info.TupletNumber, 2);
    EXPECT_EQ(Info.UnderlineCount, 1);
    EXPECT_TRUE(Info.ABCText.isEmpty());
    EXPECT_TRUE(Info.Meter.SameWith(TrecVek4FormInfo_AddTupletArc().Meter));
}

// Shift-click sharpens, Ctrl-click flattens, a plain click takes the radio group's accidental once; note
// keys append; Backspace clears; in chord mode a repeated pitch is dropped from the answer.
TEST_F(NoteDialogs, PitchPickerClicksKeysAndChordAnswer) {
    TrecVek4FormInfo_SelectPitches Info;
    Info.Mode = spmChord;
    Info.MainPitch = Pitch(1);
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        auto &Form = static_cast<TVek4FormSelectPitches &>(D.Dialog());
        EXPECT_EQ(Form.windowTitle(), QStringLiteral("设置和弦音"));
        Form.ClickButton(14, Qt::ShiftModifier);
        EXPECT_EQ(Form.CurrentInfo().NewPitches, (TVek4Pitches{Pitch(1, 0, 1)}));
        Form.ClickButton(15, Qt::ControlModifier);
        Form.rdgAccidental->SetItemIndex(3);
        Form.ClickButton(0, Qt::NoModifier);
        EXPECT_EQ(Form.CurrentInfo().NewPitches,
                  (TVek4Pitches{Pitch(1, 0, 1), Pitch(2, 0, -1), Pitch(1, 2, 2)}));
        EXPECT_EQ(Form.rdgAccidental->ItemIndex(), 0);
        D.PressKey(Qt::Key_Backspace);
        EXPECT_TRUE(Form.CurrentInfo().NewPitches.empty());
        for (int32_t i : {14, 16, 18, 16})
            Form.ClickButton(i, Qt::NoModifier);
        EXPECT_TRUE(AnyInk(Form.imgPreview->Bitmap()));
        D.PressOK();
    });
    ASSERT_TRUE(HMI_RunDialog<TVek4FormSelectPitches>(Info));
    EXPECT_EQ(Info.NewPitches, (TVek4Pitches{Pitch(1), Pitch(3), Pitch(5)}));
    // An empty chord answer is the main pitch alone; other modes answer what was chosen.
    Info.NewPitches.clear();
    EXPECT_EQ(SelectPitches_Result(Info), TVek4Pitches{Pitch(1)});
    Info.Mode = spmLeftGrace;
    EXPECT_TRUE(SelectPitches_Result(Info).empty());
    Info.NewPitches = {Pitch(6), Pitch(7)};
    EXPECT_EQ(SelectPitches_PreviewVoice(Info), QStringLiteral("{67}1"));
}

TEST_F(NoteDialogs, RightGracePreviewAndCancel) {
    TrecVek4FormInfo_SelectPitches Info;
    Info.Mode = spmRightGrace;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        auto &Form = static_cast<TVek4FormSelectPitches &>(D.Dialog());
        EXPECT_FALSE(AnyInk(Form.imgPreview->Bitmap()));
        Form.KeyDown('3', TShiftState());
        EXPECT_TRUE(AnyInk(Form.imgPreview->Bitmap()));
        D.PressCancel();
    });
    EXPECT_FALSE(HMI_RunDialog<TVek4FormSelectPitches>(Info));
    EXPECT_TRUE(Info.NewPitches.empty());
}
