// Document options: defaults, the bounds each ".Options" value is checked against, width coefficients
// from parameters and from the table, spacing presets, paper detection, arc shapes, chord styles, the
// display references, the measuring-surface scopes, templates and colours.

#include "BaseFolderForTests.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.OptionHooks.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Drives the option records through their setters, checks and derived values, mostly by tables of
// rows that run through one loop, so a new case is usually just a new row. Most tests build
// records of their own on the stack. Others work on program-wide state: the records behind
// DocOptions(), ApplicationOptions() and References(), and the current measuring surface. Tests
// that write to the document or application options end by putting back the defaults or a saved
// value, because later tests in the same process read the same records. The measuring surface is
// put back by scope objects instead, so their lifetimes matter.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

} // namespace

TEST(DocOptions, DefaultsOfTheParameterRecords) {
    TrecVek4DocOptions O;
    // Three fields are spoiled first, so the checks below show that SetToDefault writes them
    // again, array entries included, and not merely that a new record starts out right.
    O.Param_Paper.Width = 100;
    O.Param_HorzSpacing_AW.AWCoefTable[3] = 9;
    O.ArticulationScales[2] = 3;
    O.SetToDefault();
    // Both numbers are doubles, so fields of different number types fit one table. The comparison
    // then needs a tolerance, since a float 0.8 is not exactly the double 0.8.
    struct TRow {
        const char *Name;
        double Actual, Expected;
    };
    // Entry 3 of the width table follows from the parameters: it stands for a duration of 1, four
    // times the reference 0.25, so it is 1.3 * 4^0.6, about 2.987. Entry 0 is the reference
    // itself, 1.3.
    const TRow Rows[] = {
        {"Paper.Width", O.Param_Paper.Width, 210},
        {"Paper.MarginBottom", O.Param_Paper.MarginBottom, 20},
        {"MainDigit.Height", O.Param_MainDigit.Height, 3.0},
        {"MainDigit.WHRatio", O.Param_MainDigit.WHRatio, 0.8},
        {"AW.RefAWCoef", O.Param_HorzSpacing_AW.RefAWCoef, 1.3},
        {"AW.PowerFactor", O.Param_HorzSpacing_AW.PowerFactor, 0.6},
        {"AW.Table[0]", O.Param_HorzSpacing_AW.AWCoefTable[0], 1.3},
        {"AW.Table[3]", O.Param_HorzSpacing_AW.AWCoefTable[3], 1.3 * std::pow(4.0, 0.6)},
        {"Gap.Note_Note_NonFullBeat_To4th", O.Param_HorzSpacing_Gap.Note_Note_NonFullBeat_To4th, 0.7},
        {"Vert.GapCoef_Lyric_Score", O.Param_VertSpacing.GapCoef_Lyric_Score, 2.0},
        {"Fit.MaxFactorForFitHeight", O.Param_FitFactor.MaxFactorForFitHeight, 2.0},
        {"Arc.MaxLengthForConvertToFlat", O.Param_Arc.MaxLengthForConvertToFlat, 20},
        {"Chord.SpacingCoef_NonGapMode", O.Param_Chord.NoteSpacing.SpacingCoef_NonGapMode, 1.7},
        {"Drum.ExternalFont_OffsetCoef.y", O.Param_DrumPitchChar.ExternalFont_OffsetCoef.y(), -0.1},
        {"Lyric.GapBetweenEnglishLyrics", O.Param_Lyric.GapBetweenEnglishLyrics, 1.0},
        {"ArticulationScales[2]", O.ArticulationScales[2], 1.0},
        {"SubStyleGraceScaleXY", O.SubStyleGraceScaleXY, 0.65},
        {"BarlineHeightCoef_Top", O.BarlineHeightCoef_Top, 1.6},
        {"FangZiGapCoefY_Arc", O.FangZiGapCoefY_Arc, 0.5},
    };
    for (const TRow &R : Rows)
        EXPECT_NEAR(R.Actual, R.Expected, 1e-5) << R.Name;
    EXPECT_EQ(O.Param_HorzSpacing_AW.RefDuration, sd16th);
    EXPECT_EQ(O.Param_Arc.CaseForConvertToFlat, cfactfWrapOrOverMeasureAndOverLength);
    EXPECT_TRUE(O.Param_Chord.bUseCommonRightDuration);
    EXPECT_TRUE(O.Param_SpecialMeter.bUCDVIs4thDotForMeter38);

    TrecVek4DocOptionsParam_VertSpacing V;
    V.SetToCompactStyle();
    EXPECT_FLOAT_EQ(V.GapCoef_TitleBlock_Score, 0.2f);
    EXPECT_FLOAT_EQ(V.GapCoef_Lyric_Lyric, 0.1f);
}

