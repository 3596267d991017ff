// The title of the ".Title" section, the document option and font dialogs, the spacing presets and the
// size steps, through their table entries and keys.

#include "EditCommandsTest.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.DocOptionPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.SpacingPlanners.h"
#include "Vek4.Symbol.Common.h"
#include "Vek4.PCKeyboard.h"

#include <QHash>

namespace {
// Lines end in \r, the separator NewLineCount splits on. The .Options section has just the
// FitFactor line and .Fonts is empty, so the first change to another option or to a font adds a
// line, while a change to FitFactor replaces one.
const QString Song = QStringLiteral(".Options\rFitFactor = 3.00, True, 2.00, True\r.Fonts\r.Title\r"
                                    "Title = 小河\rKeyAndMeters = {1=D}{2/4}\rExpression = {J=90}\r"
                                    ".Voice\r1 2 3 4 | 5 6 7 1 | $\r");
// The .Title section has line positions but no item with text, and there is no .Fonts section. The
// title dialog therefore opens to add a title, and the fonts counted afterwards come from the
// command.
const QString Untitled =
    QStringLiteral(".Options\r.Title\rLinePos = 0, 0, 16, 22, 16, 16, 20\r.Voice\r1 2 |\r");

// How many lines of ANew are not lines of AOld (counted with their repeats).
int32_t NewLineCount(const QString &AOld, const QString &ANew) {
    // A count per line rather than a set, so that a repeated line is matched only as often as AOld
    // has it.
    QHash<QString, int32_t> Old;
    for (const QString &L : AOld.split(u'\r'))
        ++Old[L];
    int32_t N = 0;
    // Each match uses up one count. With A, B before and A, C, A after, the first A is matched,
    // then C and the second A count, which gives 2. A line that was merely removed or moved adds
    // nothing, so a result of 1 does not rule out a deletion.
    for (const QString &L : ANew.split(u'\r'))
        if (Old.value(L) > 0)
            --Old[L];
        else
            ++N;
    return N;
}
} // namespace

class TitleAndOptionsTest : public EditCommandsTest {
protected:
    // Runs the table's entry by its id, with empty arguments unless some are given. True does not
    // by itself mean that the text changed: the confirmed finder returns true and leaves the
    // document alone.
    bool Run(const char *AId, const TVek4CommandArgs &AArgs = {}) {
        return Table->Run(QLatin1String(AId), AArgs);
    }
};

// One row per dialog: the change its user makes, and that the document then holds it.
struct TOptionDialogRow {
    const char *Id;
    // Installs the dialog's answer in the host. With bChange false the dialog is still confirmed,
    // but with the values it was opened with, which is a different case from cancelling.
    std::function<void(TScriptedEditorHost &, bool bChange)> Script;
    // Reads the options or fonts in force instead of the text, so a row passes only if the written
    // line was also read back and applied.
    std::function<bool()> Holds;
};

