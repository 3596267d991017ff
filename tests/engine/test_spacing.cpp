// Horizontal spacing: the automatic advance-width rule on hand-filled inputs, and what setting the
// coefficients of a whole model keeps, moves and places.

#include "EngineQueryTest.h"
#include "../foundation/GuiAppForTests.h"
#include "Vek4.Basic.DocumentScope.h"
#include "PageModelFixtures.h"

#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Basic.PureNoteStyle.h"
#include "Vek4.Symbol.RowLayout.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A symbol of digit width 2 reaching 1 to the right, before a symbol reaching 1 to the left: the
// no-gap coefficient is 1 unless a row says otherwise.
TrecVek4HorzSpacingInfoForGetAW Pair(TVek4SymbolType AThis, TVek4Duration AThisDuration,
                                     TVek4SymbolType ANext, TVek4Duration ANextDuration) {
    TrecVek4HorzSpacingInfoForGetAW I;
    I.ThisSymbol_Type = AThis;
    I.ThisSymbol_Duration = AThisDuration;
    // Only a note carries a duration value. For other types it is 0 whatever duration the row
    // passes, so a barline or meter can be given sdNone.
    I.ThisSymbol_DV = AThis == sbstNote ? Duration_ToDV(AThisDuration) : 0;
    I.ThisSymbol_RightWidth = 1;
    I.ThisSymbol_DigitWidth = 2;
    // True only for a note whose duration has right lines, such as a half note. The row for locked
    // dash spacing clears it by hand, and the result then falls back to the duration coefficient.
    I.ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked =
        AThis == sbstNote && Duration_GetRightLineCount(AThisDuration) > 0;
    I.NextSymbol_Type = ANext;
    I.NextSymbol_Duration = ANextDuration;
    I.NextSymbol_DV = ANext == sbstNote ? Duration_ToDV(ANextDuration) : 0;
    I.NextSymbol_LeftWidth = 1;
    return I;
}

// Fixes the minimum gaps so that expected coefficients can be worked out by hand. Scope is a
// member, so it exists before SetUp writes the options and stays until the test body has finished.
class AutoGetAWCoefTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken by reference, so the assignments below change the document options themselves.
        // Note_Note_FullBeat and Note_Barline are both 1.0, so a result of 2.0 alone does not tell
        // which of the two was applied.
        TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef &Gap = DocOptions().Param_HorzSpacing_Gap;
        Gap.Note_Note = 0.2f;
        Gap.Note_Note_FullBeat = 1.0f;
        Gap.Note_Note_NonFullBeat_To4th = 0.7f;
        Gap.Note_Barline = 1.0f;
        Gap.Note_Other = 0.5f;
        Gap.bNoteBarlineGapIsFixed = true;
    }
    // The coefficient that duration alone asks for. Rows that expect a(x) check that duration
    // decided the result, without writing the curve's values into the table.
    static float a(float ADV) { return TVek4SimpleBuffer::_GetAWCoefFromDV(ADV); }
    TVek4DocumentScope Scope;
};

// One input and its expected coefficient; Case is printed on failure to identify the row.
struct TAWRow {
    const char *Case;
    TrecVek4HorzSpacingInfoForGetAW Info;
    float Expected;
};

