/*
 * Holds one program-wide table of note measures, indexed by main style and sub style, and turns
 * the coefficients of a record into boxes for dots and underlines. The table is filled from the
 * document options on first access: a base record is made and the other sub styles are scaled from
 * it. Lookups return pointers into the table and the update functions overwrite its records in
 * place, so a pointer stays good and then shows the new measures. Boxes are measured from the
 * middle of the digit's lower edge, with y growing downward.
 */
#include "Vek4.Basic.PureNoteStyle.h"

#include <cmath>
#include <stdexcept>

namespace {

using TStyleTable = std::array<TVek4PureNoteMainStyleRecords, 8>;

TStyleTable &StyleTable();
void BuildFromDocOptions(TVek4PureNoteMainStyleRecords &ARecords);

// A scale factor that sizes can be divided by; anything else leaves the size as it is.
float UsableFactor(float F) {
    // Infinity passes F > 0, so the isfinite test is what keeps it out of the divisions in
    // PureNoteStyle_DeriveSubStyle.
    return std::isfinite(F) && F > 0 ? F : 1.0f;
}

TGPRectF CircleAt(qreal CX, qreal CY, qreal D) {
    return TGPRectF(CX - D / 2, CY - D / 2, D, D);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Index

const TrecVek4PureNoteStyle *TrecVek4NoteStyleIndex::GetStylePtr() const {
    // The lookup throws std::logic_error on a main or sub style above 7, so GetDigitSize can
    // dereference the result without a null test.
    return GetPureNoteStylePtr(*this);
}

TGPSizeF TrecVek4NoteStyleIndex::GetDigitSize() const {
    return GetStylePtr()->GetDigitSize();
}

// ---------------------------------------------------------------------------------------------
// Style measures

TGPPointF TrecVek4PureNoteStyle::GetAccidentalPos() const {
    return TGPPointF(float(AccidentalPosCoef.x()) * GetDigitWidth(),
                     float(AccidentalPosCoef.y()) * DigitHeight);
}

TGPPointF TrecVek4PureNoteStyle::GetRightDotPos() const {
    return TGPPointF(float(RightDotPosCoef.x()) * GetDigitWidth(), float(RightDotPosCoef.y()) * DigitHeight);
}

TGPRectF TrecVek4PureNoteStyle::GetBounds_OctaveDotHigh(int32_t AIndex) const {
    const float H = DigitHeight;
    // Index 0 is the dot nearest the digit; the 1 steps over the digit's own height, and each
    // further index moves the centre up by OctaveDotsGapCoef digit heights.
    return CircleAt(0, -H * (1 + OctaveDotHigh_Digit_GapCoef + float(AIndex) * OctaveDotsGapCoef),
                    GetOctaveDotSize());
}

TGPRectF TrecVek4PureNoteStyle::GetBounds_OctaveDotLow(int32_t AIndex, int32_t UnderlineCount) const {
    const float H = DigitHeight;
    const float i = float(AIndex);
    // With underlines the first dot hangs below the lowest of them, whose centre
    // GetBounds_Underline puts at index UnderlineCount - 1; the two formulas have to change
    // together.
    const float cy = UnderlineCount <= 0
                         ? H * (OctaveDotLow_Digit_GapCoef + i * OctaveDotsGapCoef)
                         : H * (float(UnderlineCount - 1) * UnderLinesGapCoef + UnderLine_Digit_GapCoef +
                                UnderLine_OctaveDotLow_GapCoef + i * OctaveDotsGapCoef);
    return CircleAt(0, cy, GetOctaveDotSize());
}

TGPRectF TrecVek4PureNoteStyle::GetBounds_Underline(int32_t AIndex, int32_t RightDotCount) const {
    const float H = DigitHeight;
    const float UW = GetUnderLineWidth();
    const float t = GetUnderLineHeight();
    const float cy = H * (UnderLine_Digit_GapCoef + float(AIndex) * UnderLinesGapCoef);
    float length = UW;
    // The line starts UW / 2 left of the middle, so adding that half ends it flush with the last
    // dot: with UW 2 and a dot ending at 3 it runs from -1 to 3, length 4.
    if (RightDotCount > 0) length = float(GetBounds_RightDot(RightDotCount - 1).right()) + UW / 2;
    return TGPRectF(-UW / 2, cy - t / 2, length, t);
}

TGPRectF TrecVek4PureNoteStyle::GetBounds_RightDot(int32_t AIndex) const {
    // Dots stand RightDotsGapCoef digit widths apart, as the note draws them.
    const float W = GetDigitWidth();
    return CircleAt(W * (float(RightDotPosCoef.x()) + float(AIndex) * RightDotsGapCoef),
                    float(RightDotPosCoef.y()) * DigitHeight, GetRightDotSize());
}

// ---------------------------------------------------------------------------------------------
// Building the table

TrecVek4PureNoteStyle PureNoteStyle_InitBase(TVek4DigitFace AFace, float AHeight, float AWHRatio) {
    const TrecVek4DocOptions &opt = DocOptions();
    TrecVek4PureNoteStyle s;
    s.DigitFace = AFace;
    s.DigitHeight = AHeight;
    s.DigitWHRatio = AWHRatio;
    s.bItalic = false;
    s.AccidentalHeightCoef = opt.Accidental_HeightCoef;
    s.AccidentalWHRatio = opt.Accidental_WHRatio;
    s.AccidentalPosCoef = opt.GetAccidentalPosCoef();
    s.RightDotPosCoef = opt.RightDot_DefaultPosCoef;
    return s;
}

TrecVek4PureNoteStyle PureNoteStyle_DeriveSubStyle(const TrecVek4PureNoteStyle &ABase, float SX, float SY,
                                                   bool AbItalic, bool bKeepUnderlineAbsolute) {
    SX = UsableFactor(SX);
    SY = UsableFactor(SY);
    TrecVek4PureNoteStyle s = ABase;
    s.DigitHeight = ABase.DigitHeight * SY;
    // Height times ratio then changes by SX alone: SX 0.5 and SY 0.8 multiply the ratio by 0.625,
    // and 0.8 × 0.625 = 0.5.
    s.DigitWHRatio = ABase.DigitWHRatio * SX / SY;
    s.bItalic = AbItalic;
    // Sizes given per digit height, rescaled so that in millimetres they follow the mean of both factors.
    const float d = std::sqrt(SX * SY) / SY;
    // Factors of 0.64 and 1 give 0.8; equal factors give 1, and the sizes then simply follow the
    // digit height.
    s.AccidentalHeightCoef *= d;
    s.OctaveDotSizeCoef *= d;
    s.RightDotSizeCoef *= d;
    if (bKeepUnderlineAbsolute) {
        // These coefficients are multiplied by the digit height later, so dividing by SY cancels
        // the scaling: a height of 10 cut to 5 and a coefficient raised from 0.1 to 0.2 both give
        // 1.
        s.UnderLineHeightCoef /= SY;
        s.UnderLinesGapCoef /= SY;
        s.UnderLine_Digit_GapCoef /= SY;
        s.UnderLine_OctaveDotLow_GapCoef /= SY;
    }
    return s;
}

void PureNoteStyles_BuildMainStyle(TVek4PureNoteMainStyleRecords &ARecords, TVek4DigitFace AFace,
                                   bool AbSmallSizeIsItalic, float AHeight, float AWHRatio,
                                   float AChordScaleX, float AChordScaleY, float ASmallSizeScaleXY,
                                   float AGraceScaleXY) {
    // The other sub styles are derived from this one record and not from one another, so scale
    // factors do not compound. The grace styles pass false last and let their underlines scale
    // with the digit.
    const TrecVek4PureNoteStyle base = PureNoteStyle_InitBase(AFace, AHeight, AWHRatio);
    ARecords[nssNormal] = base;
    ARecords[nssZip] = PureNoteStyle_DeriveSubStyle(base, AChordScaleX, AChordScaleY, false, true);
    ARecords[nssSmallSize] =
        PureNoteStyle_DeriveSubStyle(base, ASmallSizeScaleXY, ASmallSizeScaleXY, AbSmallSizeIsItalic, true);
    ARecords[nssGrace] = PureNoteStyle_DeriveSubStyle(base, AGraceScaleXY, AGraceScaleXY, false, false);
    ARecords[nssItalicNormal] = PureNoteStyle_DeriveSubStyle(base, 1, 1, true, true);
    ARecords[nssItalicZip] = PureNoteStyle_DeriveSubStyle(base, AChordScaleX, AChordScaleY, true, true);
    ARecords[nssItalicSmallSize] =
        PureNoteStyle_DeriveSubStyle(base, ASmallSizeScaleXY, ASmallSizeScaleXY, true, true);
    ARecords[nssItalicGrace] = PureNoteStyle_DeriveSubStyle(base, AGraceScaleXY, AGraceScaleXY, true, false);
}

void PureNoteStyles_UpdateMainStyle(TVek4NoteMainStyle AMainStyle) {
    // The rows are 0 to 7; a larger number would index past the table and is ignored.
    if (AMainStyle > 7) return;
    BuildFromDocOptions(StyleTable()[AMainStyle]);
}

void PureNoteStyles_Update() {
    for (TVek4NoteMainStyle m = 0; m < 8; ++m)
        PureNoteStyles_UpdateMainStyle(m);
}

// ---------------------------------------------------------------------------------------------
// Lookup

namespace {

// Built from the document options when first used, so that the table is never left half made.
void BuildFromDocOptions(TVek4PureNoteMainStyleRecords &ARecords) {
    const TrecVek4DocOptions &opt = DocOptions();
    PureNoteStyles_BuildMainStyle(ARecords, opt.Param_MainDigit.Face, opt.bSubStyleSmallSizeIsItalic,
                                  opt.Param_MainDigit.Height, opt.Param_MainDigit.WHRatio,
                                  opt.SubStyleChordScaleX, opt.SubStyleChordScaleY,
                                  opt.SubStyleSmallSizeScaleXY, opt.SubStyleGraceScaleXY);
}

TStyleTable &StyleTable() {
    // Runs once, at the first call; options changed later reach the table through
    // PureNoteStyles_Update or PureNoteStyles_UpdateMainStyle.
    static TStyleTable table = [] {
        TStyleTable t;
        for (TVek4PureNoteMainStyleRecords &r : t)
            BuildFromDocOptions(r);
        return t;
    }();
    return table;
}

} // namespace

const TrecVek4PureNoteStyle *GetPureNoteStylePtr(const TrecVek4NoteStyleIndex &AIndex) {
    if (!AIndex.IsValid()) throw std::logic_error("GetPureNoteStylePtr Assert Failure.");
    return &StyleTable()[AIndex.MainStyle][AIndex.SubStyle];
}

const TrecVek4PureNoteStyle *GetPureNoteStylePtr(TVek4NoteMainStyle AMainStyle, TVek4NoteSubStyle ASubStyle) {
    return GetPureNoteStylePtr(TrecVek4NoteStyleIndex::Create(AMainStyle, ASubStyle));
}

const TrecVek4PureNoteStyle *GetPureNoteStylePtr_ForChord(TVek4NoteMainStyle AMainStyle) {
    return GetPureNoteStylePtr(AMainStyle, DocOptions().Param_Chord.NoteSubStyle);
}
