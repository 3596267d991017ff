// The dialogs of the whole-selection operations and the small questions of the shell and the drag: what is
// set in their controls is what their records read back, and their previews show what the Parts name.

#include "DialogTest.h"

#include "Vek4.Buffer.SimpleBuffer.NoteEntry.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.HMI.DialogDriver.h"
#include "frmVek4AddBarNumber.h"
#include "frmVek4ChangeNoteToDrum.h"
#include "frmVek4Transpose.h"
#include "frmVek5InputDrumChar.h"
#include "frmVek5QueryWhenDraggingAttachmentsTooFar.h"
#include "frmVek5SelectLyricLockMode.h"
#include "frmVek5SetNoteStyleAndColorFromSelection.h"
#include "frmVek5StaffToJP.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Opens the dialogs of the whole-selection operations under a scripted driver and compares the
// record before and after. A script has to be queued with HMI_ScriptNextDialog before
// HMI_RunDialog is called, because the run opens the dialog and the script acts on it while it is
// open. The run gives true when the dialog was accepted and false after Escape, and in the second
// case the record must be as it was. Where no run is needed, a form is built directly and filled
// with HMI_FillDialog or read with GetInfoFromHMI.
class SelectionDialogs : public DialogTest {};

// Some pixel of the picture is not white.
bool IsDrawn(const QImage &AImage) {
    // The mask drops the alpha byte, so white counts as white at any opacity, while a transparent
    // black pixel (0x00000000) counts as drawn. A picture without pixels gives false.
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if ((AImage.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
    return false;
}

} // namespace

TEST_F(SelectionDialogs, DrumInsertModePreviewsEachCharacterAsANote) {
    // The slash and the blank give no note of their own. 仓 is written after an X, X and 0 stand as
    // they are, and the letter a becomes an X followed by its code in four hex digits, so five
    // visible characters make four notes.
    EXPECT_EQ(ChangeNoteToDrum_InsertPreviewNotes(QStringLiteral("仓/X 0a")),
              (QStringList{QStringLiteral(" X仓 "), QStringLiteral(" X "), QStringLiteral(" 0 "),
                           QStringLiteral(" X\\x0061 ")}));
    TrecVek4FormInfo_ChangeNoteToDrum Info;
    Info.SetToDefault();
    Info.bInsertChar = true;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Dialog().windowTitle(), QStringLiteral("从光标处插入锣鼓经"));
        EXPECT_TRUE(D.SetText(QStringLiteral("cbbDrumStr"), QStringLiteral("仓/X 0a")));
        auto &Form = static_cast<TVek4FormChangeNoteToDrum &>(D.Dialog());
        // The voice is the four pieces above joined with nothing between them. The double blanks
        // come from the blank that each piece carries at both ends.
        EXPECT_EQ(Form.PreviewVoiceText(), QStringLiteral(" X仓  X  0  X\\x0061 "));
        EXPECT_TRUE(IsDrawn(Form.imgPreview->Bitmap()));
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TVek4FormChangeNoteToDrum>(Info, nullptr));
    // The record keeps the text as typed, not the notes made from it for the preview.
    EXPECT_EQ(Info.Value, QStringLiteral("仓/X 0a"));
    EXPECT_TRUE(Info.bInsertChar);
}

TEST_F(SelectionDialogs, DrumConvertModeDrawsTheEnginesConvertedVoice) {
    TrecVek4FormInfo_ChangeNoteToDrum Info;
    Info.SetToDefault();
    Info.ABCText_Voice = QStringLiteral("1 2_ 3 4");
    Info.NoteOffset_FullBeat = 1;
    Info.InitMeter_FullBeat = TrecVek4Meter::Create(2, 4);
    QString Expected;
    // The expected voice comes from the conversion function itself, given the same voice, offset
    // and pattern. The test therefore shows that the dialog hands its record on correctly, not
    // that the conversion rules are right. A failed conversion ends the test here, as Expected
    // would mean nothing.
    ASSERT_TRUE(ABCText_ConvertNoteToDrum_ForPreview(Info.ABCText_Voice, 1, Expected, QStringLiteral("X0")));
    TVek4FormChangeNoteToDrum Form;
    HMI_FillDialog(Form, Info);
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("转换选区为锣鼓经"));
    // Until a pattern is entered, the preview shows the voice unconverted.
    EXPECT_EQ(Form.PreviewVoiceText(), Info.ABCText_Voice);
    TVek4DialogDriver D(Form);
    EXPECT_TRUE(D.SetText(QStringLiteral("cbbDrumStr"), QStringLiteral("X0")));
    EXPECT_EQ(Form.PreviewVoiceText(), Expected);
    EXPECT_TRUE(IsDrawn(Form.imgPreview->Bitmap()));
    // "示范填写" takes the first sample.
    EXPECT_TRUE(D.Click(QStringLiteral("btnSample")));
    EXPECT_EQ(Form.cbbDrumStr->currentText(), QStringLiteral("仓台乙//台0X"));
}