TEST_F(AutoGetAWCoefTest, EveryPairing) {
    // Takes the input by value and hands the change a reference to that copy, so each row can
    // alter a fresh Pair inline.
    auto With = [](TrecVek4HorzSpacingInfoForGetAW I, auto AChange) {
        AChange(I);
        return I;
    };
    auto WideNote = [](TrecVek4HorzSpacingInfoForGetAW &I) {
        I.ThisSymbol_RightWidth = 4;
        // (4 + 2) / 2 = 3, from both reaches over the digit width.
        I.NextSymbol_LeftWidth = 2; // g = 3, above every duration coefficient of these rows
    };
    // The line width comes from the default note style, so the half-note expectation follows the
    // style instead of a fixed number.
    const float W = TrecVek4NoteStyleIndex().GetStylePtr()->GetRightLineWidth();
    // The wide rows are meant to show the gap rule. If the eighth's duration coefficient reached
    // 3, duration could win and those rows would no longer test the gaps.
    ASSERT_LT(a(0.5f), 3.0f);
    // Where a gap decides, the expected value is the no-gap coefficient plus the gap for that
    // pairing. A wide eighth before an eighth gives 3 + 0.2 = 3.2, at the end of a beat 3 + 1.0 =
    // 4.0, and before a quarter inside a beat 3 + 0.7 = 3.7. An accidental or grace note on the
    // next symbol reduces the gap to 0.6 of its size: 3 + 0.12 = 3.12, 3 + 0.6 = 3.6, and after a
    // barline 1 + 0.6 = 1.6.
    const TAWRow Rows[] = {
        {"nothing", TrecVek4HorzSpacingInfoForGetAW(), 0},
        {"return", Pair(sbstReturn, sdNone, sbstNote, sd4th), 0},
        {"note ending the score: duration", Pair(sbstNote, sd16th, sbstNone, sdNone), a(0.25f)},
        {"note before a return: no gap, return's left ignored",
         With(Pair(sbstNote, sd16th, sbstReturn, sdNone), [](auto &I) { I.ThisSymbol_RightWidth = 4; }),
         2.0f},
        {"barline before a return", Pair(sbstBarline, sdNone, sbstReturn, sdNone), 0.5f},
        {"eighth before eighth inside a beat: duration", Pair(sbstNote, sd8th, sbstNote, sd8th), a(0.5f)},
        {"wide eighth before eighth", With(Pair(sbstNote, sd8th, sbstNote, sd8th), WideNote), 3.2f},
        {"wide eighth before eighth with accidental",
         With(Pair(sbstNote, sd8th, sbstNote, sd8th),
              [&](auto &I) {
                  WideNote(I);
                  I.NextSymbol_bWithLeftExtra = true;
              }),
         3.12f},
        {"wide eighth ending a beat",
         With(Pair(sbstNote, sd8th, sbstNote, sd8th),
              [&](auto &I) {
                  WideNote(I);
                  I.ThisSymbol_bAtFullBeat_After = true;
              }),
         4.0f},
        {"wide eighth ending a beat, accidental next",
         With(Pair(sbstNote, sd8th, sbstNote, sd8th),
              [&](auto &I) {
                  WideNote(I);
                  I.ThisSymbol_bAtFullBeat_After = true;
                  I.NextSymbol_bWithLeftExtra = true;
              }),
         3.6f},
        {"wide eighth inside a beat before a quarter", With(Pair(sbstNote, sd8th, sbstNote, sd4th), WideNote),
         3.7f},
        {"half note before a note: dashes share, duration unused",
         With(Pair(sbstNote, sd2th, sbstNote, sd4th), [](auto &I) { I.ThisSymbol_bAtFullBeat_After = true; }),
         std::max(2.0f, 2 * (0.2f * 2 + W / 2 + 1) / 2)},
        {"half note with locked dash spacing before a note",
         With(Pair(sbstNote, sd2th, sbstNote, sd4th),
              [](auto &I) { I.ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked = false; }),
         a(2.0f)},
        {"dotted quarter before a barline: fixed gap", Pair(sbstNote, sd4thDot, sbstBarline, sdNone), 2.0f},
        {"half note before a barline: duration", Pair(sbstNote, sd2th, sbstBarline, sdNone), a(2.0f)},
        {"quarter before a meter", Pair(sbstNote, sd4th, sbstMeter, sdNone), 1.5f},
        {"half note before a meter", Pair(sbstNote, sd2th, sbstMeter, sdNone), a(2.0f)},
        {"quarter before an accompaniment marker", Pair(sbstNote, sd4th, sbstAccompMarker, sdNone), a(1.0f)},
        {"barline before a note", Pair(sbstBarline, sdNone, sbstNote, sd4th), 2.0f},
        {"barline before a note with grace notes",
         With(Pair(sbstBarline, sdNone, sbstNote, sd4th),
              [](auto &I) { I.NextSymbol_bWithLeftExtra = true; }),
         1.6f},
        {"barline before a meter", Pair(sbstBarline, sdNone, sbstMeter, sdNone), 1.5f},
        {"meter before a note", Pair(sbstMeter, sdNone, sbstNote, sd4th), 1.5f},
    };
    for (const TAWRow &R : Rows)
        EXPECT_NEAR(TVek4SimpleBuffer::_AutoGetAWCoef(R.Info), R.Expected, 1e-5) << R.Case;
}

