// The document option dialogs, driven as a user would: the arrow steps and their bounds (the lyric-to-score
// gap in 32-bit floats), the spacing presets, table and its check, the chord style pairs and the check of
// its numbers, the arc case that has no item, the negated fit boxes, and previews that leave the document
// options exactly as they were.

#include "DialogTest.h"

#include "Vek4.HMI.DialogDriver.h"
#include "Vek4.HMI.Registry.h"
#include "frmVek4EditNoteFonts.h"
#include "frmVek4EditOptions_Accomp.h"
#include "frmVek4EditOptions_Arc.h"
#include "frmVek4EditOptions_Chord.h"
#include "frmVek4EditOptions_FitFactor.h"
#include "frmVek4EditOptions_HorzSpacing.h"
#include "frmVek4EditOptions_VertSpacing.h"

#include <QCheckBox>

#include <functional>

namespace {

using OptionDialogs = DialogTest;

const QString kBadNumber = QStringLiteral("存在非法数值！");

// Runs the dialog on AInfo with AScript as the user; whether it was confirmed, and the messages shown.
template <class TForm, class TInfo>
bool RunForm(TInfo &AInfo, const std::function<void(TVek4DialogDriver &)> &AScript,
             QStringList *AMessages = nullptr) {
    // The script has to be registered before the run. Holding the arguments by reference works
    // because HMI_RunDialog returns only after the dialog has closed.
    HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
        AScript(D);
        // Copied after the whole script has run, so messages from its last step are included;
        // callers that do not compare messages pass nothing.
        if (AMessages) *AMessages = D.Messages();
    });
    return HMI_RunDialog<TForm>(AInfo);
}

} // namespace

TEST_F(OptionDialogs, LyricToScoreGapSkipsZeroInSinglePrecision) {
    // One step is 0.05, and zero is jumped over: 0.10 goes to 0.05 and then straight to -0.05. A
    // step that would land close to zero is moved on too, as 0.07 less 0.05 would be 0.02 but
    // gives -0.05. Upwards it mirrors this, from -0.05 to 0.05.
    const struct {
        float From;
        bool bUp;
        QString First, Second;
    } Cases[] = {
        {0.10f, false, "0.05", "-0.05"}, {0.12f, false, "0.07", "-0.05"}, {-0.10f, true, "-0.05", "0.05"}};
    for (const auto &C : Cases) {
        TrecVek4FormInfo_EditOptions_VertSpacing Info;
        Info.SetToDefault();
        Info.Value.VertSpacingParam.GapCoef_Lyric_Score = C.From;
        ASSERT_TRUE(RunForm<TVek4FormEditOptions_VertSpacing>(Info, [&](TVek4DialogDriver &D) {
            D.ClickUpDown(QStringLiteral("UpDownGapCoef_Lyric_Score"), C.bUp);
            EXPECT_EQ(D.Text(QStringLiteral("lblGapCoef_Lyric_Score")), C.First) << C.From;
            // The second label of the gap steps too, and both arrows step the same value.
            D.ClickUpDown(QStringLiteral("UpDownGapCoef_Lyric_Score_2"), C.bUp);
            EXPECT_EQ(D.Text(QStringLiteral("lblGapCoef_Lyric_Score")), C.Second) << C.From;
            EXPECT_EQ(D.Text(QStringLiteral("lblGapCoef_Lyric_Score_2")), C.Second) << C.From;
            D.PressOK();
        }));
        // The label's text is turned back into a float, so the record must hold what the user last
        // saw.
        EXPECT_FLOAT_EQ(Info.Value.VertSpacingParam.GapCoef_Lyric_Score, C.Second.toFloat());
    }
}