TEST_F(SelectionDialogs, TransposeNamesBothKeysAndGoesToC) {
    TrecVek4FormInfo_Transpose Info;
    Info.OldKey = 2;
    Info.Offset = 2;
    TVek4FormTranspose Form;
    HMI_FillDialog(Form, Info);
    // OldKey 2 is D, two semitones above C, and an Offset of 2 leads to C: 2 - 2 = 0. A positive
    // offset thus lowers the key's name by that many semitones while the sounding pitch stays.
    EXPECT_EQ(Form.lblRemark->text(),
              QStringLiteral("原调是1=D。在保持绝对音高不变的情况下， 新调将会是1=C"));
    EXPECT_TRUE(IsDrawn(Form.imgOldNotes->Bitmap()));
    EXPECT_TRUE(IsDrawn(Form.imgNewNotes->Bitmap()));
    EXPECT_TRUE(TVek4FormTranspose::RowText(60).startsWith(QStringLiteral("1{C:2.700}#1{C:2.700}2")));

    // With a Button the Value serves only as the trace label. Without one it goes into the spin,
    // which holds the offset within -12 to 12: 5 stays 5, 40 comes back as 12 and -40 as -12.
    const struct {
        const char *Button; // or the spin's value
        int32_t Value;
        int32_t Offset;
    } Cases[] = {{"btnToC", 0, 2}, {nullptr, 5, 5}, {nullptr, 40, 12}, {nullptr, -40, -12}};
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Value);
        // The record is shared by the cases, so the offset of the case before has to be cleared.
        Info.Offset = 0;
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            if (C.Button)
                EXPECT_TRUE(D.Click(QLatin1String(C.Button)));
            else
                EXPECT_TRUE(D.SetValue(QStringLiteral("sedTranspose"), C.Value));
            D.PressOK();
        });
        EXPECT_TRUE(HMI_RunDialog<TVek4FormTranspose>(Info, nullptr));
        EXPECT_EQ(Info.Offset, C.Offset);
        EXPECT_EQ(Info.OldKey, 2);
    }
}

