#pragma once
// Note styles: the size of a note's digit and of every mark around it, as coefficients of the digit height H
// or width W, and the global table of 8 main styles x 8 sub styles built from the document options.
//
// Note coordinates: page millimetres, y down, x = 0 at the horizontal centre of the digit, y = 0 at the
// bottom of its ink box; the digit spans x from -W/2 to W/2 and y from -H to 0.

#include "MyUtils.GDIPlus.Types.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.FontInfo.h"
#include "Vek4.Basic.Position.h"

#include <array>
#include <cstdint>

struct TrecVek4PureNoteStyle;

struct TrecVek4NoteStyleIndex {
    TVek4NoteMainStyle MainStyle = 0;
    TVek4NoteSubStyle SubStyle = nssNormal;

    static TrecVek4NoteStyleIndex Create(TVek4NoteMainStyle AMainStyle, TVek4NoteSubStyle ASubStyle) {
        TrecVek4NoteStyleIndex r;
        r.Initialize(AMainStyle, ASubStyle);
        return r;
    }
    void Initialize(TVek4NoteMainStyle AMainStyle, TVek4NoteSubStyle ASubStyle) {
        MainStyle = AMainStyle;
        SubStyle = ASubStyle;
    }
    // (0, nssNormal).
    void SetToDefault() { *this = TrecVek4NoteStyleIndex(); }
    // Both parts 0..7.
    bool IsValid() const { return MainStyle <= 7 && SubStyle <= 7; }
    // The table record; throws as GetPureNoteStylePtr does for an invalid index.
    const TrecVek4PureNoteStyle *GetStylePtr() const;
    TGPSizeF GetDigitSize() const;

    friend bool operator==(const TrecVek4NoteStyleIndex &, const TrecVek4NoteStyleIndex &) = default;
};

// The digit tilt of italic styles, in degrees.
constexpr float PureNoteStyle_ItalicAngle = 11.3f;

struct TrecVek4PureNoteStyle {
    TVek4DigitFace DigitFace = dfFace0;
    // H, mm.
    float DigitHeight = 3.0f;
    // W / H.
    float DigitWHRatio = 0.8f;
    // Every mark sheared by PureNoteStyle_ItalicAngle.
    bool bItalic = false;
    float AccidentalHeightCoef = 1.2f;
    // Accidental width / accidental height.
    float AccidentalWHRatio = 0.35f;
    // Accidental reference point / (W, H).
    TGPPointF AccidentalPosCoef = TGPPointF(-0.6, -0.8);
    // Octave dot diameter / H.
    float OctaveDotSizeCoef = 0.25f;
    // Distance between octave dot centres / H.
    float OctaveDotsGapCoef = 0.33f;
    // Digit top to the first high dot's centre / H.
    float OctaveDotHigh_Digit_GapCoef = 0.3f;
    // Digit bottom to the first low dot's centre / H.
    float OctaveDotLow_Digit_GapCoef = 0.27f;
    // Underline thickness / H.
    float UnderLineHeightCoef = 0.07f;
    // Underline length / W.
    float UnderLineWidthCoef = 0.8f;
    // Distance between underline centres / H.
    float UnderLinesGapCoef = 0.2f;
    // Digit bottom to the first underline's centre / H.
    float UnderLine_Digit_GapCoef = 0.25f;
    // Last underline's centre to the first low dot's centre / H.
    float UnderLine_OctaveDotLow_GapCoef = 0.3f;
    // Right dot diameter / H.
    float RightDotSizeCoef = 0.25f;
    // First right dot's centre / (W, H).
    TGPPointF RightDotPosCoef = TGPPointF(0.9, -0.4);
    // Distance between right dot centres / W.
    float RightDotsGapCoef = 0.53f;
    // Dash thickness / H.
    float RightLineHeightCoef = 0.15f;
    // Dash length / W.
    float RightLineWidthCoef = 0.8f;
    // Kept for the record; the geometry does not read it.
    float RightLinesGapCoef = 2.0f;