TEST_F(TitleAndOptionsTest, ConfirmedDialogsWriteOneChangedLineAndOneUndoStep) {
    // Returning the current value for the unchanged case keeps the test free of the defaults:
    // whatever the dialog was opened with goes back as it came.
    auto F = [](bool bChange, float AChanged, float AUnchanged) { return bChange ? AChanged : AUnchanged; };
    const TOptionDialogRow Rows[] = {
        {"Operation_EditOptions_HorzSpacing",
         [F](TScriptedEditorHost &H, bool c) {
             // The inner lambda is stored in the host and runs later, inside Run, when this script
             // has already returned. It has to capture F and c by value, since references to them
             // would dangle.
             H.HorzSpacingEdit = [=](auto &I) {
                 I.Value.Gap.Note_Other = F(c, 0.75f, I.Value.Gap.Note_Other);
             };
         },
         [] { return DocOptions().Param_HorzSpacing_Gap.Note_Other == 0.75f; }},
        {"Operation_EditOptions_VertSpacing",
         [F](TScriptedEditorHost &H, bool c) {
             H.VertSpacingEdit = [=](auto &I) {
                 I.Value.VertSpacingParam.GapCoef_Lyric_Score =
                     F(c, 1.5f, I.Value.VertSpacingParam.GapCoef_Lyric_Score);
             };
         },
         [] { return DocOptions().Param_VertSpacing.GapCoef_Lyric_Score == 1.5f; }},
        {"Operation_EditOptions_FitFactor",
         [F](TScriptedEditorHost &H, bool c) {
             H.FitFactorEdit = [=](auto &I) { I.MaxFactorForFitWidth = F(c, 2.5f, I.MaxFactorForFitWidth); };
         },
         [] { return DocOptions().Param_FitFactor.MaxFactorForFitWidth == 2.5f; }},
        {"Operation_EditOptions_Arc",
         [F](TScriptedEditorHost &H, bool c) {
             H.ArcEdit = [=](auto &I) { I.Value.GapCoefY_Arcs = F(c, 0.5f, I.Value.GapCoefY_Arcs); };
         },
         [] { return DocOptions().Param_Arc.GapCoefY_Arcs == 0.5f; }},
        {"Operation_EditOptions_Chord",
         [](TScriptedEditorHost &H, bool c) {
             // Comparing with != flips the flag when c is true and keeps it when c is false.
             // Starting from false, c = true gives true and c = false gives false. Holds expects
             // true, so the row relies on the flag being off in Song.
             H.ChordEdit = [=](auto &I) { I.Value.bEnableSamePitch = c != I.Value.bEnableSamePitch; };
         },
         [] { return DocOptions().Param_Chord.bEnableSamePitch; }},
        {"Operation_EditOptions_Accomp",
         [](TScriptedEditorHost &H, bool c) {
             H.AccompEdit = [=](auto &I) {
                 I.bAccompMarkerBreakUnderline = c != I.bAccompMarkerBreakUnderline;
             };
         },
         [] { return DocOptions().Param_Accomp.bAccompMarkerBreakUnderline; }},
        {"Operation_EditOptions_DrumPitchChar",
         [F](TScriptedEditorHost &H, bool c) {
             H.DrumPitchCharEdit = [=](auto &I) { I.CoreFont_Scale = F(c, 1.25f, I.CoreFont_Scale); };
         },
         [] { return DocOptions().Param_DrumPitchChar.CoreFont_Scale == 1.25f; }},
        {"Operation_EditOptions_SpecialMeter",
         [](TScriptedEditorHost &H, bool c) {
             H.SpecialMeterEdit = [=](auto &I) {
                 // The same flip as in the rows above, but this flag is on by default, so the
                 // change turns it off and Holds tests for its absence.
                 I.Value.bUCDVIs4thDotForMeter38 = c != I.Value.bUCDVIs4thDotForMeter38;
             };
         },
         [] { return !DocOptions().Param_SpecialMeter.bUCDVIs4thDotForMeter38; }},
        {"Operation_EditNoteFonts",
         [F](TScriptedEditorHost &H, bool c) {
             H.NoteFontsEdit = [=](auto &I) { I.Value.Height = F(c, 3.5f, I.Value.Height); };
         },
         [] { return DocOptions().Param_MainDigit.Height == 3.5f; }},
        {"Operation_EditTextFonts",
         [F](TScriptedEditorHost &H, bool c) {
             // Fonts are indexed by role and only one role is changed. Holds asks the font role
             // service, because text fonts are not part of DocOptions.
             H.TextFontsEdit = [=](auto &I) { I.Value[fuMemo2].Size = F(c, 6.5f, I.Value[fuMemo2].Size); };
         },
         [] { return TVek4MusicFontRoleService().GetFont(fuMemo2).Size == 6.5f; }},
    };
    for (const TOptionDialogRow &R : Rows) {
        SCOPED_TRACE(R.Id);
        // Opening again for each row gives back the original text and an undo count of 0, although
        // the row before ended with one step.
        Open(Song);
        // No answer has been installed for this row's dialog yet, and the host treats that as a
        // cancel.
        EXPECT_FALSE(Run(R.Id)) << "cancelled";
        R.Script(*Host, false);
        EXPECT_FALSE(Run(R.Id)) << "confirmed unchanged";
        EXPECT_EQ(Host->UndoCount(), 0);
        EXPECT_EQ(Host->Text(), Song);
        R.Script(*Host, true);
        EXPECT_TRUE(Run(R.Id));
        EXPECT_TRUE(R.Holds());
        // One new line, whether the option's line was replaced or added, also shows that the
        // command did not reformat the lines around it.
        EXPECT_EQ(NewLineCount(Song, Host->Text()), 1) << Host->Text().toStdString();
        EXPECT_EQ(Host->UndoCount(), 1);
        EXPECT_EQ(Host->TextAfterUndo(), Song);
    }
}

TEST_F(TitleAndOptionsTest, AValueOutOfBoundsIsNotWritten) {
    Open(Song);
    // The dialog is confirmed here, so the false result comes from the check of the values. A
    // value outside its range drops the whole edit and is not clamped to the nearest bound.
    Host->HorzSpacingEdit = [](auto &I) { I.Value.AW.RefAWCoef = 9; }; // 1 to 5
    EXPECT_FALSE(Run("Operation_EditOptions_HorzSpacing"));
    Host->TextFontsEdit = [](auto &I) { I.Value[fuTitle].FamilyName.clear(); };
    EXPECT_FALSE(Run("Operation_EditTextFonts"));
    EXPECT_EQ(Host->Text(), Song);
    EXPECT_EQ(Host->UndoCount(), 0);
}