TEST_F(SelectionDialogs, BarNumbersReadBackPreviewAndDelete) {
    TrecVek4FormInfo_AddBarNumber Info;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.SetValue(QStringLiteral("sedStart"), 7));
        EXPECT_TRUE(D.SetValue(QStringLiteral("sedDigitCount"), 3));
        EXPECT_TRUE(D.SetIndex(QStringLiteral("cbbFrameType"), 1));
        auto &Form = static_cast<TVek4FormAddBarNumber &>(D.Dialog());
        // Start 7 filled up to three digits gives 007, and the 1 after the comma is the frame
        // type.
        EXPECT_EQ(Form.PreviewText(), QStringLiteral("{bny:007,1}"));
        EXPECT_TRUE(IsDrawn(Form.imgPreview1->Bitmap()));
        EXPECT_TRUE(IsDrawn(Form.imgPreview2->Bitmap()));
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TVek4FormAddBarNumber>(Info, nullptr));
    // Only the start, the digit count and the frame type were set. The other values here are those
    // the dialog gives back when its controls are left alone.
    EXPECT_FALSE(Info.Mode.bEveryLine);
    EXPECT_EQ(Info.Mode.EveryCount, 5);
    EXPECT_EQ(Info.Mode.Start, 7);
    EXPECT_FLOAT_EQ(Info.Style.PosYCoef, -2.0f);
    EXPECT_FLOAT_EQ(Info.Style.ScaleXY, 1.0f);
    EXPECT_FALSE(Info.Style.bOcupy);
    EXPECT_EQ(Info.Style.FrameType, 1);
    EXPECT_EQ(Info.Style.DigitCount, 3);

    // Every line, a step of each up-down.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.SetChecked(QStringLiteral("rbEveryLine"), true));
        EXPECT_FALSE(D.Checked(QStringLiteral("rbEveryCount")));
        // The record of the first run is used again, so the steps start from its values. One step
        // is 0.05: up takes the position from -2.00 to -1.95, down takes the scale from 1.00 to
        // 0.95.
        EXPECT_TRUE(D.ClickUpDown(QStringLiteral("udPosY"), true));
        EXPECT_TRUE(D.ClickUpDown(QStringLiteral("udScaleXY"), false));
        EXPECT_EQ(D.Text(QStringLiteral("lblPosY")), QStringLiteral("-1.95"));
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TVek4FormAddBarNumber>(Info, nullptr));
    EXPECT_TRUE(Info.Mode.bEveryLine);
    EXPECT_NEAR(Info.Style.PosYCoef, -1.95f, 1e-5);
    EXPECT_NEAR(Info.Style.ScaleXY, 0.95f, 1e-5);

    // The minus sign is not counted as a digit, so -7 with two digits is written -07.
    EXPECT_EQ(AddBarNumber_PreviewText(-7, 2, 0), QStringLiteral("{bny:-07,0}"));

    // The delete button closes the dialog without OK, and the run still gives true. The result
    // alone does not tell a deletion from an ordinary OK, so IsDeleteRequest has to be asked as
    // well.
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) { EXPECT_TRUE(D.Click(QStringLiteral("btnDelete"))); });
    EXPECT_TRUE(HMI_RunDialog<TVek4FormAddBarNumber>(Info, nullptr));
    EXPECT_TRUE(Info.IsDeleteRequest());
    // The first run had put 7 and 3 into these fields. A delete request carries 1 and 2 instead of
    // the numbers last entered.
    EXPECT_EQ(Info.Mode.Start, 1);
    EXPECT_EQ(Info.Style.DigitCount, 2);

    const TrecVek4FormInfo_AddBarNumber Before = Info;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        D.SetValue(QStringLiteral("sedStart"), 9);
        D.PressKey(Qt::Key_Escape);
    });
    EXPECT_FALSE(HMI_RunDialog<TVek4FormAddBarNumber>(Info, nullptr));
    EXPECT_EQ(Info.Mode.Start, Before.Mode.Start);
}

TEST_F(SelectionDialogs, StaffKeyOpensOnItsItemAndReadsBack) {
    // The items reach from seven flats to seven sharps. Counts of 0, 8 and -8 open on the item for
    // one sharp, and a plain OK then writes 1 into the record, even though nobody touched that
    // group.
    const struct {
        int32_t Count;
        const char16_t *Item;
        int32_t ReadBack;
    } Cases[] = {{-2, u"2个降号(1=bB)", -2}, {7, u"7个升号(1=#C)", 7}, {-7, u"7个降号(1=bC)", -7},
                 {0, u"1个升号(1=G)", 1},    {8, u"1个升号(1=G)", 1},  {-8, u"1个升号(1=G)", 1}};
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Count);
        TrecVek5FormInfo_StaffToJP Info;
        Info.SharpCount = C.Count;
        // Starts as false, so the true expected after the run can only come from the choice made
        // in the script.
        Info.bConvertToShouDiao = false;
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            auto &Form = static_cast<TFormVek5StaffToJP &>(D.Dialog());
            EXPECT_EQ(Form.rdgSharpCount->Button(Form.rdgSharpCount->ItemIndex())->text(),
                      QString::fromUtf16(C.Item));
            EXPECT_TRUE(IsDrawn(Form.imgNewNotes->Bitmap()));
            EXPECT_TRUE(D.SetIndex(QStringLiteral("rdgFixedOrMovable"), 1));
            D.PressOK();
        });
        EXPECT_TRUE(HMI_RunDialog<TFormVek5StaffToJP>(Info, nullptr));
        EXPECT_EQ(Info.SharpCount, C.ReadBack);
        EXPECT_TRUE(Info.bConvertToShouDiao);
    }
    // Nothing chosen: the record stays.
    TFormVek5StaffToJP Form;
    Form.rdgSharpCount->SetItemIndex(-1);
    Form.rdgFixedOrMovable->SetItemIndex(-1);
    TrecVek5FormInfo_StaffToJP Info;
    Info.SharpCount = -3;
    Info.bConvertToShouDiao = false;
    // An index of -1 must be caught before it is turned into a count or a flag. Writing without
    // that check would replace the -3 set above.
    Form.GetInfoFromHMI(Info);
    EXPECT_EQ(Info.SharpCount, -3);
    EXPECT_FALSE(Info.bConvertToShouDiao);
}