TEST_F(OptionDialogs, OtherLineGapsStepThroughZero) {
    for (const QString Gap : {"GapCoef_TitleBlock_Score", "GapCoef_Score_Lyric", "GapCoef_Lyric_Lyric"}) {
        TrecVek4FormInfo_EditOptions_VertSpacing Info;
        // Three gaps start one step above zero; the fourth, the lyric-to-score gap, has the rule
        // tested above and is left out of the sum below.
        Info.Value.VertSpacingParam = {0.05f, 0.05f, 0.05f, 2.0f};
        ASSERT_TRUE(RunForm<TVek4FormEditOptions_VertSpacing>(Info, [&](TVek4DialogDriver &D) {
            D.ClickUpDown(QStringLiteral("UpDown") + Gap, false);
            EXPECT_EQ(D.Text(QStringLiteral("lbl") + Gap), QStringLiteral("0.00")) << Gap.toStdString();
            D.ClickUpDown(QStringLiteral("UpDown") + Gap, false);
            D.PressOK();
        }));
        const auto &V = Info.Value.VertSpacingParam;
        // One gap ends at -0.05 and the other two keep 0.05, so the sum is 0.05. A step that
        // touched a neighbour as well would change it.
        EXPECT_FLOAT_EQ(V.GapCoef_TitleBlock_Score + V.GapCoef_Score_Lyric + V.GapCoef_Lyric_Lyric, 0.05f)
            << Gap.toStdString();
    }
    // "紧凑风格" and "恢复缺省" fill the four gaps.
    TrecVek4FormInfo_EditOptions_VertSpacing Info;
    Info.SetToDefault();
    ASSERT_TRUE(RunForm<TVek4FormEditOptions_VertSpacing>(Info, [](TVek4DialogDriver &D) {
        D.Click(QStringLiteral("btnSetToNarrowStyle"));
        D.PressOK();
    }));
    // The expected numbers come from the record type itself, so the test follows them if the
    // compact style is changed.
    TrecVek4DocOptionsParam_VertSpacing Compact;
    Compact.SetToCompactStyle();
    EXPECT_EQ(Info.Value.VertSpacingParam, Compact);
}

TEST_F(OptionDialogs, SpacingPresetTableAndItsCheck) {
    // "等距" switches to the table, which becomes the one control group enabled.
    TrecVek4FormInfo_EditOptions_HorzSpacing Info;
    Info.SetToDefault();
    ASSERT_TRUE(RunForm<TVek4FormEditOptions_HorzSpacing>(Info, [](TVek4DialogDriver &D) {
        // The default spacing matches no favorite, so no item is chosen on opening.
        EXPECT_EQ(D.Index(QStringLiteral("rdgFavorites")), -1);
        // isVisibleTo asks whether the group would show inside the dialog, so the answer does not
        // depend on the dialog itself being on screen.
        EXPECT_FALSE(D.Control(QStringLiteral("gbAW"))->isVisibleTo(&D.Dialog()));
        D.Click(QStringLiteral("btnEnlargeOrNarrow"));
        EXPECT_TRUE(D.Control(QStringLiteral("gbAW"))->isVisibleTo(&D.Dialog()));
        EXPECT_EQ(D.Text(QStringLiteral("btnEnlargeOrNarrow")), QStringLiteral("折叠<<"));
        D.SetIndex(QStringLiteral("rdgFavorites"), 6);
        // Choosing a favorite must set the box and swap the two groups: the table becomes editable
        // while the parameters are disabled.
        EXPECT_TRUE(D.Checked(QStringLiteral("cbUseAWCoefTable")));
        EXPECT_TRUE(D.Enabled(QStringLiteral("gbAWCoefTable")));
        EXPECT_FALSE(D.Enabled(QStringLiteral("gbParams")));
        D.PressOK();
    }));
    EXPECT_TRUE(Info.Value.AW.bUseAWCoefTable);
    EXPECT_EQ(Info.Value.AW.RefDuration, sd16th);
    // Its equal neighbours pass the check.
    EXPECT_FLOAT_EQ(Info.Value.AW.AWCoefTable[0], 1.5f);
    EXPECT_FLOAT_EQ(Info.Value.AW.AWCoefTable[7], 6.0f);

    // The table from a power factor of 0: every length from the reference up at least its own quarters.
    Info.SetToDefault();
    Info.Value.AW.PowerFactor = 0;
    ASSERT_TRUE(RunForm<TVek4FormEditOptions_HorzSpacing>(Info, [](TVek4DialogDriver &D) {
        // That OK succeeds also shows that the filled table passes the check for values from 1.0
        // up that do not fall.
        D.Click(QStringLiteral("btnUpdateAWCoefTableFromParams"));
        D.PressOK();
    }));
    // Just the floor is tested: with the factor at 0, entry 7 must still reach 4 and entry 5 must
    // reach 2.
    EXPECT_GE(Info.Value.AW.AWCoefTable[7], 4.0f);
    EXPECT_GE(Info.Value.AW.AWCoefTable[5], 2.0f);

    // A step down in the table is refused, table mode or not.
    Info.SetToDefault();
    Info.Value.AW.bUseAWCoefTable = false;
    // The drop from 1.5 to 1.45 is the single offence: each value is above 1.0, and the equal
    // pairs 2, 2 and 3, 3 are allowed.
    Info.Value.AW.AWCoefTable = {1.5f, 1.45f, 2, 2, 3, 3, 4, 5};
    QStringList Messages;
    EXPECT_FALSE(RunForm<TVek4FormEditOptions_HorzSpacing>(
        Info,
        [](TVek4DialogDriver &D) {
            // A refused OK leaves the dialog open, so the script ends it by Cancel, and the run
            // answers false.
            D.PressOK();
            EXPECT_TRUE(D.IsOpen());
            D.PressCancel();
        },
        &Messages));
    EXPECT_EQ(Messages,
              QStringList{QStringLiteral("前进宽度表格的数值设定不合理！要求每项数值>=1.0, 并且逐步递增.")});
}