TEST(DocOptions, SettersAcceptOnlyValuesWithinBounds) {
    // Set is a std::function so that setters of different records and argument types share one
    // table. Each lambda gets the whole options record, which lets the loop compare all of it
    // afterwards.
    struct TCase {
        const char *Name;
        std::function<bool(TrecVek4DocOptions &)> Set;
        bool bAccepted;
    };
    using D = TrecVek4DocOptions;
    // Rows sit on or next to a bound to fix whether the bound itself counts: a digit ratio of 100
    // is taken and 101 refused, while a paper width of exactly 10 is refused and 10.5 taken. NaN
    // has a row because it compares false with everything, so a check that only asks "too small or
    // too large" would let it in. Table entry 8 is one past the last of the eight entries.
    const TCase Cases[] = {
        {"Digit face 3", [](D &O) { return O.Param_MainDigit.Set_Face(3); }, true},
        {"Digit face 4", [](D &O) { return O.Param_MainDigit.Set_Face(4); }, false},
        {"Digit face -1", [](D &O) { return O.Param_MainDigit.Set_Face(-1); }, false},
        {"Digit height 0", [](D &O) { return O.Param_MainDigit.Set_Height(0); }, false},
        {"Digit height NaN", [](D &O) { return O.Param_MainDigit.Set_Height(NaN); }, false},
        {"Digit ratio 0.01", [](D &O) { return O.Param_MainDigit.Set_WHRatio(0.01f); }, true},
        {"Digit height 420", [](D &O) { return O.Param_MainDigit.Set_Height(420); }, true},
        {"Digit height 1e17", [](D &O) { return O.Param_MainDigit.Set_Height(1e17f); }, false},
        {"Digit ratio 100", [](D &O) { return O.Param_MainDigit.Set_WHRatio(100); }, true},
        {"Digit ratio 101", [](D &O) { return O.Param_MainDigit.Set_WHRatio(101); }, false},
        {"Paper width 10", [](D &O) { return O.Param_Paper.Set_Width(10); }, false},
        {"Paper width 10.5", [](D &O) { return O.Param_Paper.Set_Width(10.5f); }, true},
        {"Paper height inf", [](D &O) { return O.Param_Paper.Set_Height(Inf); }, false},
        {"Margin 0", [](D &O) { return O.Param_Paper.Set_MarginTop(0); }, true},
        {"Margin -1", [](D &O) { return O.Param_Paper.Set_MarginLeft(-1); }, false},
        {"Ref duration 8th", [](D &O) { return O.Param_HorzSpacing_AW.Set_RefDuration(sd8th); }, true},
        {"Ref duration half", [](D &O) { return O.Param_HorzSpacing_AW.Set_RefDuration(sd2th); }, false},
        {"Ref coef 5", [](D &O) { return O.Param_HorzSpacing_AW.Set_RefAWCoef(5); }, true},
        {"Ref coef 6", [](D &O) { return O.Param_HorzSpacing_AW.Set_RefAWCoef(6); }, false},
        {"Power 0", [](D &O) { return O.Param_HorzSpacing_AW.Set_PowerFactor(0); }, true},
        {"Power 1.01", [](D &O) { return O.Param_HorzSpacing_AW.Set_PowerFactor(1.01f); }, false},
        {"Table entry 7 = 1", [](D &O) { return O.Param_HorzSpacing_AW.Set_AWCoefTableEntry(7, 1); }, true},
        {"Table entry 8", [](D &O) { return O.Param_HorzSpacing_AW.Set_AWCoefTableEntry(8, 2); }, false},
        {"Table entry 0.9", [](D &O) { return O.Param_HorzSpacing_AW.Set_AWCoefTableEntry(0, 0.9f); }, false},
        {"Gap -0.1", [](D &O) { return O.Param_HorzSpacing_Gap.Set_Note_Barline(-0.1f); }, false},
        {"Gap 0", [](D &O) { return O.Param_HorzSpacing_Gap.Set_Note_Other(0); }, true},
        {"Arc shape 3", [](D &O) { return O.Param_Arc.Set_DefaultShape(3); }, true},
        {"Arc shape -1", [](D &O) { return O.Param_Arc.Set_DefaultShape(-1); }, false},
        {"Arc case 5", [](D &O) { return O.Param_Arc.Set_CaseForConvertToFlat(5); }, false},
        {"Arc length 0.5", [](D &O) { return O.Param_Arc.Set_MaxLengthForConvertToFlat(0.5f); }, false},
        {"Accomp sub-style 7", [](D &O) { return O.Param_Accomp.Set_NoteSubStyle(7); }, true},
        {"Chord sub-style 8", [](D &O) { return O.Param_Chord.Set_NoteSubStyle(8); }, false},
    };
    for (const TCase &C : Cases) {
        // Each row gets a new record, so a value accepted in one row can't affect the next row's
        // comparison with Before.
        TrecVek4DocOptions O;
        const TrecVek4DocOptions Before = O;
        EXPECT_EQ(C.Set(O), C.bAccepted) << C.Name;
        if (!C.bAccepted) {
            EXPECT_TRUE(O == Before) << C.Name << ": a refused value must leave the record unchanged";
        }
    }

    // Any number outside 0..2 is the normal compression, not a failure.
    TrecVek4DocOptionsParam_Lyric L;
    EXPECT_TRUE(L.Set_CompressType(2));
    EXPECT_EQ(L.CompressType, lctCompressY);
    // CompressType holds lctCompressY from the call before, so the fallback to lctNormal is a
    // visible change and not a leftover default.
    EXPECT_TRUE(L.Set_CompressType(7));
    EXPECT_EQ(L.CompressType, lctNormal);
}