TEST_F(SelectionDialogs, NoteStyleAndColour) {
    TrecVek5FormInfo_SetNoteStyleAndColorFromSelection Info;
    Info.SetToDefault();
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Index(QStringLiteral("rdgNoteStyle")), 0);
        EXPECT_TRUE(D.SetIndex(QStringLiteral("rdgNoteStyle"), 7)); // "缩小+倾斜"
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TVek5FormSetNoteStyleAndColorFromSelection>(Info, nullptr));
    // The flag is derived from the chosen index: 0 turns forcing off and gives nssNormal, while 7
    // turns it on with nssItalicSmallSize.
    EXPECT_TRUE(Info.bForceUseSubStyle);
    EXPECT_EQ(Info.SubStyleToForceUse, nssItalicSmallSize);
    EXPECT_TRUE(Info.bAutoColor);
    EXPECT_EQ(Info.Color, TVek4HMIColorBox::AutoColor());

    // "自动" again, and a colour that is none of the list survives.
    Info.bAutoColor = false;
    Info.Color = 0xFF123456u;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        // The style saved by the first run is turned back into its index, the reverse of the
        // mapping checked above.
        EXPECT_EQ(D.Index(QStringLiteral("rdgNoteStyle")), 7);
        EXPECT_TRUE(D.SetIndex(QStringLiteral("rdgNoteStyle"), 0));
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TVek5FormSetNoteStyleAndColorFromSelection>(Info, nullptr));
    EXPECT_FALSE(Info.bForceUseSubStyle);
    EXPECT_EQ(Info.SubStyleToForceUse, nssNormal);
    EXPECT_FALSE(Info.bAutoColor);
    EXPECT_EQ(Info.Color, 0xFF123456u);

    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.SetIndex(QStringLiteral("ColorBox"), 0)); // "Auto"
        D.PressOK();
    });
    EXPECT_TRUE(HMI_RunDialog<TVek5FormSetNoteStyleAndColorFromSelection>(Info, nullptr));
    // Choosing item 0 has to change both fields. Setting the flag alone would leave the old
    // 0xFF123456 in Color.
    EXPECT_TRUE(Info.bAutoColor);
    EXPECT_EQ(Info.Color, TVek4HMIColorBox::AutoColor());
}

TEST_F(SelectionDialogs, LyricLockModeItemsAreTheModes) {
    for (const TVek4LyricLockMode Mode : {llmAuto, llmYes, llmNo}) {
        SCOPED_TRACE(int(Mode));
        TrecVek4FormInfo_SelectLyricLockMode Info;
        Info.Value = Mode;
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            EXPECT_EQ(D.Index(QStringLiteral("rdgMode")), int32_t(Mode));
            // The item index and the enum value are the same number, so reordering either one
            // alone would break the dialog. Taking the next mode, with % 3 to wrap round, makes
            // the result differ from the mode the dialog opened on.
            EXPECT_TRUE(D.SetIndex(QStringLiteral("rdgMode"), (int32_t(Mode) + 1) % 3));
            D.PressKey(Qt::Key_Return);
        });
        EXPECT_TRUE(HMI_RunDialog<TVek5FormSelectLyricLockMode>(Info, nullptr));
        EXPECT_EQ(Info.Value, TVek4LyricLockMode((int32_t(Mode) + 1) % 3));
    }
    TrecVek4FormInfo_SelectLyricLockMode Info;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        EXPECT_TRUE(D.Click(QStringLiteral("btnHelp")));
        // Guards the access to the first message below.
        ASSERT_EQ(D.Messages().size(), 1);
        EXPECT_TRUE(
            D.Messages()[0].startsWith(QString(28, u'-') + QStringLiteral("\r\n在“自动锁定”模式下：")));
        EXPECT_TRUE(D.Messages()[0].endsWith(QStringLiteral("快捷键是Alt+F8。")));
        // Showing the help must not close the dialog.
        EXPECT_TRUE(D.IsOpen());
        D.SetIndex(QStringLiteral("rdgMode"), 2);
        D.PressKey(Qt::Key_Escape);
    });
    EXPECT_FALSE(HMI_RunDialog<TVek5FormSelectLyricLockMode>(Info, nullptr));
    // Item 2 was chosen before Escape, yet the record still has the mode it was constructed with.
    EXPECT_EQ(Info.Value, llmAuto);
}