TEST_F(OptionDialogs, SpacingWidenAndNarrowAreInverse) {
    TrecVek4FormInfo_EditOptions_HorzSpacing Info;
    Info.SetToDefault();
    const TrecVek4FormInfo_EditOptions_HorzSpacing Before = Info;
    ASSERT_TRUE(RunForm<TVek4FormEditOptions_HorzSpacing>(Info, [](TVek4DialogDriver &D) {
        D.Click(QStringLiteral("btnEnlargeOrNarrow"));
        D.Click(QStringLiteral("btnIncAW"));
        EXPECT_EQ(D.Text(QStringLiteral("lblGap_Note_Barline")), QStringLiteral("1.050"));
        D.Click(QStringLiteral("btnDecAW"));
        D.PressOK();
    }));
    // A round trip may lose a little to rounding, so both values are compared within 0.002 instead
    // of exactly.
    EXPECT_NEAR(Info.Value.Gap.Note_Barline, Before.Value.Gap.Note_Barline, 0.002);
    EXPECT_NEAR(Info.Value.AW.RefAWCoef, Before.Value.AW.RefAWCoef, 0.002);
}

// Each arrow at its bound: the value stays (or stops at the bound).
TEST_F(OptionDialogs, ArrowsStopAtTheirBounds) {
    const struct {
        QString Dialog;
        std::function<void(TrecVek4DocOptions &)> Start;
        QString UpDown;
        bool bUp;
        // Value names the label or edit whose text is read. Expected is compared as text, decimals
        // included, so "5.0" would not do for "5.00".
        QString Value, Expected;
    } Cases[] = {
        {"EditOptions_Arc", [](TrecVek4DocOptions &O) { O.Param_Arc.MaxLengthForConvertToFlat = 1; },
         "UpDownMaxLengthForConvertToFlat", false, "lblMaxLengthForConvertToFlat", "1.0"},
        {"EditOptions_DrumPitchChar",
         [](TrecVek4DocOptions &O) {
             // This row starts on its bound and so must not move at all, while others start near
             // theirs: 0.98 must end at 1.000 after two steps.
             O.Param_DrumPitchChar.ExternalFont_OffsetCoef = {0.5, 0};
         },
         "UpDownOffsetCoefX_ExternalFont", true, "lblOffsetCoefX_ExternalFont", "0.50"},
        {"EditOptions_DrumPitchChar",
         [](TrecVek4DocOptions &O) { O.Param_DrumPitchChar.CoreFont_Scale = 0.22f; }, "UpDownScale_CoreFont",
         false, "lblScale_CoreFont", "0.20"},
        {"EditOptions_Lyric", [](TrecVek4DocOptions &O) { O.Param_Lyric.GapBetweenLyrics = -1; },
         "UpDownGapBetweenLyrics", false, "lblGapBetweenLyrics", "-1.0"},
        {"EditOptions_FitFactor",
         [](TrecVek4DocOptions &O) { O.Param_FitFactor.MaxFactorForFitWidth = 4.95f; }, "UpDownMaxFitCoefX",
         true, "lblMaxFitCoefX", "5.00"},
        {"EditOptions_NoteFonts", [](TrecVek4DocOptions &O) { O.Param_MainDigit.Height = 2.02f; },
         "UpDownDigitSize", false, "ledDigitSize", "2.00"},
        {"EditOptions_HorzSpacing", [](TrecVek4DocOptions &O) { O.Param_HorzSpacing_AW.PowerFactor = 0.98f; },
         "UpDownPowerFactor", true, "lblPowerFactor", "1.000"},
    };
    for (const auto &C : Cases) {
        // Nothing in the loop resets the options, so a start value stays in place for the rows
        // after it. A row must therefore set each value it depends on.
        C.Start(DocOptions());
        // Going through the registry by name lets one loop open dialogs of different types.
        const TVek4RegisteredDialog *Entry = HMI_FindRegisteredDialog(C.Dialog);
        ASSERT_TRUE(Entry) << C.Dialog.toStdString();
        // An ASSERT inside the lambda leaves the script, not the test. The dialog would then still
        // be open and be cancelled by the driver, so the run ends anyway.
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            // Twice: the second step meets the bound again.
            ASSERT_TRUE(D.ClickUpDown(C.UpDown, C.bUp)) << C.UpDown.toStdString();
            D.ClickUpDown(C.UpDown, C.bUp);
            EXPECT_EQ(D.Text(C.Value), C.Expected) << C.Dialog.toStdString() << " " << C.Value.toStdString();
            D.PressCancel();
        });
        QString Record;
        EXPECT_FALSE(Entry->Run(TVek4DialogContext{}, Record));
    }
}