    TVek4DigitFace GetDigitFace() const { return DigitFace; }
    float GetDigitHeight() const { return DigitHeight; }
    bool GetbItalic() const { return bItalic; }
    float GetDigitWidth() const { return DigitHeight * DigitWHRatio; }
    TGPSizeF GetDigitSize() const { return TGPSizeF(GetDigitWidth(), DigitHeight); }
    float GetAccidentalHeight() const { return DigitHeight * AccidentalHeightCoef; }
    float GetAccidentalWidth() const { return GetAccidentalHeight() * AccidentalWHRatio; }
    TGPPointF GetAccidentalPos() const;
    float GetOctaveDotSize() const { return DigitHeight * OctaveDotSizeCoef; }
    float GetOctaveDotsGap() const { return DigitHeight * OctaveDotsGapCoef; }
    float GetOctaveDotHigh_Digit_Gap() const { return DigitHeight * OctaveDotHigh_Digit_GapCoef; }
    float GetOctaveDotLow_Digit_Gap() const { return DigitHeight * OctaveDotLow_Digit_GapCoef; }
    float GetUnderLineHeight() const { return DigitHeight * UnderLineHeightCoef; }
    float GetUnderLinesGap() const { return DigitHeight * UnderLinesGapCoef; }
    float GetUnderLine_Digit_Gap() const { return DigitHeight * UnderLine_Digit_GapCoef; }
    float GetUnderLine_OctaveDotLow_Gap() const { return DigitHeight * UnderLine_OctaveDotLow_GapCoef; }
    float GetUnderLineWidth() const { return GetDigitWidth() * UnderLineWidthCoef; }
    float GetRightDotSize() const { return DigitHeight * RightDotSizeCoef; }
    float GetRightDotsGap() const { return DigitHeight * RightDotsGapCoef; }
    float GetRightDotsGapCoef() const { return RightDotsGapCoef; }
    TGPPointF GetRightDotPos() const;
    float GetRightLineHeight() const { return DigitHeight * RightLineHeightCoef; }
    float GetRightLineWidth() const { return GetDigitWidth() * RightLineWidthCoef; }
    float GetRightLineY() const { return -DigitHeight / 2; }

    // High octave dot AIndex (0 nearest the digit).
    TGPRectF GetBounds_OctaveDotHigh(int32_t AIndex) const;
    // Low octave dot AIndex below UnderlineCount underlines.
    TGPRectF GetBounds_OctaveDotLow(int32_t AIndex, int32_t UnderlineCount) const;
    // Underline AIndex; with right dots it reaches the right edge of the last of them (placed at the style's
    // first-dot position, as the note places them by default).
    TGPRectF GetBounds_Underline(int32_t AIndex, int32_t RightDotCount) const;
    // Right dot AIndex at the style's own first-dot position, dots RightDotsGapCoef x W apart.
    TGPRectF GetBounds_RightDot(int32_t AIndex) const;

    friend bool operator==(const TrecVek4PureNoteStyle &, const TrecVek4PureNoteStyle &) = default;
};

using TVek4PureNoteMainStyleRecords = std::array<TrecVek4PureNoteStyle, 8>;

// The base record (sub style nssNormal) of a digit face, height and width ratio, with the accidental and
// right-dot settings of the document options.
TrecVek4PureNoteStyle PureNoteStyle_InitBase(TVek4DigitFace AFace, float AHeight, float AWHRatio);
// A sub style made from the base: W scaled by SX and H by SY; dot and accidental sizes follow sqrt(SX x SY);
// with bKeepUnderlineAbsolute the underline thickness and gaps keep their millimetre values.
TrecVek4PureNoteStyle PureNoteStyle_DeriveSubStyle(const TrecVek4PureNoteStyle &ABase, float SX, float SY,
                                                   bool AbItalic, bool bKeepUnderlineAbsolute);
// All eight sub styles of one main style: the base and the chord ("zip"), small-size and grace sizes, each
// upright and italic.
void PureNoteStyles_BuildMainStyle(TVek4PureNoteMainStyleRecords &ARecords, TVek4DigitFace AFace,
                                   bool AbSmallSizeIsItalic, float AHeight, float AWHRatio,
                                   float AChordScaleX, float AChordScaleY, float ASmallSizeScaleXY,
                                   float AGraceScaleXY);
// Main style AMainStyle (0..7) from the document options.
void PureNoteStyles_UpdateMainStyle(TVek4NoteMainStyle AMainStyle);
// The whole table from the document options: at start-up and whenever the options change.
void PureNoteStyles_Update();

// The table record. An index outside 0..7 throws std::logic_error("GetPureNoteStylePtr Assert Failure.").
const TrecVek4PureNoteStyle *GetPureNoteStylePtr(const TrecVek4NoteStyleIndex &AIndex);
const TrecVek4PureNoteStyle *GetPureNoteStylePtr(TVek4NoteMainStyle AMainStyle, TVek4NoteSubStyle ASubStyle);
// The record of AMainStyle with the chord sub style of the document options.
const TrecVek4PureNoteStyle *GetPureNoteStylePtr_ForChord(TVek4NoteMainStyle AMainStyle);