TEST(DocOptions, PaperCheck) {
    TrecVek4DocOptionsParam_Paper P;
    EXPECT_TRUE(P.Check());
    // Written straight into the field. Check is stricter here than the setter, which takes a top
    // margin of 0.
    P.MarginTop = 0;
    EXPECT_FALSE(P.Check());
    P.Initialize(100, 100, 50, 50, 10, 10); // no room left between the side margins
    EXPECT_FALSE(P.Check());
    // The order is width, height, left, right, then the top and bottom margins. Left 49 and right
    // 50 leave 100 - 49 - 50 = 1 mm of width, which is enough to pass; the height left is 100 - 10
    // - 10 = 80, and the centre is 49 + 0.5 across.
    P.Initialize(100, 100, 49, 50, 10, 10);
    EXPECT_TRUE(P.Check());
    EXPECT_EQ(P.GetLayoutRect(), QRectF(49, 10, 1, 80));
    EXPECT_EQ(P.GetLayoutCenter(), QPointF(49.5, 50));
}

TEST(DocOptions, PaperSizeDetection) {
    struct TCase {
        float W, H;
        TVek4PaperSize Size;
        bool bLandscape;
    };
    // A size may be slightly off and still be recognised: 297.005 x 209.995 is A4 lying down, but
    // 211 x 297, a whole millimetre out, is psOther. The orientation is reported for unknown sizes
    // too, as the 300 x 200 row shows.
    const TCase Cases[] = {
        {210, 297, psA4, false},    {297.005f, 209.995f, psA4, true}, {176, 250, psB5, false},
        {250, 176, psB5, true},     {297, 420, psA3, false},          {420, 297, psA3, true},
        {211, 297, psOther, false}, {300, 200, psOther, true},
    };
    for (const TCase &C : Cases) {
        TrecVek4DocOptionsParam_Paper P;
        P.Width = C.W;
        P.Height = C.H;
        TVek4PaperSize Size = psA4;
        // Starts as the opposite of the expected answer, so a call that forgot to write it would
        // fail in every row.
        bool bLandscape = !C.bLandscape;
        P.GetPaperSizeAndOrientation(Size, bLandscape);
        EXPECT_EQ(Size, C.Size) << C.W << " x " << C.H;
        EXPECT_EQ(bLandscape, C.bLandscape) << C.W << " x " << C.H;
    }
}

TEST(DocOptions, PaperAndArcDefaultTests) {
    TrecVek4DocOptionsParam_Paper P;
    EXPECT_TRUE(P.IsDefault_All());
    P.Width = 297;
    P.Height = 210;
    // Width and height have just been swapped, and this test doesn't look at them; it covers the
    // fields that follow Height. IsDefault_All takes them in.
    EXPECT_TRUE(P.IsDefault_AfterHeight());
    EXPECT_FALSE(P.IsDefault_All());
    P.MarginRight = 20.001f; // exact compare
    EXPECT_FALSE(P.IsDefault_AfterHeight());

    TrecVek4DocOptionsParam_Arc A;
    EXPECT_TRUE(A.IsDefault_All());
    A.GapCoefY_Arcs = 0.205f; // within 0.01
    EXPECT_TRUE(A.IsDefault_All());
    A.DefaultShape = assFlatFill;
    // Each IsDefault_After_ test skips the named field and those before it. The changed shape
    // therefore goes unnoticed here but fails IsDefault_All, while the changed underlay gap
    // further down fails both of the narrower tests.
    EXPECT_TRUE(A.IsDefault_After_DefaultShape());
    EXPECT_FALSE(A.IsDefault_All());
    A.GapCoefY_Arc_Underlay = 0.5f;
    EXPECT_FALSE(A.IsDefault_After_MaxLengthForConvertToFlat());
    EXPECT_FALSE(A.IsDefault_After_DefaultShape());
}

