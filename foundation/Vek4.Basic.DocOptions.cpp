/*
 * Keeps the options of the score document and answers the layout questions that follow from them.
 * The checked setters test a value before storing it, and the spacing records turn durations into
 * width coefficients, by formula or by table. Lengths are often given as coefficients of the main
 * digit's size, so changing that size moves whatever goes through the conversions here.
 * DocOptions() and References() hold the shared state. Text measuring relies on two more things
 * being in place: the music font, and the surface that the innermost TVek4DestGraphicsScope put on
 * a stack. Fonts are changed through FontInfo_Set, which also drops outlines that no longer fit.
 */
#include "Vek4.Basic.DocOptions.h"

#include "MyUtils.Format.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "MyUtils.GDIPlus.Transform.h"
#include "MyUtils.Range.h"
#include "Vek4.Basic.FileNames.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Basic.OptionHooks.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <utility>
#include <vector>

bool DocOption_IsFinite(float V) {
    return std::isfinite(V);
}

namespace {

// Stores V in AField when ACheck accepts it.
template <typename T, typename TCheck> bool SetChecked(T &AField, T V, TCheck ACheck) {
    // A refused value leaves the field as it was, so the caller can go on with the old setting and
    // use the result just to report the refusal.
    if (!ACheck(V)) return false;
    AField = V;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Paper

void TrecVek4DocOptionsParam_Paper::Initialize(float AWidth, float AHeight, float AMarginLeft,
                                               float AMarginRight, float AMarginTop, float AMarginBottom) {
    // Takes the values without testing them, unlike the setters; Check() tells afterwards whether
    // the page can be used.
    Width = AWidth;
    Height = AHeight;
    MarginLeft = AMarginLeft;
    MarginRight = AMarginRight;
    MarginTop = AMarginTop;
    MarginBottom = AMarginBottom;
}

bool TrecVek4DocOptionsParam_Paper::Check() const {
    // The setters judge one value at a time, so how the sizes and margins fit together is judged
    // here, through the layout size. A margin of exactly zero fails, and so does a NaN, because
    // comparing it with zero gives false.
    return Width > 0 && Height > 0 && MarginLeft > 0 && MarginRight > 0 && MarginTop > 0 &&
           MarginBottom > 0 && GetLayoutWidth() > 0 && GetLayoutHeight() > 0;
}

bool TrecVek4DocOptionsParam_Paper::Set_Width(float V) {
    return SetChecked(Width, V, Check_Width);
}
bool TrecVek4DocOptionsParam_Paper::Set_Height(float V) {
    return SetChecked(Height, V, Check_Height);
}
bool TrecVek4DocOptionsParam_Paper::Set_MarginLeft(float V) {
    return SetChecked(MarginLeft, V, Check_Margin);
}
bool TrecVek4DocOptionsParam_Paper::Set_MarginRight(float V) {
    return SetChecked(MarginRight, V, Check_Margin);
}
bool TrecVek4DocOptionsParam_Paper::Set_MarginTop(float V) {
    return SetChecked(MarginTop, V, Check_Margin);
}
bool TrecVek4DocOptionsParam_Paper::Set_MarginBottom(float V) {
    return SetChecked(MarginBottom, V, Check_Margin);
}

TGPPointF TrecVek4DocOptionsParam_Paper::GetLayoutCenter() const {
    const TGPRectF R = GetLayoutRect();
    return TGPPointF(R.x() + R.width() / 2, R.y() + R.height() / 2);
}

void TrecVek4DocOptionsParam_Paper::GetPaperSizeAndOrientation(TVek4PaperSize &PaperSize,
                                                               bool &bOrientationIsLandscape) const {
    // One row for each paper size and orientation, in millimetres. Both directions are listed so
    // that a match gives the orientation without comparing the sides.
    struct TRow {
        float W, H;
        TVek4PaperSize Size;
        bool bLandscape;
    };
    static constexpr TRow Rows[] = {
        {210, 297, psA4, false}, {297, 210, psA4, true},  {176, 250, psB5, false},
        {250, 176, psB5, true},  {297, 420, psA3, false}, {420, 297, psA3, true},
    };
    // A side may differ by the 0.01 tolerance, so sizes that went through a rounding conversion
    // are still recognised.
    for (const TRow &R : Rows)
        if (Math_IsEqual(Width, R.W, 0.01f) && Math_IsEqual(Height, R.H, 0.01f)) {
            PaperSize = R.Size;
            bOrientationIsLandscape = R.bLandscape;
            return;
        }
    // For a size outside the table the longer side decides: 300 x 200 is landscape. A square page
    // counts as portrait because the comparison is strict.
    PaperSize = psOther;
    bOrientationIsLandscape = Width > Height;
}

bool TrecVek4DocOptionsParam_Paper::IsDefault_Width() const {
    // The default is read from a freshly made record, so the field initialisers stay the one place
    // where it is written. The comparison is exact, here and for the other paper fields.
    return Width == TrecVek4DocOptionsParam_Paper().Width;
}
bool TrecVek4DocOptionsParam_Paper::IsDefault_Height() const {
    return Height == TrecVek4DocOptionsParam_Paper().Height;
}
bool TrecVek4DocOptionsParam_Paper::IsDefault_MarginLeft() const {
    return MarginLeft == TrecVek4DocOptionsParam_Paper().MarginLeft;
}
bool TrecVek4DocOptionsParam_Paper::IsDefault_MarginRight() const {
    return MarginRight == TrecVek4DocOptionsParam_Paper().MarginRight;
}
bool TrecVek4DocOptionsParam_Paper::IsDefault_MarginTop() const {
    return MarginTop == TrecVek4DocOptionsParam_Paper().MarginTop;
}
bool TrecVek4DocOptionsParam_Paper::IsDefault_MarginBottom() const {
    return MarginBottom == TrecVek4DocOptionsParam_Paper().MarginBottom;
}
bool TrecVek4DocOptionsParam_Paper::IsDefault_AfterHeight() const {
    // Stands for the margins as a group. A field added to the record has to join one of these
    // tests, or IsDefault_All will report a changed page as default.
    return IsDefault_MarginLeft() && IsDefault_MarginRight() && IsDefault_MarginTop() &&
           IsDefault_MarginBottom();
}
bool TrecVek4DocOptionsParam_Paper::IsDefault_All() const {
    return IsDefault_Width() && IsDefault_Height() && IsDefault_AfterHeight();
}

// ---------------------------------------------------------------------------------------------
// Digit

bool TrecVek4DocOptionsParam_Digit::Set_Face(int32_t V) {
    // The plain number is tested before the cast, so a refused one never becomes an enum value in
    // the field.
    if (!Check_Face(V)) return false;
    Face = TVek4DigitFace(V);
    return true;
}
bool TrecVek4DocOptionsParam_Digit::Set_Height(float V) {
    return SetChecked(Height, V, Check_Height);
}
bool TrecVek4DocOptionsParam_Digit::Set_WHRatio(float V) {
    return SetChecked(WHRatio, V, Check_WHRatio);
}

// ---------------------------------------------------------------------------------------------
// Horizontal spacing

namespace {

// Two curves that meet at the reference duration. From there up the coefficient grows as a power
// of the ratio R; below it a straight line runs from 1 at duration zero to RefAWCoef. With
// RefAWCoef 1.3 and PowerFactor 0.6, a duration four times the reference gives 1.3 * 4^0.6, about
// 2.99, and half the reference gives 1 + 0.3 * 0.5 = 1.15.
float AWCoefFromParamsUncached(TVek4Duration RefDuration, float RefAWCoef, float PowerFactor, float ADV) {
    const float RefDV = Duration_ToDV(RefDuration);
    const float R = ADV / RefDV;
    const float Coef = ADV >= RefDV ? RefAWCoef * std::pow(R, PowerFactor) : 1 + (RefAWCoef - 1) * R;
    // The coefficient is never less than the duration value itself. With a power below 1 the curve
    // flattens, and for long durations this floor takes over.
    return std::max(Coef, ADV);
}

// The spacing asks this for every symbol of every build, with a handful of different durations: the
// last answers are kept (by the exact bits of the arguments), so the power is worked out once for each.
float AWCoefFromParams(TVek4Duration RefDuration, float RefAWCoef, float PowerFactor, float ADV) {
    struct TEntry {
        bool bUsed = false;
        TVek4Duration RefDuration{};
        uint32_t RefAWCoef = 0, PowerFactor = 0, DV = 0;
        float Coef = 0;
    };
    // Each thread has its own table, so no lock is needed. A slot holds one answer, and a
    // colliding key simply replaces it; the cost is a new calculation, never a wrong result.
    static thread_local std::array<TEntry, 16> Cache;
    // Comparing bits instead of floats lets a NaN argument match its own entry; as a float it
    // would never equal itself and would be worked out on each call.
    const uint32_t A = std::bit_cast<uint32_t>(RefAWCoef), P = std::bit_cast<uint32_t>(PowerFactor),
                   D = std::bit_cast<uint32_t>(ADV);
    // Common durations such as 0.25, 0.5 and 1 have only zeros in their low bits, so the high bits
    // are folded down; those three land in slots 13, 14 and 15 instead of all in slot 0. Only the
    // duration picks the slot, so the same duration under other parameters replaces the entry.
    TEntry &E = Cache[(D ^ (D >> 7) ^ (D >> 15) ^ (D >> 23)) % Cache.size()];
    // bUsed is tested first because an untouched entry is all zeros and would otherwise match a
    // call whose arguments are all zero, handing back 0 without any calculation.
    if (!E.bUsed || E.RefDuration != RefDuration || E.RefAWCoef != A || E.PowerFactor != P || E.DV != D)
        E = {true, RefDuration, A, P, D, AWCoefFromParamsUncached(RefDuration, RefAWCoef, PowerFactor, ADV)};
    return E.Coef;
}

} // namespace

std::array<float, 8> TrecVek4DocOptionsParam_HorzSpacing_AWCoef::DefaultAWCoefTable() {
    // The parameters' defaults, spelled here because the record's own initialiser calls this.
    std::array<float, 8> Table{};
    // These numbers must follow the defaults of RefDuration, RefAWCoef and PowerFactor. If only
    // one side is changed, a new record's table and its formula give different spacing.
    for (size_t i = 0; i < Table.size(); ++i)
        Table[i] = AWCoefFromParams(sd16th, 1.3f, 0.6f, Duration_ToDV(AWDurationTable[i]));
    return Table;
}

void TrecVek4DocOptionsParam_HorzSpacing_AWCoef::AutoUpdateAWCoefTable() {
    // Refills the table from the current parameters, which overwrites entries that were set by
    // hand.
    for (size_t i = 0; i < AWCoefTable.size(); ++i)
        AWCoefTable[i] = GetAWCoef_FromParams(Duration_ToDV(AWDurationTable[i]));
}

float TrecVek4DocOptionsParam_HorzSpacing_AWCoef::GetAWCoef(float ADV) const {
    return bUseAWCoefTable ? GetAWCoef_FromTable(ADV) : GetAWCoef_FromParams(ADV);
}

float TrecVek4DocOptionsParam_HorzSpacing_AWCoef::GetAWCoef_FromParams(float ADV) const {
    return AWCoefFromParams(RefDuration, RefAWCoef, PowerFactor, ADV);
}

// Reads the table as a chain of straight lines through the eight durations of AWDurationTable.
// Those durations have to be ascending and different from each other, since neighbours are
// subtracted and divided by.
float TrecVek4DocOptionsParam_HorzSpacing_AWCoef::GetAWCoef_FromTable(float ADV) const {
    std::array<float, 8> D{};
    for (size_t i = 0; i < D.size(); ++i)
        D[i] = Duration_ToDV(AWDurationTable[i]);
    const std::array<float, 8> &T = AWCoefTable;
    // Below the first duration the line starts at 1 for duration zero, as in the formula, and
    // reaches T[0] at D[0].
    if (ADV < D[0]) return 1 + (T[0] - 1) / D[0] * ADV;
    // Past the last duration the final table step is added once for each unit of duration value.
    // With T[6] = 4.5 and T[7] = 6, a duration 2 beyond D[7] gives 6 + 1.5 * 2 = 9.
    if (ADV > D[7]) return T[7] + (T[7] - T[6]) * (ADV - D[7]);
    // The first duration not below ADV closes the segment. A duration that is itself in the table
    // gets its own entry, because the fraction is then 0 or 1.
    for (size_t i = 1; i < D.size(); ++i)
        if (D[i] >= ADV) return T[i - 1] + (T[i] - T[i - 1]) * (ADV - D[i - 1]) / (D[i] - D[i - 1]);
    // Only a NaN comes this far: it fails the two range tests above and each comparison in the
    // loop.
    return T[7];
}

// A table is valid when no entry is below 1 and none is smaller than the one before it. Equal
// neighbours are allowed, and the hsfSameGap preset relies on that with its four entries of 1.5.
bool TrecVek4DocOptionsParam_HorzSpacing_AWCoef::CheckAWCoefTable() const {
    for (size_t i = 0; i < AWCoefTable.size(); ++i) {
        // Written as a negated comparison so that a NaN entry fails too.
        if (!(AWCoefTable[i] >= 1.0f)) return false;
        if (i > 0 && AWCoefTable[i] < AWCoefTable[i - 1]) return false;
    }
    return true;
}

bool TrecVek4DocOptionsParam_HorzSpacing_AWCoef::IsFullLinear() const {
    // Looks at the power alone, with a tolerance of 0.01. It does not consider whether the table
    // is in use instead of the formula.
    return Math_IsEqual(PowerFactor, 1.0f, 0.01f);
}

void TrecVek4DocOptionsParam_HorzSpacing_AWCoef::AdjustForParam(float ZoomFactor) {
    // Only the part above 1 is stretched, because 1 is the value at duration zero: 1.3 widened by
    // 1.5 becomes 1.45.
    RefAWCoef = 1 + (RefAWCoef - 1) * ZoomFactor;
    // Widening pulls a power between 0 and 1 towards 1, so long notes gain more than short ones:
    // with a zoom of 4 the exponent is 0.5 and 0.64 becomes 0.8. Powers of 0 and 1 stay as they
    // are. The zoom factor has to be positive.
    PowerFactor = std::pow(PowerFactor, std::pow(ZoomFactor, -0.5f));
}

void TrecVek4DocOptionsParam_HorzSpacing_AWCoef::AdjustForTable(float ZoomFactor) {
    // Scaling the part above 1 by a positive factor keeps entries at or above 1 and in ascending
    // order, so a table that passed CheckAWCoefTable still passes.
    for (float &E : AWCoefTable)
        E = 1 + (E - 1) * ZoomFactor;
}

void TrecVek4DocOptionsParam_HorzSpacing_AWCoef::AdjustScale(bool bNarrow, float ZoomFactor) {
    // Narrowing uses the inverse factor, so a narrowing and a widening by the same amount cancel
    // out, apart from rounding. A zoom factor of zero is not allowed.
    const float Z = bNarrow ? 1 / ZoomFactor : ZoomFactor;
    // Only the representation in use is scaled. The other one keeps its old values, so switching
    // bUseAWCoefTable afterwards brings back the spacing from before the zoom.
    if (bUseAWCoefTable)
        AdjustForTable(Z);
    else
        AdjustForParam(Z);
}

bool TrecVek4DocOptionsParam_HorzSpacing_AWCoef::Set_RefDuration(TVek4Duration V) {
    return SetChecked(RefDuration, V, Check_RefDuration);
}
bool TrecVek4DocOptionsParam_HorzSpacing_AWCoef::Set_RefAWCoef(float V) {
    return SetChecked(RefAWCoef, V, Check_RefAWCoef);
}
bool TrecVek4DocOptionsParam_HorzSpacing_AWCoef::Set_PowerFactor(float V) {
    return SetChecked(PowerFactor, V, Check_PowerFactor);
}
bool TrecVek4DocOptionsParam_HorzSpacing_AWCoef::Set_AWCoefTableEntry(int32_t AIndex, float V) {
    // The index is tested before it is used to reach the entry. The entry's value is then checked
    // by itself; its order against the neighbours is left to CheckAWCoefTable.
    if (AIndex < 0 || AIndex >= int32_t(AWCoefTable.size())) return false;
    return SetChecked(AWCoefTable[size_t(AIndex)], V, Check_AWCoefTableEntry);
}

void TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef::Scale(float AFactor) {
    // The gaps are scaled in proportion, so a gap of 0, as some presets set here, remains 0 at any
    // zoom. bNoteBarlineGapIsFixed is not changed.
    Note_Note *= AFactor;
    Note_Note_FullBeat *= AFactor;
    Note_Note_NonFullBeat_To4th *= AFactor;
    Note_Barline *= AFactor;
    Note_Other *= AFactor;
}

void TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef::AdjustScale(bool bNarrow, float ZoomFactor) {
    Scale(bNarrow ? 1 / ZoomFactor : ZoomFactor);
}

bool TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef::Set_Note_Note(float V) {
    return SetChecked(Note_Note, V, Check_Gap);
}
bool TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef::Set_Note_Note_FullBeat(float V) {
    return SetChecked(Note_Note_FullBeat, V, Check_Gap);
}
bool TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef::Set_Note_Note_NonFullBeat_To4th(float V) {
    return SetChecked(Note_Note_NonFullBeat_To4th, V, Check_Gap);
}
bool TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef::Set_Note_Barline(float V) {
    return SetChecked(Note_Barline, V, Check_Gap);
}
bool TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef::Set_Note_Other(float V) {
    return SetChecked(Note_Other, V, Check_Gap);
}

void TrecVek4DocOptionsParam_VertSpacing::SetToCompactStyle() {
    GapCoef_TitleBlock_Score = 0.2f;
    GapCoef_Score_Lyric = 0.1f;
    // Counted in digit heights, as GetLyricTextLineExtraSpacing converts it: 0.1 adds a tenth of a
    // digit between two lyric lines.
    GapCoef_Lyric_Lyric = 0.1f;
    GapCoef_Lyric_Score = 0.2f;
}

// ---------------------------------------------------------------------------------------------
// Arcs

TVek4SymbolArcShape TrecVek4DocOptionsParam_Arc::GetArcShape(bool bWrap, bool bOverMeasure,
                                                             float AArcLength_Full) const {
    // A default that is already flat needs no decision; the rest of the method only turns curved
    // shapes into flat ones.
    if (DefaultShape == assFlatFill || DefaultShape == assFlatStroke) return DefaultShape;
    // An arc of exactly the maximum length is not yet too long.
    const bool bOverLength = AArcLength_Full > MaxLengthForConvertToFlat;
    const TVek4CaseForArcConvertToFlat C = CaseForConvertToFlat;
    // An arc that wraps is flattened under every setting but cfactfNever. Otherwise the setting
    // decides what counts: an arc over a measure that is not too long goes flat under
    // cfactfWrapOrOverMeasure, but stays curved under cfactfWrapOrOverMeasureAndOverLength, which
    // wants both.
    const bool bFlat = (bWrap && C != cfactfNever) ||
                       (bOverLength && bOverMeasure && C == cfactfWrapOrOverMeasureAndOverLength) ||
                       (bOverMeasure && C == cfactfWrapOrOverMeasure) ||
                       (bOverLength && C == cfactfWrapOrOverLength);
    if (!bFlat) return DefaultShape;
    // The flat shape keeps the manner of drawing: a stroked ellipse becomes a flat stroke, other
    // curved shapes a flat fill.
    return DefaultShape == assEllipseStroke ? assFlatStroke : assFlatFill;
}

bool TrecVek4DocOptionsParam_Arc::IsDefault_DefaultShape() const {
    return DefaultShape == TrecVek4DocOptionsParam_Arc().DefaultShape;
}
bool TrecVek4DocOptionsParam_Arc::IsDefault_CaseForConvertToFlat() const {
    return CaseForConvertToFlat == TrecVek4DocOptionsParam_Arc().CaseForConvertToFlat;
}
bool TrecVek4DocOptionsParam_Arc::IsDefault_MaxLengthForConvertToFlat() const {
    // The floats of this record are compared with a tolerance of 0.01 and the enums exactly, so a
    // length that differs only by rounding still counts as default.
    return Math_IsEqual(MaxLengthForConvertToFlat, TrecVek4DocOptionsParam_Arc().MaxLengthForConvertToFlat,
                        0.01f);
}
bool TrecVek4DocOptionsParam_Arc::IsDefault_GapCoefY_Arc_Underlay() const {
    return Math_IsEqual(GapCoefY_Arc_Underlay, TrecVek4DocOptionsParam_Arc().GapCoefY_Arc_Underlay, 0.01f);
}
bool TrecVek4DocOptionsParam_Arc::IsDefault_GapCoefY_Arcs() const {
    return Math_IsEqual(GapCoefY_Arcs, TrecVek4DocOptionsParam_Arc().GapCoefY_Arcs, 0.01f);
}
bool TrecVek4DocOptionsParam_Arc::IsDefault_After_MaxLengthForConvertToFlat() const {
    // The tests are nested: this one covers the two gaps, IsDefault_After_DefaultShape adds the
    // length and the case, and IsDefault_All adds the shape. A new field has to enter the chain at
    // one of these steps to be noticed.
    return IsDefault_GapCoefY_Arc_Underlay() && IsDefault_GapCoefY_Arcs();
}
bool TrecVek4DocOptionsParam_Arc::IsDefault_After_DefaultShape() const {
    return IsDefault_After_MaxLengthForConvertToFlat() && IsDefault_MaxLengthForConvertToFlat() &&
           IsDefault_CaseForConvertToFlat();
}
bool TrecVek4DocOptionsParam_Arc::IsDefault_All() const {
    return IsDefault_After_DefaultShape() && IsDefault_DefaultShape();
}

bool TrecVek4DocOptionsParam_Arc::Set_DefaultShape(int32_t V) {
    if (!Check_DefaultShape(V)) return false;
    DefaultShape = TVek4SymbolArcShape(V);
    return true;
}
bool TrecVek4DocOptionsParam_Arc::Set_CaseForConvertToFlat(int32_t V) {
    if (!Check_CaseForConvertToFlat(V)) return false;
    CaseForConvertToFlat = TVek4CaseForArcConvertToFlat(V);
    return true;
}
bool TrecVek4DocOptionsParam_Arc::Set_MaxLengthForConvertToFlat(float V) {
    return SetChecked(MaxLengthForConvertToFlat, V, Check_MaxLengthForConvertToFlat);
}
bool TrecVek4DocOptionsParam_Arc::Set_GapCoefY_Arc_Underlay(float V) {
    return SetChecked(GapCoefY_Arc_Underlay, V, Check_Gap);
}
bool TrecVek4DocOptionsParam_Arc::Set_GapCoefY_Arcs(float V) {
    return SetChecked(GapCoefY_Arcs, V, Check_Gap);
}

// ---------------------------------------------------------------------------------------------
// Accompaniment, chords, lyrics

bool TrecVek4DocOptionsParam_Accomp::Set_NoteSubStyle(int32_t V) {
    if (!Check_NoteSubStyle(V)) return false;
    NoteSubStyle = TVek4NoteSubStyle(V);
    return true;
}

QString TrecVek4DocOptionsParam_Chord_NoteSpacing::ToABCText() const {
    // Both coefficients are written whichever mode is active, so the one not in use is kept in the
    // text as well.
    return QStringLiteral("%1, %2, %3")
        .arg(bGapMode ? QStringLiteral("True") : QStringLiteral("False"),
             FloatToFixedText(SpacingCoef_GapMode, 2), FloatToFixedText(SpacingCoef_NonGapMode, 2));
}

namespace {

// How each chord right-duration style is kept: (common flag, coefficient).
constexpr std::pair<bool, float> ChordStyleRows[] = {
    {false, 0.5f}, {false, 2.0f}, {false, 3.0f}, {false, 4.0f}, {true, 0.5f},
    {false, 5.0f}, {false, 6.0f}, {false, 7.0f}, {false, 1.0f},
};

} // namespace

// Reads back the style that SetChordRightDurationStyle packed into a flag and a number. The flag
// wins; without it, the unit interval the coefficient falls in names the style. A stored 3.0 fails
// C < 3 and passes C < 4, which gives crdsLineCommonBottom_DotNoCommon.
TVek4ChordRightDurationStyle TrecVek4DocOptionsParam_Chord::GetChordRightDurationStyle() const {
    if (bUseCommonRightDuration) return crdsLineCommonMiddle_DotCommonMiddle;
    const float C = CommonRightDurationPosYCoef;
    if (C < 1) return crdsLineNoCommon_DotNoCommon;
    if (C < 2) return crdsLineCommonBottom_DotCommonBottom;
    if (C < 3) return crdsLineCommonMiddle_DotNoCommon;
    if (C < 4) return crdsLineCommonBottom_DotNoCommon;
    if (C < 5) return crdsLineNoCommon_DotCommonMiddle;
    if (C < 6) return crdsLineCommonBottom_DotCommonMiddle;
    if (C < 7) return crdsLineNoCommon_DotCommonBottom;
    if (C < 8) return crdsLineCommonMiddle_DotCommonBottom;
    return crdsLineCommonMiddle_DotCommonMiddle;
}

void TrecVek4DocOptionsParam_Chord::SetChordRightDurationStyle(TVek4ChordRightDurationStyle AStyle) {
    // The style is the row index, so ChordStyleRows has to keep the order of the enum. A style
    // past the last row is stored as the common form, which reads back as
    // crdsLineCommonMiddle_DotCommonMiddle.
    const auto Row = AStyle <= crdsLineCommonBottom_DotCommonBottom ? ChordStyleRows[AStyle]
                                                                    : std::pair<bool, float>(true, 0.5f);
    bUseCommonRightDuration = Row.first;
    CommonRightDurationPosYCoef = Row.second;
}

bool TrecVek4DocOptionsParam_Chord::Set_NoteSubStyle(int32_t V) {
    if (!Check_NoteSubStyle(V)) return false;
    NoteSubStyle = TVek4NoteSubStyle(V);
    return true;
}

bool TrecVek4DocOptionsParam_Lyric::Set_CompressType(int32_t V) {
    // Unlike the other setters, this one accepts any number: a value out of range becomes
    // lctNormal and the result is still true.
    CompressType = V >= lctNormal && V <= lctCompressY ? TVek4LyricCompressType(V) : lctNormal;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Document options

TGPSizeF TrecVek4DocOptions::GetNormalStyleDigitSize() const {
    return TGPSizeF(Param_MainDigit.Height * Param_MainDigit.WHRatio, Param_MainDigit.Height);
}

TGPPointF TrecVek4DocOptions::GetAccidentalPosCoef() const {
    // The compact flag moves x by 0.1, here from -0.6 to -0.5 and in GetGracePosCoef from 0.1 to
    // 0. The y coefficient does not depend on it.
    return TGPPointF(Param_HorzSpacing_Gap.bCompactGraceAndAccidentalGapX ? -0.5 : -0.6, -0.8);
}

TGPPointF TrecVek4DocOptions::GetGracePosCoef() const {
    return TGPPointF(Param_HorzSpacing_Gap.bCompactGraceAndAccidentalGapX ? 0.0 : 0.1, 0);
}

float TrecVek4DocOptions::GetArticulationScale(TVek4Articulation AArticulation) const {
    // An articulation beyond the end of the table is drawn at its natural scale of 1 instead of
    // reading past the array.
    return AArticulation < ArticulationScales.size() ? ArticulationScales[AArticulation] : 1.0f;
}

TGPRectF TrecVek4DocOptions::GetLayoutRectForTitleBlock() const {
    TGPRectF R = GetLayoutRect();
    // This gap belongs to the application's options, not to the document, so the same document can
    // get another title width under other settings. Only the left and right edges move in.
    const float Gap = ApplicationOptions().General.GapForTitleBlock;
    R.setLeft(R.left() + Gap);
    R.setRight(R.right() - Gap);
    return R;
}

float TrecVek4DocOptions::GetLyricTextLineSpacing() const {
    // No null test is needed, since FontInfo_GetPtr falls back to the default role and finally to
    // an empty record.
    return FontInfo_GetPtr(fuLyric)->LineSpacing;
}

float TrecVek4DocOptions::GetLyricTextLineExtraSpacing() const {
    return DigitCoefToHeight(Param_VertSpacing.GapCoef_Lyric_Lyric);
}

float TrecVek4DocOptions::GetLyricTextLineTotalSpacing() const {
    return GetLyricTextLineSpacing() + GetLyricTextLineExtraSpacing();
}

float TrecVek4DocOptions::GetLyricTextLineSpacingCoef() const {
    // The font's own line spacing is a length and the extra gap a coefficient of the digit height,
    // so they are added as lengths first and the sum is converted back.
    return HeightToDigitCoef(GetLyricTextLineTotalSpacing());
}

// ---------------------------------------------------------------------------------------------
// Display references

void TrecVek4References_AuxInfo::SetToDefault() {
    *this = TrecVek4References_AuxInfo();
    // Runs after the plain reset so that the visibility flags end up as SetVisibleToDefault says,
    // whatever their initialisers are.
    SetVisibleToDefault();
}

namespace {

template <typename F> void ForEachVisibilityFlag(TrecVek4References_AuxInfo &A, F AFunc) {
    // The one list of visibility flags. A flag missing here is not touched by SetVisibleToAll,
    // SetVisibleToNone or SetVisibleToDefault.
    for (bool *Flag : {&A.BarNumber_bDraw, &A.LineNumber_bDraw, &A.PageNumber_bDraw, &A.bShowRulesCheckMarker,
                       &A.bShowGrid, &A.PageMarginMarker_bDraw, &A.bShowHidedSymbol,
                       &A.SymbolAttachIndicator_bDraw, &A.AWCeofLockedMarker_bDraw, &A.bShowReturn,
                       &A.LyricVerseStart_bShow, &A.AttachmentsSymbol_bShow, &A.PageSymbol_bShow})
        AFunc(*Flag);
}

} // namespace

void TrecVek4References_AuxInfo::SetVisibleToAll() {
    ForEachVisibilityFlag(*this, [](bool &B) { B = true; });
}

void TrecVek4References_AuxInfo::SetVisibleToDefault() {
    SetVisibleToAll();
    bShowGrid = false;
}

void TrecVek4References_AuxInfo::SetVisibleToNone() {
    ForEachVisibilityFlag(*this, [](bool &B) { B = false; });
}

void ReferencesAuxInfo_SetToDefault_Colors(TrecVek4References &AReferences) {
    // Replaces the whole record, not only its colours, so other display settings in it go back to
    // their initial values too.
    AReferences = TrecVek4References();
    AReferences.AuxInfo.SetToDefault();
    AReferences.FileLocationInfo.SetToDefault();
}

// ---------------------------------------------------------------------------------------------
// Globals

TrecVek4DocOptions &DocOptions() {
    // Made on the first call and never deleted. The hook keeps a pointer to a field inside this
    // object, so the object has to stay at its address for as long as anything may read the hook,
    // program exit included.
    static TrecVek4DocOptions *Value = [] {
        auto *R = new TrecVek4DocOptions();
        // Units below this one read the 3/8 beat rule through their hook; from now on it is this field.
        OptionHook_UCDVIs4thDotForMeter38().PointAt(&R->Param_SpecialMeter.bUCDVIs4thDotForMeter38);
        return R;
    }();
    return *Value;
}

TrecVek4References &References() {
    static TrecVek4References Value;
    return Value;
}

// ---------------------------------------------------------------------------------------------
// Digit coefficients

TGPSizeF DocOptions_GetDigitSize() {
    return DocOptions().GetNormalStyleDigitSize();
}
TGPSizeF DocOptions_GetDigitSize_2() {
    return DocOptions().GetNormalStyleDigitSize();
}
float DocOptions_GetScaledDigitWidth() {
    return float(DocOptions_GetDigitSize().width()) * References().AdjustGridCoef;
}
float DigitCoefToWidth(float X) {
    return X * float(DocOptions_GetDigitSize().width());
}
float DigitCoefToHeight(float Y) {
    return Y * float(DocOptions_GetDigitSize().height());
}
TGPPointF DigitCoefToPoint(const TGPPointF &P) {
    // Each axis has its own unit: x counts digit widths and y digit heights.
    return TGPPointF(DigitCoefToWidth(float(P.x())), DigitCoefToHeight(float(P.y())));
}
float WidthToDigitCoef(float X) {
    const float W = float(DocOptions_GetDigitSize().width());
    // With a digit of zero width the value comes back unchanged instead of being divided by zero;
    // HeightToDigitCoef does the same. In that case the conversion does not undo DigitCoefToWidth,
    // which gives 0.
    return W != 0 ? X / W : X;
}
float HeightToDigitCoef(float Y) {
    const float H = float(DocOptions_GetDigitSize().height());
    return H != 0 ? Y / H : Y;
}
TGPPointF PointToDigitCoef(const TGPPointF &P) {
    return TGPPointF(WidthToDigitCoef(float(P.x())), HeightToDigitCoef(float(P.y())));
}
float DigitCoefToWidth_Tenth() {
    return DigitCoefToWidth(0.1f);
}

void HeightToDigitCoef_InPlace(float &V) {
    V = HeightToDigitCoef(V);
}
float DigitCoefToWidthOf(float Coef) {
    return DigitCoefToWidth(Coef);
}
float DigitCoefToHeightOf(float Coef) {
    return DigitCoefToHeight(Coef);
}
TGPPointF PointF_ToDigitCoef(const TGPPointF &P) {
    return PointToDigitCoef(P);
}

// ---------------------------------------------------------------------------------------------
// Measuring surface

namespace {

struct TDestGraphicsStack {
    // The surfaces are only borrowed: whoever opens a scope has to keep the surface alive until
    // the scope is restored.
    std::vector<std::pair<uint64_t, TKtGraphics *>> Items;
    // Starts at 1 because an id of 0 marks a scope that has already been restored.
    uint64_t NextId = 1;
};

TDestGraphicsStack &DestGraphicsStack() {
    static TDestGraphicsStack Stack;
    return Stack;
}

} // namespace

TVek4DestGraphicsScope::TVek4DestGraphicsScope(TKtGraphics *G, bool bSetupForScore) {
    // A null surface skips the setup but is still pushed below. It then hides the surfaces of
    // outer scopes, and DestGraphics_Get returns null until the scope ends.
    if (bSetupForScore && G) Graphics_SetupForScore(G, 1.0f);
    TDestGraphicsStack &S = DestGraphicsStack();
    FId = S.NextId++;
    S.Items.emplace_back(FId, G);
}

void TVek4DestGraphicsScope::Restore() {
    // Makes a second call harmless: the first one sets the id to 0.
    if (FId == 0) return;
    auto &Items = DestGraphicsStack().Items;
    // The entry is found by its id instead of being taken from the top, so scopes may end in any
    // order. With ids 1, 2 and 3 open, restoring 2 leaves 3 as the current surface and 1 below it.
    const auto It =
        std::find_if(Items.begin(), Items.end(), [this](const auto &E) { return E.first == FId; });
    if (It != Items.end()) Items.erase(It);
    FId = 0;
}

TKtGraphics *DestGraphics_Get() {
    const auto &Items = DestGraphicsStack().Items;
    return Items.empty() ? nullptr : Items.back().second;
}

bool DestGraphics_RectContainsPoint(const TGPRectF &ARect, const TGPPointF &APoint) {
    const TKtGraphics *G = DestGraphics_Get();
    // The tolerance is 2 device units turned into world units, so it covers the same distance on
    // the device at any zoom. Without a surface there is no scale to convert by, and the test is
    // exact.
    const float Tolerance = G ? TKtGDIPlusTransform::DeviceToWorld_Width(G, 2) : 0.0f;
    return RectF_ContainsPointEx(ARect, APoint, Tolerance);
}

// ---------------------------------------------------------------------------------------------
// Fonts of the roles

namespace {

// What decides whether a role's outlines still hold: the font the role has of its own, with the family
// it was asked for.
struct TRoleFontState {
    bool bAssigned = false;
    QString FamilyName_Init;
    TKtFontFamily Family;
    float Size = 0;
    int32_t Style = 0;

    friend bool operator==(const TRoleFontState &, const TRoleFontState &) = default;
};

TRoleFontState RoleFontState(const TVek4MusicFont &AMusicFont, TVek4FontUsage AUsage) {
    TRoleFontState r;
    const TrecVek4CachedFontInfoItem *info = AMusicFont.GetFontInfoPtr(AUsage);
    // A role without a font of its own gives the default state, so two such states compare equal
    // and no outlines are dropped.
    if (!info || !info->IsAssigned()) return r;
    const TKtFont font = AMusicFont.GetFont(AUsage);
    r.bAssigned = true;
    r.FamilyName_Init = info->FamilyName_Init;
    r.Family = font.Family;
    r.Size = font.Size;
    r.Style = font.Style;
    return r;
}

} // namespace

TKtFont Font_GetByUsage(TVek4FontUsage AUsage) {
    const TVek4MusicFont *mf = MusicFont();
    return mf ? mf->GetFont(AUsage) : TKtFont();
}

QFont Font_GetVCLFont(TVek4FontUsage AUsage) {
    return TKtGDIPlusFont::CreateGDIFontFromGDIPlusFont(Font_GetByUsage(AUsage));
}

const TrecVek4CachedFontInfoItem *FontInfo_GetPtr(TVek4FontUsage AUsage) {
    // Returned when there is no music font or no usable entry, so the result is never null. It may
    // still be unassigned, which callers test with IsAssigned().
    static const TrecVek4CachedFontInfoItem None;
    const TVek4MusicFont *mf = MusicFont();
    if (!mf) return &None;
    const TrecVek4CachedFontInfoItem *info = mf->GetFontInfoPtr(AUsage);
    if (info && info->IsAssigned()) return info;
    // A role with no font of its own reports the default role's record.
    info = mf->GetFontInfoPtr(fuDefault);
    return info ? info : &None;
}

TKtFontFamily Font_GetFamily(TVek4FontUsage AUsage) {
    return Font_GetByUsage(AUsage).Family;
}

float Font_GetSize(TVek4FontUsage AUsage) {
    return Font_GetByUsage(AUsage).GetSize();
}

void Font_GetFontAndFamily(TVek4FontUsage AUsage, TKtFont &AFont, TKtFontFamily &AFamily) {
    AFont = Font_GetByUsage(AUsage);
    AFamily = AFont.Family;
}

void FontInfo_Set(TVek4FontUsage AFontUsage, const QString &AFamilyName, int32_t AFontStyle,
                  float AFontSize) {
    TVek4MusicFont *mf = MusicFont();
    // Every glyph of the score is drawn from the core role: no document may replace its font.
    if (!mf || AFontUsage == fuCore || AFontUsage >= FontUsage_Count) return;
    // A size of zero, a negative one or one that is not finite leaves the role's font as it was,
    // without telling the caller.
    if (!std::isfinite(AFontSize) || AFontSize <= 0) return;
    // Has to be taken before the font is set, as there is nothing to compare with afterwards.
    const TRoleFontState before = RoleFontState(*mf, AFontUsage);
    // Size comes before style here, the reverse of this function's own parameters. Both are
    // numbers, so a mix-up would compile.
    mf->FontInfoArray_Set(AFontUsage, AFamilyName, AFontSize, AFontStyle);
    // The cached outlines were built with the old font and go only when the state differs. Setting
    // the same font again, as a reset to defaults often does, keeps them.
    if (!(RoleFontState(*mf, AFontUsage) == before)) mf->CachedTextPathArray_Clear(AFontUsage);
}

void FontInfo_SetFromRec(TVek4FontUsage AFontUsage, const TrecVek4FontInfo &APFontInfo) {
    FontInfo_Set(AFontUsage, APFontInfo.FamilyName, APFontInfo.Style, APFontInfo.Size);
}

void FontInfo_SetSize(TVek4FontUsage AUsage, float ASize) {
    // For a role without its own font this is the default role's record, so the call gives the
    // role a font of its own with the default's family and the new size.
    const TrecVek4CachedFontInfoItem *info = FontInfo_GetPtr(AUsage);
    if (!info->IsAssigned()) return;
    // The family the document asked for, not the one standing in for it here, so that the role keeps
    // reporting the document's family.
    FontInfo_Set(AUsage, info->FamilyName_Init, Font_GetByUsage(AUsage).GetStyle(), ASize);
}

TrecVek4FontInfos FontInfos_GetDefault() {
    TrecVek4FontInfos infos;
    // Without a program folder there is no file to read, and none is looked for elsewhere.
    if (BaseFolder().isEmpty())
        infos.SetToDefault_BuiltIn();
    else
        infos.SetToDefault_Init(BaseFolder());
    return infos;
}

void FontInfos_ResetToDefault() {
    const TrecVek4FontInfos infos = FontInfos_GetDefault();
    // The loop runs over the enum values, which also index infos.Value. If the core role lies in
    // this range, FontInfo_Set passes over it.
    for (int32_t k = fuDefault; k <= fuWaterMark; ++k)
        FontInfo_SetFromRec(TVek4FontUsage(k), infos.Value[size_t(k)]);
}

// ---------------------------------------------------------------------------------------------
// String outlines of the roles

TKtPathPtr TextPath_GetCachedAtPos(TVek4FontUsage FontUsage, const QString &Text, TGPPointF Pt,
                                   bool bOnlyCalc, TGPRectF &Bounds, TTextRectPos PtPos) {
    // Cleared first, so a caller without a music font gets an empty box along with the null path
    // instead of an old value.
    Bounds = TGPRectF();
    TVek4MusicFont *mf = MusicFont();
    if (!mf) return nullptr;
    return mf->GetCachedTextPath_AtPos(DestGraphics_Get(), FontUsage, Text, Pt, PtPos, Bounds, bOnlyCalc);
}

TKtPathPtr TextPath_GetAtPos_NoCache(TVek4FontUsage FontUsage, const QString &Text, TGPPointF Pt,
                                     bool bOnlyCalc, TGPRectF &Bounds, TTextRectPos PtPos) {
    Bounds = TGPRectF();
    TVek4MusicFont *mf = MusicFont();
    if (!mf) return nullptr;
    return mf->GetTextPath_AtPos_NoCached(DestGraphics_Get(), FontUsage, Text, Pt, PtPos, Bounds, bOnlyCalc);
}

TKtPathPtr TextPath_GetCachedAtLeftTop(TVek4FontUsage FontUsage, const QString &Text, TGPPointF Pt,
                                       bool bOnlyCalc, TGPRectF &Bounds) {
    return TextPath_GetCachedAtPos(FontUsage, Text, Pt, bOnlyCalc, Bounds, rpLeftTop);
}

TKtPathPtr TextPath_GetScaledAtPos(TVek4FontUsage FontUsage, const QString &Text, TGPPointF Pt,
                                   bool bOnlyCalc, TGPRectF &Bounds, float ScaleX, float ScaleY,
                                   TTextRectPos PtPos) {
    Bounds = TGPRectF();
    TVek4MusicFont *mf = MusicFont();
    if (!mf) return nullptr;
    return mf->GetTextPath_AtPos_Scale(DestGraphics_Get(), FontUsage, Text, Pt, PtPos, ScaleX, ScaleY, Bounds,
                                       bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------
// Templates

QString Template_GetFolder() {
    // The names are simply joined, so BaseFolder() has to end with a separator. If it is empty,
    // the result is a path relative to the current folder, which is why Template_GetNameList tests
    // for that case.
    return BaseFolder() + QStringLiteral("template/");
}

QString Template_GetFileName(const QString &AName) {
    // Without this test an empty name would give the path of a file that consists of the extension
    // alone.
    if (AName.isEmpty()) return QString();
    return Template_GetFolder() + AName + QStringLiteral(".@vekabc");
}

QStringList Template_GetNameList() {
    QStringList Names;
    const QString Folder = Template_GetFolder();
    if (BaseFolder().isEmpty() || !QFileInfo(Folder).isDir()) return Names;
    const QString Ext = QStringLiteral(".@vekabc");
    for (const QFileInfo &Info : QDir(Folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QString Name = Info.fileName();
        // The name has to be longer than the extension, so a file called just ".@vekabc" is not
        // listed. Case does not matter here: "Waltz.@VEKABC" is listed as "Waltz".
        if (Name.size() > Ext.size() && Name.endsWith(Ext, Qt::CaseInsensitive))
            Names.append(Name.left(Name.size() - Ext.size()));
    }
    return Names;
}

// ---------------------------------------------------------------------------------------------
// Spacing presets, colours

void HorzSpacingFavorite_Apply(TVek4HorzSpacingFavorites APreset,
                               TrecVek4DocOptionsParam_HorzSpacing_AWCoef &AW,
                               TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef &Gap) {
    // Both records start from their defaults, so each case below states only what differs.
    // hsfNormal, or a value with no case, is simply the defaults.
    AW.SetToDefault();
    Gap.SetToDefault();
    auto SetGaps = [&Gap](float A, float B, float C, float D, float E) {
        Gap.Note_Note = A;
        Gap.Note_Note_FullBeat = B;
        Gap.Note_Note_NonFullBeat_To4th = C;
        Gap.Note_Barline = D;
        Gap.Note_Other = E;
    };
    switch (APreset) {
    case hsfVeryNarrow:
        AW.bUseAWCoefTable = false;
        AW.RefDuration = sd4th;
        AW.RefAWCoef = 1.3f;
        AW.PowerFactor = 0.9f;
        SetGaps(0, 0.3f, 0.15f, 0.25f, 0.1f);
        break;
    case hsfNarrow:
        AW.bUseAWCoefTable = false;
        AW.RefDuration = sd8th;
        AW.RefAWCoef = 1.3f;
        AW.PowerFactor = 0.75f;
        SetGaps(0, 0.6f, 0.3f, 0.5f, 0.2f);
        Gap.bNoteBarlineGapIsFixed = true;
        break;
    case hsfNormal:
        break;
    case hsfWidely:
        HorzSpacing_AdjustScale(false, AW, Gap, 1.5f);
        break;
    case hsfVeryWidely:
        HorzSpacing_AdjustScale(false, AW, Gap, 2.0f);
        break;
    case hsfLinear:
        // At a power of 1 the formula gives a width in proportion to the duration from the
        // reference upwards: 1.1 at the reference, 2.2 at twice its length.
        AW.PowerFactor = 1.0f;
        AW.RefAWCoef = 1.1f;
        Gap.bNoteBarlineGapIsFixed = false;
        break;
    case hsfSameGap:
        // The table is what counts here. The parameters are set to match its flat start: a power
        // of 0 holds the formula at 1.5 from the reference up, until the duration value itself is
        // larger.
        AW.bUseAWCoefTable = true;
        AW.RefDuration = sd16th;
        AW.RefAWCoef = 1.5f;
        AW.PowerFactor = 0;
        AW.AWCoefTable = {1.5f, 1.5f, 1.5f, 1.5f, 2.25f, 3.0f, 4.5f, 6.0f};
        SetGaps(0, 0.75f, 0.75f, 0.75f, 0.75f);
        Gap.bNoteBarlineGapIsFixed = true;
        break;
    }
}

void HorzSpacing_AdjustScale(bool bNarrow, TrecVek4DocOptionsParam_HorzSpacing_AWCoef &AW,
                             TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef &Gap, float ZoomFactor) {
    AW.AdjustScale(bNarrow, ZoomFactor);
    Gap.AdjustScale(bNarrow, ZoomFactor);
}

TGPColor Color_SetAlpha(TGPColor AColor, uint8_t AAlpha) {
    // The old alpha is masked out and the new one put in the top byte: 0xFF102030 with alpha 0x80
    // becomes 0x80102030. The cast comes before the shift because a shifted uint8_t would be a
    // signed int.
    return (AColor & 0x00FFFFFFu) | (TGPColor(AAlpha) << 24);
}

TGPColor Color_Mix(TGPColor A, TGPColor B, uint8_t AWeight) {
    // A weight of 0 gives X and 255 gives Y; 100 and 200 at weight 51 give (100 * 204 + 200 * 51)
    // / 255 = 120. The products need more than a byte, hence the wider type, and the division
    // drops the fraction.
    auto Mix = [AWeight](uint8_t X, uint8_t Y) {
        return uint8_t(
            std::min<uint32_t>((uint32_t(X) * (255u - AWeight) + uint32_t(Y) * AWeight) / 255u, 255u));
    };
    // The result is opaque whatever the alpha of the two colours, so a caller who wants
    // transparency applies Color_SetAlpha afterwards.
    return GPColor_Make(255, Mix(GPColor_R(A), GPColor_R(B)), Mix(GPColor_G(A), GPColor_G(B)),
                        Mix(GPColor_B(A), GPColor_B(B)));
}