TEST_F(TitleAndOptionsTest, RemovingTheTitleLeavesTheBareHeader) {
    Open(Song);
    TrecVek4FormInfo_EditTitleBlock Answer;
    Answer.EditType = setRemove;
    Host->TitleBlockAnswer = Answer;
    EXPECT_TRUE(Run("Operation_EditTitleBlock", CommandArgs_I(-1)));
    // The dialog opens for a change because Song has a title. The last number is the argument the
    // command was run with.
    EXPECT_TRUE(Host->Calls.contains(QStringLiteral("?Dialog: title block %1 0 -1").arg(int(setChange))));
    // The next header follows directly, so the key and tempo lines have gone along with the
    // title's own line.
    EXPECT_TRUE(Host->Text().contains(QStringLiteral(".Title\r.Voice")));
    EXPECT_FALSE(Host->Text().contains(QStringLiteral("小河")));
    EXPECT_TRUE(Host->Model().IsEmpty_Title());
    EXPECT_EQ(Host->UndoCount(), 1);
}

TEST_F(TitleAndOptionsTest, AnUntitledDocumentOpensANewTitleWithItsLinePositions) {
    Open(Untitled);
    // A copy taken before the command runs, to compare with what the dialog is given.
    const TVek4TitleLinePosArray Lines = Host->Model().GetABCBuffer().Section_Title.Buffer.LinePosArray;
    EXPECT_FALSE(Run("Operation_EditTitleBlock", CommandArgs_I(2))); // cancelled
    // A .Title section that has only line positions counts as untitled, so the dialog opens to
    // add, yet it must still receive those positions.
    EXPECT_EQ(Host->TitleBlockOpenedWith.EditType, setAdd);
    EXPECT_EQ(Host->TitleBlockOpenedWith.Value.LinePosArray, Lines);
    EXPECT_TRUE(Host->Calls.contains(QStringLiteral("?Dialog: title block %1 0 2").arg(int(setAdd))));
    EXPECT_EQ(Host->UndoCount(), 0);
    // Confirmed with a title and with sizes changed in the editor: the title and its fonts, one step.
    TrecVek4FormInfo_EditTitleBlock Answer = Host->TitleBlockOpenedWith;
    Answer.Value.SetText(tbitTitle, QStringLiteral("新歌"));
    Host->TitleBlockAnswer = Answer;
    // Reports that sizes were changed in the title editor, which makes the command write a font
    // line for each title role next to the title itself.
    Host->bTitleFontSizeAdjusted = true;
    EXPECT_TRUE(Run("Operation_EditTitleBlock", CommandArgs_I(-1)));
    EXPECT_EQ(Host->Model().GetABCBuffer().Section_Title.Buffer.GetText(tbitTitle), QStringLiteral("新歌"));
    EXPECT_TRUE(Host->Text().contains(QStringLiteral("\rTitle = ")));
    EXPECT_EQ(Host->Model().GetABCBuffer().Section_Fonts.GetCount(),
              int32_t(SectionFonts_TitleBlockRoles().size()));
    // The title and the fonts lie in different sections, but a single undo has to take both back.
    EXPECT_EQ(Host->UndoCount(), 1);
}