TEST(DocOptions, WidthCoefficientFromParameters) {
    TrecVek4DocOptionsParam_HorzSpacing_AWCoef AW;
    EXPECT_FLOAT_EQ(AW.GetAWCoef_FromParams(0.25f), 1.3f);
    // Four times the reference duration 0.25 gives 1.3 * 4^0.6 = 2.98662.
    EXPECT_NEAR(AW.GetAWCoef_FromParams(1.0f), 2.98662f, 1e-4);
    // Below the reference duration the power rule no longer applies: the coefficient runs in a
    // straight line from 1 at duration 0 to 1.3 at 0.25, so half way is 1.15. The power rule would
    // give about 0.86, less than a digit's own width.
    EXPECT_FLOAT_EQ(AW.GetAWCoef_FromParams(0.125f), 1.15f);
    EXPECT_FLOAT_EQ(AW.GetAWCoef_FromParams(0), 1.0f);
    // Never less than the note's own length.
    AW.RefAWCoef = 1.0f;
    // With a coefficient of 1 and a power of 0 the formula yields 1 for every length, so the 4
    // expected next can come only from the lower limit.
    AW.PowerFactor = 0;
    EXPECT_FLOAT_EQ(AW.GetAWCoef_FromParams(4.0f), 4.0f);
    EXPECT_TRUE(AW.IsFullLinear() == false);
    // The power need not be exactly 1 to count as fully linear.
    AW.PowerFactor = 0.995f;
    EXPECT_TRUE(AW.IsFullLinear());
}

TEST(DocOptions, WidthCoefficientFromTable) {
    TrecVek4DocOptionsParam_HorzSpacing_AWCoef AW;
    AW.bUseAWCoefTable = true;
    AW.AWCoefTable = {1.5f, 2, 2.5f, 3, 3.5f, 4, 5, 6};
    EXPECT_FLOAT_EQ(AW.GetAWCoef(0.25f), 1.5f);
    EXPECT_FLOAT_EQ(AW.GetAWCoef(1.0f), 3.0f);
    EXPECT_FLOAT_EQ(AW.GetAWCoef(4.0f), 6.0f);
    EXPECT_FLOAT_EQ(AW.GetAWCoef(0), 1.0f);
    // Below the first entry the value runs from 1 at duration 0 to 1.5 at 0.25, so 0.125 gives
    // 1.25.
    EXPECT_FLOAT_EQ(AW.GetAWCoef(0.125f), 1.25f);
    // Between entries the value is interpolated: 1.25 lies half way between the entries for 1
    // (3.0) and 1.5 (3.5).
    EXPECT_FLOAT_EQ(AW.GetAWCoef(1.25f), 3.25f);
    // The last entries are 5 at duration 3 and 6 at 4, a slope of 1, so two beats further on gives
    // 6 + 2 = 8.
    EXPECT_FLOAT_EQ(AW.GetAWCoef(6.0f), 8.0f); // the slope of the last two entries
    EXPECT_TRUE(AW.CheckAWCoefTable());
    // Entry 3 is 3, so 2.9 makes the table fall, and longer notes must not get smaller
    // coefficients. The table after it rises throughout but starts below 1, which is refused as
    // well.
    AW.AWCoefTable[4] = 2.9f;
    EXPECT_FALSE(AW.CheckAWCoefTable());
    AW.AWCoefTable = {0.9f, 2, 2.5f, 3, 3.5f, 4, 5, 6};
    EXPECT_FALSE(AW.CheckAWCoefTable());
}

TEST(DocOptions, SpacingPresets) {
    TrecVek4DocOptionsParam_HorzSpacing_AWCoef AW;
    TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef Gap;
    // Gap is captured by reference, so the call reads whatever the preset has just written.
    auto Gaps = [&Gap] {
        return std::array<float, 5>{Gap.Note_Note, Gap.Note_Note_FullBeat, Gap.Note_Note_NonFullBeat_To4th,
                                    Gap.Note_Barline, Gap.Note_Other};
    };

    HorzSpacingFavorite_Apply(hsfWidely, AW, Gap);
    // The wide preset stretches by 1.5. For the coefficient only the part above 1 grows: 1 + 0.3 *
    // 1.5 = 1.45. Gaps are multiplied whole, so 0.7 becomes 1.05 and a gap of 0 stays 0.
    EXPECT_FLOAT_EQ(AW.RefAWCoef, 1.45f);
    EXPECT_NEAR(AW.PowerFactor, 0.65896f, 1e-4);
    const std::array<float, 5> Wide = Gaps();
    const float ExpectedWide[] = {0, 1.5f, 1.05f, 1.5f, 0.75f};
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(Wide[size_t(i)], ExpectedWide[i]) << i;

    HorzSpacingFavorite_Apply(hsfNarrow, AW, Gap);
    EXPECT_EQ(AW.RefDuration, sd8th);
    EXPECT_FLOAT_EQ(AW.PowerFactor, 0.75f);
    EXPECT_FLOAT_EQ(Gap.Note_Barline, 0.5f);
    EXPECT_TRUE(Gap.bNoteBarlineGapIsFixed);

    HorzSpacingFavorite_Apply(hsfSameGap, AW, Gap);
    EXPECT_TRUE(AW.bUseAWCoefTable);
    EXPECT_FLOAT_EQ(AW.GetAWCoef(2.0f), 3.0f);
    EXPECT_TRUE(AW.CheckAWCoefTable());

    // The records still carry the table flag set by the preset before. Equality with new records
    // shows that the normal preset resets every compared field and not just the ones it cares
    // about.
    HorzSpacingFavorite_Apply(hsfNormal, AW, Gap);
    EXPECT_TRUE(AW == TrecVek4DocOptionsParam_HorzSpacing_AWCoef());
    EXPECT_TRUE(Gap == TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef());

    // Narrowing with a table scales the table, not the parameters.
    AW.bUseAWCoefTable = true;
    AW.AWCoefTable = {1.5f, 2, 2.5f, 3, 3.5f, 4, 5, 6};
    // Narrowing by 2 halves the part of each entry above 1: 6 becomes 1 + 5 / 2 = 3.5. The gap is
    // simply halved, from 1 to 0.5.
    HorzSpacing_AdjustScale(true, AW, Gap, 2.0f);
    EXPECT_FLOAT_EQ(AW.AWCoefTable[7], 3.5f);
    EXPECT_FLOAT_EQ(AW.RefAWCoef, 1.3f);
    EXPECT_FLOAT_EQ(Gap.Note_Note_FullBeat, 0.5f);
}