// The same dotted quarter and barline give 2.0 in the table, where the gap is fixed. With the flag
// off the result is the coefficient for 1.5 quarters.
TEST_F(AutoGetAWCoefTest, WithoutFixedBarlineGapDurationCounts) {
    DocOptions().Param_HorzSpacing_Gap.bNoteBarlineGapIsFixed = false;
    EXPECT_NEAR(TVek4SimpleBuffer::_AutoGetAWCoef(Pair(sbstNote, sd4thDot, sbstBarline, sdNone)), a(1.5f),
                1e-5);
}

TEST_F(AutoGetAWCoefTest, FullLinearSpacingWithinTolerance) {
    // Deliberately not exactly 1, so the test also covers the tolerance of IsFullLinear; the
    // assertion below stops the test if that tolerance becomes tighter.
    DocOptions().Param_HorzSpacing_AW.PowerFactor = 1.005f;
    ASSERT_TRUE(DocOptions().Param_HorzSpacing_AW.IsFullLinear());
    const float W = TrecVek4NoteStyleIndex().GetStylePtr()->GetRightLineWidth();
    // No barline gap and no beat gaps: the duration decides unless the symbols touch.
    EXPECT_NEAR(TVek4SimpleBuffer::_AutoGetAWCoef(Pair(sbstNote, sd4th, sbstBarline, sdNone)), a(1.0f), 1e-5);
    auto Wide = Pair(sbstNote, sd16th, sbstBarline, sdNone);
    // (9 + 1) / 2 = 5, far above the duration coefficient of a sixteenth. The expected 5.0 has no
    // barline gap in it; adding Note_Barline would make it 6.0.
    Wide.ThisSymbol_RightWidth = 9;
    EXPECT_NEAR(TVek4SimpleBuffer::_AutoGetAWCoef(Wide), 5.0f, 1e-5);
    auto Beat = Pair(sbstNote, sd16th, sbstNote, sd16th);
    // The beat end is marked, yet the gap expected is the plain 0.2, giving 1 + 0.2 = 1.2. With
    // the full-beat gap it would be 2.0.
    Beat.ThisSymbol_bAtFullBeat_After = true;
    EXPECT_NEAR(TVek4SimpleBuffer::_AutoGetAWCoef(Beat), std::max(1.2f, a(0.25f)), 1e-5);
    // The same dash-sharing expression as in the table's half-note row. Here it competes with
    // a(2.0), so duration does count under linear spacing.
    const float q = 2 * (0.2f * 2 + W / 2 + 1) / 2;
    EXPECT_NEAR(TVek4SimpleBuffer::_AutoGetAWCoef(Pair(sbstNote, sd2th, sbstNote, sd4th)),
                std::max(q, a(2.0f)), 1e-5);
}

// The two reaches over the digit width give (1 + 1) / 2 = 1. Before a return the next symbol's
// left reach is dropped, which leaves 1 / 2 = 0.5.
TEST(HorzSpacingInfo, NoGapCoefficient) {
    auto I = Pair(sbstNote, sd4th, sbstNote, sd4th);
    EXPECT_FLOAT_EQ(I.GetAWCoefForNoGap(), 1.0f);
    I.NextSymbol_Type = sbstReturn;
    EXPECT_FLOAT_EQ(I.GetAWCoefForNoGap(), 0.5f);
    I.ThisSymbol_DigitWidth = 0; // nothing to measure in: no room rather than an infinite one
    EXPECT_FLOAT_EQ(I.GetAWCoefForNoGap(), 0.0f);
}