TEST_F(TitleAndOptionsTest, KeyAndTempoRewriteOnlyTheirItem) {
    Open(Song);
    // Returns a copy of the title in the current model. Expected can be edited without touching
    // the document, and each call sees the result of the latest command.
    auto Title = [this] { return Host->Model().GetABCBuffer().Section_Title.Buffer; };
    TrecVek4SectionTitleBuffer Expected = Title();
    Expected.SetText(tbitKeyAndMeters, QStringLiteral("{1=G}{2/4}"));
    EXPECT_TRUE(Run("Operation_EditTitleBlock_ChangeKey", CommandArgs_I(7))); // G
    // Every item but the key as it was (the section is written whole, each item on its line).
    EXPECT_EQ(Title().ToABCText(true), Expected.ToABCText(true));
    EXPECT_EQ(Title().GetFirstKey(), 7);
    TVek4CommandArgs Tempo;
    Tempo.F[0] = 120;
    // Taken after the key change, because that command may have rewritten the layout of the whole
    // section. Compared with Song, those lines would count as well.
    const QString Before = Host->Text();
    EXPECT_TRUE(Run("Operation_EditTitleBlock_ChangeTempo", Tempo));
    EXPECT_EQ(Title().GetFirstTempo(), 120);
    // Now that the section is in its written form, only the tempo's line changes.
    EXPECT_EQ(NewLineCount(Before, Host->Text()), 1);
    EXPECT_EQ(Host->UndoCount(), 2);
    // The same key again plans nothing, and the parsed title the model holds is never the one changed.
    const TrecVek4SectionTitleBuffer Parsed = Host->Model().GetABCBuffer().Section_Title.Buffer;
    TrecVek4ABCTextReplaceItem Item;
    // Planning a change to another key fills Item and must leave the model as it is, so the
    // planner has to work on its own copy of the title.
    EXPECT_TRUE(CanChangeTitleKey(Host->Model(), 2, Item));
    EXPECT_EQ(Host->Model().GetABCBuffer().Section_Title.Buffer.ToABCText(true), Parsed.ToABCText(true));
    EXPECT_FALSE(Run("Operation_EditTitleBlock_ChangeKey", CommandArgs_I(7)));
    EXPECT_EQ(Host->UndoCount(), 2);
}

TEST_F(TitleAndOptionsTest, TheFinderChangesNothing) {
    Open(Song);
    EXPECT_FALSE(Run("Operation_CalcKeyAndTempo"));
    Host->bCalcKeyAndTempoConfirmed = true;
    EXPECT_TRUE(Run("Operation_CalcKeyAndTempo"));
    EXPECT_EQ(Host->Text(), Song);
    EXPECT_EQ(Host->UndoCount(), 0);
}

TEST_F(TitleAndOptionsTest, FavouritesWriteTheirPresets) {
    for (int32_t F = hsfVeryNarrow; F <= hsfSameGap; ++F) {
        SCOPED_TRACE(F);
        Open(Song);
        TrecVek4DocOptionsParam_HorzSpacing_AWCoef AW;
        TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef Gap;
        HorzSpacingFavorite_Apply(TVek4HorzSpacingFavorites(F), AW, Gap);
        // The normal preset equals the defaults that Song already has, so there is nothing to
        // write: the command returns false and adds no undo step.
        const bool bDefaults = F == hsfNormal;
        // The lambda answers c = true by asking CanRun and c = false by running the command, both
        // with the same arguments.
        EXPECT_EQ(CheckOnlyCalcThenRun([&](bool c) {
                      return c ? Table->CanRun(
                                     QStringLiteral("Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog"),
                                     CommandArgs_I(F))
                               : Run("Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog",
                                     CommandArgs_I(F));
                  }),
                  !bDefaults);
        // As the option lines hold them.
        EXPECT_EQ(ABC_OptionParamToText_HorzSpacing_AW(DocOptions().Param_HorzSpacing_AW),
                  ABC_OptionParamToText_HorzSpacing_AW(AW));
        // Both sides are compared in their written form, so digits that the option line does not
        // keep cannot make them differ.
        EXPECT_EQ(ABC_OptionParamToText_HorzSpacing_Gap(DocOptions().Param_HorzSpacing_Gap),
                  ABC_OptionParamToText_HorzSpacing_Gap(Gap));
        EXPECT_EQ(Host->UndoCount(), bDefaults ? 0 : 1);
    }
    for (int32_t F = vsfNarrow; F <= vsfWidely; ++F) {
        SCOPED_TRACE(F);
        Open(Song);
        EXPECT_EQ(Run("Operation_EidtOptions_SetVertSpacingFavorites_NoDialog", CommandArgs_I(F)),
                  F != vsfNormal);
        // Here the values themselves are compared, so each vertical preset must come through
        // writing and reading unchanged.
        EXPECT_EQ(DocOptions().Param_VertSpacing, VertSpacingFavorite_Get(TVek4VertSpacingFavorites(F)));
    }
    const TrecVek4DocOptionsParam_VertSpacing Narrow = VertSpacingFavorite_Get(vsfNarrow);
    EXPECT_FLOAT_EQ(Narrow.GapCoef_Lyric_Score, 2.0f * 0.8f);
    EXPECT_FLOAT_EQ(VertSpacingFavorite_Get(vsfWidely).GapCoef_Score_Lyric, 0.38f);
}