TEST(DocOptions, ArcShape) {
    struct TCase {
        TVek4SymbolArcShape Shape;
        TVek4CaseForArcConvertToFlat Case;
        bool bWrap, bOverMeasure;
        float Length;
        TVek4SymbolArcShape Expected;
    };
    // Flattening keeps the drawing manner, so a stroked ellipse turns into a flat stroke and a
    // filled one into a flat fill; shapes already flat pass through. The length limit is the
    // default 20 and must be exceeded: 20 itself stays an ellipse, 21 goes flat. Under
    // cfactfWrapOrOverMeasureAndOverLength an unwrapped arc must both cross a measure and be too
    // long.
    const TCase Cases[] = {
        {assFlatStroke, cfactfNever, true, true, 99, assFlatStroke},
        {assEllipseFill, cfactfNever, true, true, 99, assEllipseFill},
        {assEllipseStroke, cfactfWrap, true, false, 0, assFlatStroke},
        {assEllipseFill, cfactfWrap, false, true, 99, assEllipseFill},
        {assEllipseFill, cfactfWrapOrOverMeasure, false, true, 0, assFlatFill},
        {assEllipseFill, cfactfWrapOrOverLength, false, false, 21, assFlatFill},
        {assEllipseFill, cfactfWrapOrOverLength, false, true, 20, assEllipseFill},
        {assEllipseFill, cfactfWrapOrOverMeasureAndOverLength, false, true, 21, assFlatFill},
        {assEllipseFill, cfactfWrapOrOverMeasureAndOverLength, false, true, 19, assEllipseFill},
        {assEllipseFill, cfactfWrapOrOverMeasureAndOverLength, false, false, 99, assEllipseFill},
    };
    for (const TCase &C : Cases) {
        TrecVek4DocOptionsParam_Arc A;
        A.DefaultShape = C.Shape;
        A.CaseForConvertToFlat = C.Case;
        EXPECT_EQ(A.GetArcShape(C.bWrap, C.bOverMeasure, C.Length), C.Expected)
            << int(C.Shape) << " " << int(C.Case) << " " << C.bWrap << C.bOverMeasure << " " << C.Length;
    }
}

TEST(DocOptions, ChordRightDurationStyles) {
    TrecVek4DocOptionsParam_Chord C;
    EXPECT_EQ(C.GetChordRightDurationStyle(), crdsLineCommonMiddle_DotCommonMiddle);
    // Setting and reading back must agree for each style. The loop relies on the enum values
    // running without gaps from the first to the last.
    for (int S = crdsLineNoCommon_DotNoCommon; S <= crdsLineCommonBottom_DotCommonBottom; ++S) {
        C.SetChordRightDurationStyle(TVek4ChordRightDurationStyle(S));
        EXPECT_EQ(C.GetChordRightDurationStyle(), S);
    }
    // A number outside the enum falls back to the common middle style, which is also the default.
    C.SetChordRightDurationStyle(TVek4ChordRightDurationStyle(42));
    EXPECT_TRUE(C.bUseCommonRightDuration);
    EXPECT_FLOAT_EQ(C.CommonRightDurationPosYCoef, 0.5f);

    C.bUseCommonRightDuration = false;
    // With the common flag off the style is still read from this coefficient, so the two fields
    // have to be changed together, as the setter does.
    C.CommonRightDurationPosYCoef = 8.5f;
    EXPECT_EQ(C.GetChordRightDurationStyle(), crdsLineCommonMiddle_DotCommonMiddle);
    C.CommonRightDurationPosYCoef = 1.5f;
    EXPECT_EQ(C.GetChordRightDurationStyle(), crdsLineCommonBottom_DotCommonBottom);
    EXPECT_EQ(C.NoteSpacing.ToABCText(), QStringLiteral("False, 0.40, 1.70"));
}