TEST_F(OptionDialogs, ChordStylePairs) {
    // Rows: "共用-中部", "共用-底部", "不共用" of the dash group; columns the same of the dot group.
    const TVek4ChordRightDurationStyle Expected[3][3] = {
        {crdsLineCommonMiddle_DotCommonMiddle, crdsLineCommonMiddle_DotCommonBottom,
         crdsLineCommonMiddle_DotNoCommon},
        {crdsLineCommonBottom_DotCommonMiddle, crdsLineCommonBottom_DotCommonBottom,
         crdsLineCommonBottom_DotNoCommon},
        {crdsLineNoCommon_DotCommonMiddle, crdsLineNoCommon_DotCommonBottom, crdsLineNoCommon_DotNoCommon}};
    // Each of the nine pairs makes a round trip: chosen and confirmed, then opened again from the
    // stored record.
    for (int32_t Line = 0; Line < 3; ++Line)
        for (int32_t Dot = 0; Dot < 3; ++Dot) {
            TrecVek4FormInfo_EditOptions_Chord Info;
            Info.SetToDefault();
            ASSERT_TRUE(RunForm<TVek4FormEditOptions_Chord>(Info, [&](TVek4DialogDriver &D) {
                D.SetIndex(QStringLiteral("rdgRightLineStyle"), Line);
                D.SetIndex(QStringLiteral("rdgRightDotStyle"), Dot);
                D.PressOK();
            }));
            EXPECT_EQ(Info.Value.GetChordRightDurationStyle(), Expected[Line][Dot]) << Line << "," << Dot;
            // The flag is no choice of its own. It is true for the pair 0, 0 alone, which has both
            // parts common in the middle.
            EXPECT_EQ(Info.Value.bUseCommonRightDuration, Line == 0 && Dot == 0) << Line << "," << Dot;
            // Opened on that style, both groups show it.
            ASSERT_FALSE(RunForm<TVek4FormEditOptions_Chord>(Info, [&](TVek4DialogDriver &D) {
                // Tests the way back, from the enum value to the two indices; Cancel then ends the
                // run with false, as the ASSERT expects.
                EXPECT_EQ(D.Index(QStringLiteral("rdgRightLineStyle")), Line);
                EXPECT_EQ(D.Index(QStringLiteral("rdgRightDotStyle")), Dot);
                D.PressCancel();
            }));
        }
}

TEST_F(OptionDialogs, ChordNumberThatIsNoNumberBlocksOKAndArrows) {
    TrecVek4FormInfo_EditOptions_Chord Info;
    Info.SetToDefault();
    const TrecVek4FormInfo_EditOptions_Chord Before = Info;
    QStringList Messages;
    EXPECT_FALSE(RunForm<TVek4FormEditOptions_Chord>(
        Info,
        [](TVek4DialogDriver &D) {
            // One bad number stops the arrows of the other edit too: the check covers the dialog,
            // not just the edit being stepped.
            D.SetText(QStringLiteral("ledSpacingCoef_GapMode"), QStringLiteral("abc"));
            const QString Other = D.Text(QStringLiteral("ledSpacingCoef_NonGapMode"));
            D.ClickUpDown(QStringLiteral("UpDownSpacingCoef_NonGapMode"), true);
            D.ClickUpDown(QStringLiteral("UpDownSpacingCoef_GapMode"), false);
            EXPECT_EQ(D.Text(QStringLiteral("ledSpacingCoef_NonGapMode")), Other);
            // The wrong text must stay for the user to correct, not be replaced by a fallback
            // value.
            EXPECT_EQ(D.Text(QStringLiteral("ledSpacingCoef_GapMode")), QStringLiteral("abc"));
            D.PressOK();
            EXPECT_TRUE(D.IsOpen());
            D.PressCancel();
        },
        &Messages));
    // One message for each refused action: the two arrows and OK.
    EXPECT_EQ(Messages, QStringList({kBadNumber, kBadNumber, kBadNumber}));
    EXPECT_EQ(Info.Value, Before.Value);
}