TEST_F(TitleAndOptionsTest, SizeStepsReturnAndStopAtTheLimit) {
    Open(Song);
    const float Digit = DocOptions().Param_MainDigit.Height;
    const float Title = TVek4MusicFontRoleService().GetFont(fuTitle).Size;
    for (int I = 0; I < 10; ++I) {
        EXPECT_TRUE(Key(VK_OEM_6, TShiftState{ssCtrl}));
        EXPECT_TRUE(Key(VK_OEM_6, TShiftState{ssCtrl, ssAlt}));
    }
    // Steps of a tenth multiply: 1.1 to the tenth power is about 2.59. Adding a tenth of the
    // starting size ten times would only reach 2.0 and fail here.
    EXPECT_GT(DocOptions().Param_MainDigit.Height, Digit * 2.5f);
    for (int I = 0; I < 10; ++I) {
        EXPECT_TRUE(Key(VK_OEM_4, TShiftState{ssCtrl}));
        EXPECT_TRUE(Key(VK_OEM_4, TShiftState{ssCtrl, ssAlt}));
    }
    // Sizes are held in millimetres. One millimetre is about 2.835 points, so the tolerance below
    // is a hundredth of a point.
    const float PointsPerMM = 72 / 25.4f;
    EXPECT_NEAR(DocOptions().Param_MainDigit.Height * PointsPerMM, Digit * PointsPerMM, 0.01);
    EXPECT_NEAR(TVek4MusicFontRoleService().GetFont(fuTitle).Size * PointsPerMM, Title * PointsPerMM, 0.01);
    // Two keys in each of 10 rounds, up and then down, make 40 presses, and each is an undo step
    // of its own.
    EXPECT_EQ(Host->UndoCount(), 40);
    // 70 pt: one more step would pass 72.
    Open(QStringLiteral(".Options\rDigit = 0, 24.69, 0.80\r.Voice\r1 2 |\r"));
    const QString Text = Host->Text();
    // False enlarges and true reduces. 24.69 mm is about 70 pt and a step would give about 77, so
    // the step is refused as a whole and the size is not set to 72.
    EXPECT_FALSE(Run("Operation_ZoomFontSize_Note", CommandArgs_B(false)));
    EXPECT_EQ(Host->Text(), Text);
    EXPECT_TRUE(Run("Operation_ZoomFontSize_Note", CommandArgs_B(true)));
}

TEST_F(TitleAndOptionsTest, TheLockedStepKeepsLockedPositions) {
    OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1 |"));
    // Every symbol locked at the width the layout gave it.
    TVek4ABCTextReplaceItems Items;
    ASSERT_TRUE(
        Layout_AdjustAW(Host->Model(), TKtRange::Create(0, Host->Model().Basic_GetCount()), 1, false, Items));
    // This edit goes straight to the host and not through the table, so the test redraws by itself
    // before it reads positions from the model.
    Host->ReplaceText(Items);
    Host->Redraw(false);
    auto Offset = [this](int32_t I) { return Host->Model().Basic_GetSymbol(I)->GetPos().x(); };
    const int32_t Note = 6;
    // Without the lock the positions below would say nothing about the command, so the test stops
    // here if the setup failed.
    ASSERT_TRUE(Host->Model().Basic_GetSymbol(Note)->GetAWCoefIsLocked());
    const double X = Offset(Note);
    std::vector<double> Before;
    for (int32_t I = 0; I < Host->Model().Basic_GetCount(); ++I) Before.push_back(Offset(I));
    const float Digit = DocOptions().Param_MainDigit.Height;
    // Keeps the locked text at its first size, so that the unlocked step at the end starts from
    // the same layout.
    const QString Locked = Host->Text();
    // Two steps up and one down: the line's first symbol grows into the margin each time, and what
    // follows it stays on the page where it was.
    for (const bool bNarrow : {false, false, true})
        EXPECT_TRUE(Run("Operation_ZoomFontSize_Note_LockPos", CommandArgs_B(bNarrow)));
    // Two steps up give 1.21 times the size and one down brings it back to 1.1.
    EXPECT_NEAR(DocOptions().Param_MainDigit.Height, Digit * 1.1f, 0.001);
    for (int32_t I = 1; I < Host->Model().Basic_GetCount(); ++I)
        EXPECT_NEAR(Offset(I), Before[size_t(I)], 0.01) << "symbol " << I;
    // One step for each of the three runs; the locking done by the setup is not among them.
    EXPECT_EQ(Host->UndoCount(), 3);
    // Without the lock the same step moves it.
    Open(Locked);
    EXPECT_TRUE(Run("Operation_ZoomFontSize_Note", CommandArgs_B(false)));
    // The shift must exceed a whole unit, a hundred times the tolerance allowed above, so rounding
    // cannot pass for a move.
    EXPECT_GT(Offset(Note), X + 1);
}