TEST(DocOptions, DocumentLevelGetters) {
    TrecVek4DocOptions O;
    EXPECT_EQ(O.GetNormalStyleDigitSize(), QSizeF(2.4f, 3.0f));
    EXPECT_EQ(O.GetAccidentalPosCoef(), QPointF(-0.6, -0.8));
    EXPECT_EQ(O.GetGracePosCoef(), QPointF(0.1, 0));
    // The compact flag brings both x offsets 0.1 nearer to zero and leaves y alone.
    O.Param_HorzSpacing_Gap.bCompactGraceAndAccidentalGapX = true;
    EXPECT_EQ(O.GetAccidentalPosCoef(), QPointF(-0.5, -0.8));
    EXPECT_EQ(O.GetGracePosCoef(), QPointF(0, 0));
    O.ArticulationScales[mfsaChanYin] = 2;
    EXPECT_FLOAT_EQ(O.GetArticulationScale(mfsaChanYin), 2);
    // An articulation beyond the end of the scale table gets 1 instead of reading past the array.
    EXPECT_FLOAT_EQ(O.GetArticulationScale(TVek4Articulation(200)), 1);
    // The preview starts at the origin and has no height of its own; its width is the paper less
    // both side margins, 210 - 20 - 20 = 170.
    EXPECT_EQ(O.GetLayoutRectForTitleBlock_Preview(), QRectF(0, 0, 170, 0));

    const float Gap = ApplicationOptions().General.GapForTitleBlock;
    ApplicationOptions().General.GapForTitleBlock = 5;
    // The gap comes off both sides but not off the top: x is 20 + 5, the width 170 - 2 * 5 = 160,
    // and the height the full 297 - 40 = 257.
    EXPECT_EQ(O.GetLayoutRectForTitleBlock(), QRectF(25, 20, 160, 257));
    ApplicationOptions().General.GapForTitleBlock = Gap;
}

TEST(DocOptions, DigitCoefficientsFollowTheGlobalOptions) {
    DocOptions().SetToDefault();
    References().AdjustGridCoef = 0.25f;
    EXPECT_FLOAT_EQ(DigitCoefToWidth(2), 4.8f);
    EXPECT_FLOAT_EQ(DigitCoefToHeight(2), 6.0f);
    EXPECT_FLOAT_EQ(WidthToDigitCoef(1.2f), 0.5f);
    EXPECT_EQ(PointToDigitCoef(DigitCoefToPoint(QPointF(0.5, -2))), QPointF(0.5, -2));
    // The digit width times the grid coefficient set above: 2.4 * 0.25 = 0.6.
    EXPECT_FLOAT_EQ(DocOptions_GetScaledDigitWidth(), 0.6f);
    EXPECT_FLOAT_EQ(DigitCoefToWidth_Tenth(), 0.24f);
    EXPECT_FLOAT_EQ(DocOptions().GetLyricTextLineExtraSpacing(), 0.6f);
    // Changed on the global record to show that the helpers read the size at each call: 2 / 4 is
    // 0.5, where a remembered height of 3 would give 0.67.
    DocOptions().Param_MainDigit.Height = 4;
    EXPECT_FLOAT_EQ(HeightToDigitCoef(2), 0.5f);
    DocOptions().SetToDefault();
}

TEST(DocOptions, OptionHooksReadTheGlobalRecords) {
    // Set to the opposite of its default, so the hook has to follow the record both ways and can't
    // pass with a value taken once.
    DocOptions().Param_SpecialMeter.bUCDVIs4thDotForMeter38 = false;
    EXPECT_FALSE(OptionHook_UCDVIs4thDotForMeter38().Get());
    DocOptions().SetToDefault();
    EXPECT_TRUE(OptionHook_UCDVIs4thDotForMeter38().Get());

    ApplicationOptions().General.KeyDefine.bNoteKeysHaveFourOctave = true;
    ApplicationOptions().General.KeyDefine.bUseOldToggleDVGroupOrder = true;
    EXPECT_TRUE(OptionHook_NoteKeysHaveFourOctave().Get());
    EXPECT_TRUE(OptionHook_UseOldToggleDVGroupOrder().Get());
    ApplicationOptions().General.KeyDefine.SetToDefault();
    EXPECT_FALSE(OptionHook_NoteKeysHaveFourOctave().Get());
}

TEST(DocOptions, DisplayReferenceVisibilitySets) {
    TrecVek4References_AuxInfo A;
    A.SetToDefault();
    EXPECT_FALSE(A.bShowGrid);
    A.SetVisibleToAll();
    EXPECT_TRUE(A.bShowGrid);
    A.SetVisibleToDefault();
    EXPECT_FALSE(A.bShowGrid);
    EXPECT_TRUE(A.PageSymbol_bShow);
    // A colour no default would plausibly hold. The visibility calls may switch only the show
    // flags, so it must survive SetVisibleToNone.
    A.BarNumber_Color_Normal = 0x12345678;
    A.SetVisibleToNone();
    EXPECT_FALSE(A.BarNumber_bDraw || A.LineNumber_bDraw || A.PageNumber_bDraw || A.bShowRulesCheckMarker ||
                 A.bShowGrid || A.PageMarginMarker_bDraw || A.bShowHidedSymbol ||
                 A.SymbolAttachIndicator_bDraw || A.AWCeofLockedMarker_bDraw || A.bShowReturn ||
                 A.LyricVerseStart_bShow || A.AttachmentsSymbol_bShow || A.PageSymbol_bShow);
    EXPECT_EQ(A.BarNumber_Color_Normal, 0x12345678u);
    EXPECT_EQ(A.BarNumber_OffsetCoef, QPointF(-0.5, -2.5));
}