// A sub style that has no item opens with none chosen; read back so, it is each dialog's own default.
TEST_F(OptionDialogs, SubStyleWithoutItemReadsAsTheDialogsDefault) {
    TrecVek4FormInfo_EditOptions_Chord Chord;
    Chord.SetToDefault();
    Chord.Value.NoteSubStyle = nssItalicGrace;
    ASSERT_TRUE(RunForm<TVek4FormEditOptions_Chord>(Chord, [](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Index(QStringLiteral("rdgNoteStyle")), -1);
        D.PressOK();
    }));
    // Confirming without a choice is not neutral here: nssItalicGrace went in and nssZip comes
    // out.
    EXPECT_EQ(Chord.Value.NoteSubStyle, nssZip);

    TrecVek4DocOptionsParam_Accomp Accomp;
    Accomp.NoteSubStyle = nssItalicGrace;
    ASSERT_TRUE(RunForm<TVek4FormEditOptions_Accomp>(Accomp, [](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Index(QStringLiteral("rdgNoteStyle")), -1);
        D.PressOK();
    }));
    // The same start gives nssNormal here, so the two dialogs must not share one fallback.
    EXPECT_EQ(Accomp.NoteSubStyle, nssNormal);
}

TEST_F(OptionDialogs, ArcCaseWithoutItemIsKeptUnlessChosen) {
    TrecVek4FormInfo_EditOptions_Arc Info;
    Info.SetToDefault();
    Info.Value.CaseForConvertToFlat = cfactfWrap;
    ASSERT_TRUE(RunForm<TVek4FormEditOptions_Arc>(Info, [](TVek4DialogDriver &D) {
        EXPECT_EQ(D.Index(QStringLiteral("rdgCaseForConvertToFlat")), -1);
        D.SetIndex(QStringLiteral("rdgDefaultShape"), 2);
        D.PressOK();
    }));
    // Unlike the sub styles above, a missing choice keeps the stored case. The changed shape
    // proves that OK did write the record.
    EXPECT_EQ(Info.Value.CaseForConvertToFlat, cfactfWrap);
    EXPECT_EQ(Info.Value.DefaultShape, assFlatFill);

    // Choosing "从不" stores it; the threshold then no longer counts.
    ASSERT_TRUE(RunForm<TVek4FormEditOptions_Arc>(Info, [](TVek4DialogDriver &D) {
        // The threshold is enabled while no item is chosen, because the kept case is not the one
        // that switches it off.
        EXPECT_TRUE(D.Enabled(QStringLiteral("lblMaxLengthForConvertToFlat")));
        D.SetIndex(QStringLiteral("rdgCaseForConvertToFlat"), 0);
        EXPECT_FALSE(D.Enabled(QStringLiteral("lblMaxLengthForConvertToFlat")));
        EXPECT_FALSE(D.Enabled(QStringLiteral("UpDownMaxLengthForConvertToFlat")));
        D.SetIndex(QStringLiteral("rdgCaseForConvertToFlat"), 2);
        EXPECT_TRUE(D.Enabled(QStringLiteral("UpDownMaxLengthForConvertToFlat")));
        D.SetIndex(QStringLiteral("rdgCaseForConvertToFlat"), 0);
        D.PressOK();
    }));
    EXPECT_EQ(Info.Value.CaseForConvertToFlat, cfactfNever);
}