TEST(InlineSpacingStep, GridAndStepActions) {
    TVek4DocumentScope Scope;
    // U is the width of one grid step and D the width of one coefficient unit. Rows are written in
    // steps, so positions are multiplied by U and expected deltas by U / D.
    const float U = DocOptions_GetScaledDigitWidth();
    const float D = DigitCoefToWidth(1);
    // With a zero step every position and every expected delta would collapse to 0, and the rows
    // would prove nothing.
    ASSERT_GT(U, 0);
    // From 3.5 the next grid line is 4, a delta of 0.5. From 3.95 it is only 0.05 away, so the
    // move is a full step to 4.95 instead of a barely visible one. The actions from
    // nicaAWCoef_None down must give 0 when only a position is known.
    const struct {
        TVek4InlineChangeAction_AWCoef Action;
        float PosX;  // in grid steps
        float Delta; // in grid steps
    } Rows[] = {
        // Within a tenth of a step of the grid line a grid action moves a whole step instead.
        {nicaAWCoef_SetToNextGrid, 3.5f, 0.5f},
        {nicaAWCoef_SetToNextGrid, 3.95f, 1.0f},
        {nicaAWCoef_SetToPrevGrid, 3.5f, -0.5f},
        {nicaAWCoef_SetToPrevGrid, 3.05f, -1.0f},
        {nicaAWCoef_Increase_Small, 3.5f, 0.2f},
        {nicaAWCoef_Increase_Large, 3.5f, 1.0f},
        {nicaAWCoef_Decrease_Small, 3.5f, -0.2f},
        {nicaAWCoef_Decrease_Large, 3.5f, -1.0f},
        {nicaAWCoef_None, 3.5f, 0},
        {nicaAWCoef_Unlock, 3.5f, 0},
        {nicaAWCoef_SetToValue, 3.5f, 0},
        {nicaAWCoef_Zoom, 3.5f, 0},
        {nicaAWCoef_Delta, 3.5f, 0},
    };
    for (const auto &R : Rows)
        EXPECT_NEAR(GetDelta_ForInlineChangeAction_AWCoef_FromPosX(R.Action, R.PosX * U), R.Delta * U / D,
                    1e-4)
            << int(R.Action) << " at " << R.PosX;
}

// ---------------------------------------------------------------------------------------------------
// On a model

class SpacingModelTest : public EngineQueryTest {};

TEST_F(SpacingModelTest, LockedCoefficientsStayEvenWhenIgnoredByJustification) {
    TBuiltScore s(QStringLiteral(".Voice\r1 2 3 4 |\r"));
    TVek4SimpleBuffer &M = *s.Model;
    ASSERT_EQ(M.Basic_GetCount(), 5);
    // The lock in the control options and the coefficient in use are set separately, so both are
    // given 7.5 before the automatic pass runs.
    M.Basic_GetSymbol(1)->GetControlOptionsPtr()->AWCoef.LockTo(7.5f);
    M.Basic_GetSymbol(1)->SetAWCoef(7.5f);
    // This option must not make AutoSetAWCoef recompute a locked symbol. The unlocked first symbol
    // is checked as well, to show that it still has a positive coefficient after the pass.
    DocOptions().HorzSpacing_IgnoreLockedAWCoef = true;
    M.AutoSetAWCoef();
    EXPECT_FLOAT_EQ(M.Basic_GetSymbol(1)->GetAWCoef(), 7.5f);
    EXPECT_GT(M.Basic_GetSymbol(0)->GetAWCoef(), 0);
}