TEST_F(TempBaseFolderTest, DisplayReferenceDefaults) {
    MakeFolder(QStringLiteral("userdoc"));
    TrecVek4References R;
    R.PageGapX = 1;
    R.bHighlightedMode = true;
    R.AuxInfo.bShowGrid = true;
    // Resets more than colours: the page gap, the highlight flag, the auxiliary flags, the lyric
    // lock mode and the file paths return to their defaults as well.
    ReferencesAuxInfo_SetToDefault_Colors(R);
    EXPECT_FLOAT_EQ(R.PageGapX, 5);
    EXPECT_FALSE(R.bHighlightedMode);
    EXPECT_FALSE(R.AuxInfo.bShowGrid);
    EXPECT_EQ(R.Highlight_BackColor, Color_SetAlpha(0xFF0000FF, 128));
    EXPECT_EQ(R.AuxInfo.AttachmentsSymbol_BackColor, Color_SetAlpha(0xFFA52A2A, 32));
    EXPECT_EQ(R.LyricLockMode, llmAuto);
    EXPECT_EQ(R.FileLocationInfo.Path_Midi, UserDoc_GetFolder());
}

TEST(DocOptions, MeasuringSurfaceScopes) {
    TKtGraphics A, B, C;
    EXPECT_EQ(DestGraphics_Get(), nullptr);
    {
        // The returned scope has to be kept in a variable, since its end puts the former surface
        // back; a discarded result would undo the setting at once.
        auto SA = DestGraphics_Set(&A);
        {
            auto SB = DestGraphics_Set(&B);
            EXPECT_EQ(DestGraphics_Get(), &B);
            SB.Restore(); // set twice, restored once: back to the first
            EXPECT_EQ(DestGraphics_Get(), &A);
            // A second Restore does nothing, and neither does the scope's end after it. Otherwise
            // one scope would undo its parent's setting too and leave no surface where A belongs.
            SB.Restore();
            EXPECT_EQ(DestGraphics_Get(), &A);
        }
        EXPECT_EQ(DestGraphics_Get(), &A);
    }
    EXPECT_EQ(DestGraphics_Get(), nullptr);

    // Scopes that end out of order never leave an ended scope's surface current.
    auto Outer = std::make_unique<TVek4DestGraphicsScope>(&A);
    auto Inner = std::make_unique<TVek4DestGraphicsScope>(&B);
    Outer.reset();
    EXPECT_EQ(DestGraphics_Get(), &B);
    {
        auto SC = DestGraphics_SetupAndSet(&C);
        EXPECT_EQ(DestGraphics_Get(), &C);
        EXPECT_EQ(C.GetPageUnit(), UnitMillimeter);
    }
    EXPECT_EQ(DestGraphics_Get(), &B);
    // B goes back to no surface and not to A, although A was current when this scope began,
    // because A's scope has already ended.
    Inner.reset();
    EXPECT_EQ(DestGraphics_Get(), nullptr);
}

TEST(DocOptions, RectContainsPointWithTwoDevicePixels) {
    const QRectF R(10, 10, 5, 5);
    // The rectangle ends at x = 15, so the points lie 0.4 and 0.7 mm outside it, one on each side
    // of the 0.53 mm allowance. Without a surface there is no allowance, and even the nearer point
    // is out.
    const QPointF Near(15.4, 12), Far(15.7, 12);
    EXPECT_FALSE(DestGraphics_RectContainsPoint(R, Near));
    TKtGraphics G(96, 96);
    auto Scope = DestGraphics_SetupAndSet(&G); // two pixels at 96 dpi are 0.53 mm
    EXPECT_TRUE(DestGraphics_RectContainsPoint(R, Near));
    EXPECT_FALSE(DestGraphics_RectContainsPoint(R, Far));
}

TEST(DocOptions, Colors) {
    EXPECT_EQ(Color_SetAlpha(0xFF808080, 48), 0x30808080u);
    // The last argument is the second colour's share out of 255: 255 * (255 - 25) / 255 = 230,
    // which is E6.
    EXPECT_EQ(Color_Mix(0xFFFFFFFF, 0xFF000000, 25), 0xFFE6E6E6u);
    // The alphas of both inputs are ignored and the result is opaque. Fractions are dropped: green
    // is 255 - 154 * 128 / 255 = 177.7, which becomes 177, or B1.
    EXPECT_EQ(Color_Mix(0x00E0FFFF, 0x803F65D9, 128), 0xFF8FB1EBu);
    EXPECT_EQ(Color_Mix(0xFF102030, 0xFFFFFFFF, 255), 0xFFFFFFFFu);
    EXPECT_EQ(Color_Mix(0xFF102030, 0xFFFFFFFF, 0), 0xFF102030u);
}