TEST_F(SelectionDialogs, TooFarQuestionHasOnlyOKAndEscCancels) {
    TrecVek5FormInfo_QueryWhenDraggingAttachmentsTooFar Info;
    EXPECT_EQ(Info.Value, 2);
    {
        TVek5FormQueryWhenDraggingAttachmentsTooFar Form;
        // The form is never shown, so isVisible() would be false for any of its controls.
        // isHidden() is true only if the button itself was hidden.
        EXPECT_TRUE(Form.btnCancel->isHidden());
        EXPECT_EQ(Form.rdgChoice->Count(), 3);
    }
    for (const int32_t Choice : {0, 1, 2}) {
        SCOPED_TRACE(Choice);
        // Without the reset, the second and third rounds would open on the choice of the round
        // before instead of 2.
        Info.SetToDefault();
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            EXPECT_EQ(D.Index(QStringLiteral("rdgChoice")), 2);
            EXPECT_TRUE(D.SetIndex(QStringLiteral("rdgChoice"), Choice));
            D.PressKey(Qt::Key_Return);
        });
        EXPECT_TRUE(HMI_RunDialog<TVek5FormQueryWhenDraggingAttachmentsTooFar>(Info, nullptr));
        EXPECT_EQ(Info.Value, Choice);
    }
    // 1 is neither the default 2 nor the 0 chosen in the script, so a record that was reset or
    // overwritten would be noticed.
    Info.Value = 1;
    HMI_ScriptNextDialog([](TVek4DialogDriver &D) {
        D.SetIndex(QStringLiteral("rdgChoice"), 0);
        D.PressKey(Qt::Key_Escape);
    });
    EXPECT_FALSE(HMI_RunDialog<TVek5FormQueryWhenDraggingAttachmentsTooFar>(Info, nullptr));
    EXPECT_EQ(Info.Value, 1);
}

TEST_F(SelectionDialogs, DrumCharacterIsTheFirstCharacterOrZero) {
    // Of two characters only the first is kept, and an empty text gives the null QChar. No case
    // expects 冬, the character the record starts with, so a record left unwritten fails.
    const struct {
        const char16_t *Text;
        QChar Value;
    } Cases[] = {{u"仓台", QChar(u'仓')}, {u"", QChar()}, {u"B", QChar(u'B')}};
    for (const auto &C : Cases) {
        TrecVek5FormInfo_InputDrumChar Info;
        InputDrumCharInfo_SetToDefault(Info);
        Info.Value = QChar(u'冬');
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            EXPECT_EQ(D.Text(QStringLiteral("cbbDrumChar")), QStringLiteral("冬"));
            EXPECT_TRUE(D.SetText(QStringLiteral("cbbDrumChar"), QString::fromUtf16(C.Text)));
            D.PressOK();
        });
        EXPECT_TRUE(HMI_RunDialog<TFormVek5InputDrumChar>(Info, nullptr));
        EXPECT_EQ(Info.Value, C.Value);
    }
    TFormVek5InputDrumChar Form;
    // A null character has to fill the box with an empty text, not with a text one NUL long.
    HMI_FillDialog(Form, TrecVek5FormInfo_InputDrumChar());
    EXPECT_TRUE(Form.cbbDrumChar->currentText().isEmpty());
    EXPECT_EQ(Form.cbbDrumChar->count(), 9);
}