TEST_F(SpacingModelTest, EndMarkerMovesCloseToAShortNoteAndThePairKeepsItsWidth) {
    TBuiltScore s(QStringLiteral(".Voice\r( 1 2_ ) 3 |\r( 1 2- ) 3 |\r"));
    TVek4SimpleBuffer &M = *s.Model;
    // Each measure gives six symbols. The eighth and its end marker are 2 and 3, the half note and
    // its marker 8 and 9.
    ASSERT_EQ(M.Basic_GetCount(), 12);
    ASSERT_TRUE(M.Basic_GetSymbol(3)->IsAccompMarker());
    ASSERT_EQ(M.Basic_GetSymbol(2)->GetDuration(), sd8th);
    ASSERT_EQ(M.Basic_GetSymbol(8)->GetDuration(), sd2th);
    // What the pairs would get without the marker rule.
    auto Auto = [&](int32_t i) {
        TrecVek4HorzSpacingInfoForGetAW I;
        // Applies the pair rule to a symbol and its successor only, so i + 1 must be a valid
        // index.
        I.InitializeFromSymbol(M.Basic_GetSymbol(i), M.Basic_GetSymbol(i + 1));
        return TVek4SimpleBuffer::_AutoGetAWCoef(I);
    };
    // Bounds are collected before the reference values are computed, and those are stored before
    // AutoSetAWCoef changes the coefficients.
    M.GetAllSymbolBoundsInfo();
    const float EighthPair = Auto(2) + Auto(3);
    const float HalfNote = Auto(8);
    const float HalfMarker = Auto(9);
    M.AutoSetAWCoef();

    const TVek4Symbol *Note = M.Basic_GetSymbol(2);
    // The note's right reach in digit widths plus half a digit width: the marker sits just behind
    // the note.
    const float Near = Note->RightWidth() / float(Note->DigitSize().width()) + 0.5f;
    EXPECT_FLOAT_EQ(Note->GetAWCoef(), Near);
    // The marker receives what is left of the pair's width, but at least 0.3. If the pair had 2.0
    // and Near were 1.1, it would get 0.9; with Near at 1.9 it would get 0.3 and the pair would
    // grow to 2.2.
    EXPECT_FLOAT_EQ(M.Basic_GetSymbol(3)->GetAWCoef(), std::max(EighthPair - Near, 0.3f));
    // The half note is not short, so it and its marker keep exactly what the pair rule gives them.
    EXPECT_FLOAT_EQ(M.Basic_GetSymbol(8)->GetAWCoef(), HalfNote);
    EXPECT_FLOAT_EQ(M.Basic_GetSymbol(9)->GetAWCoef(), HalfMarker);
}

TEST_F(SpacingModelTest, RangeWidthsAndRowPlacement) {
    TBuiltScore s(QStringLiteral(".Voice\r1 2 3 |\r"));
    TVek4SimpleBuffer &M = *s.Model;
    ASSERT_EQ(M.Basic_GetCount(), 4);
    M.GetAllSymbolBoundsInfo();
    M.AutoSetAWCoef();
    const TKtRange R = TKtRange::Create2(0, 2);
    float Sum = 0, AWs = 0;
    for (int32_t i = 0; i <= 2; ++i)
        Sum += M.Basic_GetSymbol(i)->GetAWCoef();
    // Stops before the last symbol of the range: its advance leads out of the range, and only its
    // right reach counts towards the total width.
    for (int32_t i = 0; i < 2; ++i)
        AWs += M.Basic_GetSymbol(i)->GetAW();
    EXPECT_FLOAT_EQ(M._GetAWCoefSum(R), Sum);
    // Symbol 3 exists, but the range runs past the end of the model, so the sum is 0 and not a
    // partial sum.
    EXPECT_FLOAT_EQ(M._GetAWCoefSum(TKtRange::Create2(3, 9)), 0);
    const float Ends = M.Basic_GetSymbol(0)->LeftWidth() + M.Basic_GetSymbol(2)->RightWidth();
    EXPECT_FLOAT_EQ(M._GetLeftWidthPlusRightWidth_Range(R), Ends);
    EXPECT_FLOAT_EQ(M._GetTotalWidth_Range(R), Ends + AWs);
    EXPECT_FLOAT_EQ(M._GetTotalFixedWidth_Range(R, false), Ends);
    // Locking at the current coefficient changes no width, so the only difference is that this
    // symbol's advance now counts as fixed. Passing true leaves it out again.
    M.Basic_GetSymbol(1)->GetControlOptionsPtr()->AWCoef.LockTo(M.Basic_GetSymbol(1)->GetAWCoef());
    EXPECT_FLOAT_EQ(M._GetTotalFixedWidth_Range(R, false), Ends + M.Basic_GetSymbol(1)->GetAW());
    EXPECT_FLOAT_EQ(M._GetTotalFixedWidth_Range(R, true), Ends);

    M.UpdateAllBasicSymbolsHorzPosFromAW(TGPPointF(3, 4));
    // Rebuilds the row independently: the first symbol stands at the given origin, and each later
    // one is moved right by the advance of the symbol before it.
    float x = 3;
    for (int32_t i = 0; i < M.Basic_GetCount(); ++i) {
        EXPECT_FLOAT_EQ(float(M.Basic_GetSymbol(i)->GetPos().x()), x) << i;
        EXPECT_FLOAT_EQ(float(M.Basic_GetSymbol(i)->GetPos().y()), 4) << i;
        x += M.Basic_GetSymbol(i)->GetAW();
    }
}