TEST_F(TempBaseFolderTest, Templates) {
    EXPECT_TRUE(Template_GetFileName(QString()).isEmpty());
    EXPECT_EQ(Template_GetFileName(QStringLiteral("choir")), Path(QStringLiteral("template/choir.@vekabc")));
    // The template folder has not been made yet; a missing folder gives an empty list, not an
    // error.
    EXPECT_TRUE(Template_GetNameList().isEmpty());
    MakeFolder(QStringLiteral("template/more"));
    EXPECT_TRUE(Template_GetNameList().isEmpty());
    WriteFile(QStringLiteral("template/solo.@vekabc"), "x");
    WriteFile(QStringLiteral("template/choir.v2.@VEKABC"), "x");
    WriteFile(QStringLiteral("template/notes.vekabc"), "x");
    WriteFile(QStringLiteral("template/more/deep.@vekabc"), "x");
    // The extension matches in any letter case and only that last part is cut off, so "choir.v2"
    // keeps its dot. Files without the @ and files in subfolders are left out, and the names come
    // sorted, not in the order written.
    EXPECT_EQ(Template_GetNameList(), QStringList({"choir.v2", "solo"}));
}

// The digit-unit helpers, in place and not, on the default main digit (2.4 x 3 mm) and on digits of no
// width or no height, which leave a length as it is instead of dividing by zero.
TEST(DigitCoefHelpers, ConvertThroughTheMainDigit) {
    using TConvert = std::function<QPointF(QPointF)>;
    // The adapters give helpers of different signatures one shape, point in and point out. Those
    // for single numbers carry the value in x and return 0 for y, which is why their rows expect 0
    // there.
    auto InPlace = [](void (*F)(float &, float), float D) {
        return TConvert([F, D](QPointF P) {
            float V = float(P.x());
            F(V, D);
            return QPointF(V, 0);
        });
    };
    auto Scalar = [](float (*F)(float)) {
        return TConvert([F](QPointF P) { return QPointF(F(float(P.x())), 0); });
    };
    const TConvert ToCoefInPlace = [](QPointF P) {
        float V = float(P.x());
        HeightToDigitCoef_InPlace(V);
        return QPointF(V, 0);
    };
    const TConvert PointToCoef = [](QPointF P) { return PointF_ToDigitCoef(P); };
    struct Case {
        const char *Name;
        float Height, WHRatio; // of the main digit
        TConvert Convert;
        QPointF In, Out;
    };
    // The digit's width is its height times the ratio, so no height means no width either and both
    // coordinates stay as they were. With a ratio of 0 only x is left alone, while y is still
    // divided: -6 / 3 = -2. Converting the other way needs no such guard, since multiplying by a
    // width of 0 just gives 0.
    const Case Cases[] = {
        {"Single_Add", 3, 0.8f, InPlace(Single_Add, -0.25f), {1.5, 0}, {1.25, 0}},
        {"Single_Mul", 3, 0.8f, InPlace(Single_Mul, 4), {1.5, 0}, {6, 0}},
        {"HeightToDigitCoef_InPlace", 3, 0.8f, ToCoefInPlace, {-4.5, 0}, {-1.5, 0}},
        {"DigitCoefToWidthOf", 3, 0.8f, Scalar(DigitCoefToWidthOf), {2.5, 0}, {6, 0}},
        {"DigitCoefToHeightOf", 3, 0.8f, Scalar(DigitCoefToHeightOf), {-0.5, 0}, {-1.5, 0}},
        {"PointF_ToDigitCoef", 3, 0.8f, PointToCoef, {1.2, -6}, {0.5, -2}},
        {"no height: HeightToDigitCoef_InPlace", 0, 0.8f, ToCoefInPlace, {4.5, 0}, {4.5, 0}},
        {"no height: PointF_ToDigitCoef", 0, 0.8f, PointToCoef, {1.2, -6}, {1.2, -6}},
        {"no width: PointF_ToDigitCoef", 3, 0, PointToCoef, {1.2, -6}, {1.2, -2}},
        {"no width: DigitCoefToWidthOf", 3, 0, Scalar(DigitCoefToWidthOf), {2.5, 0}, {0, 0}},
    };
    for (const Case &c : Cases) {
        DocOptions().SetToDefault();
        // Written straight to the field, because Set_Height refuses the 0 that some rows need.
        DocOptions().Param_MainDigit.Height = c.Height;
        DocOptions().Param_MainDigit.WHRatio = c.WHRatio;
        const QPointF Got = c.Convert(c.In);
        EXPECT_FLOAT_EQ(float(Got.x()), float(c.Out.x())) << c.Name;
        EXPECT_FLOAT_EQ(float(Got.y()), float(c.Out.y())) << c.Name;
    }
    // The last row leaves a digit of no width in the global record, which later tests would
    // otherwise measure with.
    DocOptions().SetToDefault();
}