TEST_F(OptionDialogs, FitBoxesShowTheNegation) {
    TrecVek4DocOptionsParam_FitFactor Info;
    Info.SetToDefault();
    ASSERT_TRUE(RunForm<TVek4FormEditOptions_FitFactor>(Info, [](TVek4DialogDriver &D) {
        EXPECT_FALSE(D.Checked(QStringLiteral("cbNoFitWidthForLastLine")));
        // The height box is disabled, so the script leaves it alone and its field must come
        // through OK as true.
        EXPECT_FALSE(D.Enabled(QStringLiteral("cbNoFitHeightForLastPage")));
        D.SetChecked(QStringLiteral("cbNoFitWidthForLastLine"), true);
        D.PressOK();
    }));
    // The box says no and the field says yes: checking the box has to store false.
    EXPECT_FALSE(Info.bFitWidthForLastLine);
    EXPECT_TRUE(Info.bFitHeightForLastPage);
}

// A digit of height 0 would leave every note unmeasurable: refused like a text that is no number.
TEST_F(OptionDialogs, NoteFontRefusesSizesNoDigitHas) {
    for (const QString Size : {"abc", "", "0", "-1"}) {
        TrecVek4FormInfo_EditNoteFonts Info{DocOptions().Param_MainDigit};
        QStringList Messages;
        EXPECT_FALSE(RunForm<TVek4FormEditNoteFonts>(
            Info,
            [&](TVek4DialogDriver &D) {
                D.SetText(QStringLiteral("ledDigitSize"), Size);
                D.PressOK();
                EXPECT_TRUE(D.IsOpen()) << Size.toStdString();
                D.PressCancel();
            },
            &Messages));
        EXPECT_EQ(Messages, QStringList{kBadNumber}) << Size.toStdString();
    }
}

// Every option dialog with previews: after arrows, choices and Cancel the document options are as they were,
// and no preview failed.
TEST_F(OptionDialogs, PreviewsLeaveTheDocumentOptionsAsTheyWere) {
    DocOptions().Param_Chord.NoteSubStyle = nssSmallSize;
    DocOptions().Param_MainDigit.Height = 4;
    // Taken after the two settings above, so these count as the state to be kept and not as a
    // change.
    const TrecVek4DocOptions Before = DocOptions();
    for (const QString Name : {"EditOptions_NoteFonts", "EditOptions_HorzSpacing", "EditOptions_Arc",
                               "EditOptions_Chord", "EditOptions_Accomp", "EditOptions_DrumPitchChar",
                               "EditOptions_Lyric", "EditOptions_SpecialMeter"}) {
        const TVek4RegisteredDialog *Entry = HMI_FindRegisteredDialog(Name);
        ASSERT_TRUE(Entry) << Name.toStdString();
        HMI_ScriptNextDialog([&](TVek4DialogDriver &D) {
            // The kit's controls have no meta-object of their own: told apart by their C++ type.
            const QList<QWidget *> Widgets = D.Dialog().findChildren<QWidget *>();
            for (QWidget *W : Widgets)
                if (auto *UpDown = dynamic_cast<TVek4HMIUpDown *>(W)) UpDown->Click(true);
            // The pointers were gathered once, before the first click, so the dialogs must not
            // destroy or replace controls while they are being used.
            for (QWidget *W : Widgets)
                if (auto *Group = dynamic_cast<TVek4HMIRadioGroup *>(W)) Group->ClickItem(Group->Count() - 1);
            // QCheckBox has its own meta-object, so findChildren can pick it directly. A box that
            // an earlier choice has disabled ignores the click.
            for (QCheckBox *Box : D.Dialog().findChildren<QCheckBox *>())
                Box->click();
            EXPECT_FALSE(D.Dialog().LastPreviewFailed()) << Name.toStdString();
            // The previews show the sample.
            for (QWidget *W : Widgets)
                if (auto *Image = dynamic_cast<TVek4HMIImage *>(W)) {
                    const QImage &Bitmap = Image->Bitmap();
                    bool bInk = false;
                    // Both loops stop at the first dark pixel. An image of no size leaves bInk
                    // false and fails the test.
                    for (int y = 0; y < Bitmap.height() && !bInk; ++y)
                        for (int x = 0; x < Bitmap.width() && !bInk; ++x)
                            bInk = qGray(Bitmap.pixel(x, y)) < 128;
                    EXPECT_TRUE(bInk) << Name.toStdString() << " " << Image->objectName().toStdString();
                }
            D.PressCancel();
        });
        QString Record;
        EXPECT_FALSE(Entry->Run(TVek4DialogContext{}, Record)) << Name.toStdString();
        // Before is not refreshed between dialogs, so an option left changed by one would make the
        // later ones fail too; the first name reported is the one to look at.
        EXPECT_TRUE(DocOptions() == Before) << Name.toStdString();
    }
}