TEST_F(SpacingModelTest, AnIndentOrALyricWidensTheRangeOnTheLeft) {
    TBuiltScore s(QStringLiteral(".Voice\r1 2 3 |\r"));
    TVek4SimpleBuffer &M = *s.Model;
    ASSERT_EQ(M.Basic_GetCount(), 4);
    M.GetAllSymbolBoundsInfo();
    M.AutoSetAWCoef();
    TrecVek4ParagraphInfoItem Para;
    Para.BasicIndexRange = TKtRange::Create2(0, 3);
    // Replaces the paragraphs with a single one over all four symbols, so that the indent set at
    // the end applies to the range being measured.
    M.ParagraphInfoArray = {Para};
    TVek4Symbol *First = M.Basic_GetSymbol(0);
    TVek4Symbol *Second = M.Basic_GetSymbol(1);
    const TKtRange R = TKtRange::Create2(0, 2);
    // Read before any lyric is placed, because LeftWidth itself grows once the lyric's extra reach
    // is recorded.
    const float Left = First->LeftWidth();
    const float Right = M.Basic_GetSymbol(2)->RightWidth();
    ASSERT_FLOAT_EQ(M._GetLeftWidthPlusRightWidth_Range(R), Left + Right);

    // A lyric on the second symbol reaching Excess beyond the first symbol's left edge.
    auto &Lyrics = Second->CalcInfo.AttachmentsInfo_Write().Lyrics;
    Lyrics.AddAttachIndexToArray(0);
    auto LyricReaching = [&](float Excess) {
        // The left edge is relative to the second symbol, so it has to go back over the first
        // symbol's advance and left reach. With an advance of 3, a reach of 1 and an excess of 1
        // it lies at -5, which is 1 beyond the first symbol's left edge.
        Lyrics.Bounds.Layout = TGPRectF(-(First->GetAW() + Left + Excess), 3, 1, 2);
    };
    // An overhang this small is ignored: neither the range width nor the extra bounds change.
    LyricReaching(0.005f);
    EXPECT_FLOAT_EQ(M._GetLeftWidthPlusRightWidth_Range(R), Left + Right);
    EXPECT_FLOAT_EQ(First->CalcInfo.ExtraBoundsForLyric_Left, 0);
    LyricReaching(1.0f);
    // The width query also records the overhang on the first symbol, so it must run before the two
    // checks that follow.
    EXPECT_NEAR(M._GetLeftWidthPlusRightWidth_Range(R), Left + 1 + Right, 1e-4);
    EXPECT_NEAR(First->CalcInfo.ExtraBoundsForLyric_Left, 1, 1e-4);
    EXPECT_NEAR(First->LeftWidth(), Left + 1, 1e-4) << "the total bounds follow";

    // An indent replaces the first symbol's reach, lyrics or not.
    M.ParagraphInfoArray[0].Options.IndentValue = 12;
    // The lyric still reaches 1 beyond the edge here, yet the left side is exactly the indent of
    // 12.
    EXPECT_FLOAT_EQ(M._GetLeftWidthPlusRightWidth_Range(R), 12 + Right);
}

TEST_F(SpacingModelTest, SpacingStepAtASymbolUsesItsPosition) {
    TBuiltScore s(QStringLiteral(".Voice\r1 2 3 |\r"));
    const TVek4SimpleBuffer &M = *s.Model;
    const float x = float(M.Basic_GetSymbol(1)->GetPos().x());
    EXPECT_FLOAT_EQ(Row_GetAWCoefDelta(M, 1, nicaAWCoef_SetToNextGrid),
                    GetDelta_ForInlineChangeAction_AWCoef_FromPosX(nicaAWCoef_SetToNextGrid, x));
    // An index beyond the last symbol gives 0, even for an action that would otherwise always move
    // by a whole step.
    EXPECT_EQ(Row_GetAWCoefDelta(M, 99, nicaAWCoef_Increase_Large), 0);
}

} // namespace
