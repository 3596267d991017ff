#pragma once
// A pure note: a pitch and a length drawn in a note style, with where every mark around the digit goes
// (accidental before it, octave dots above or below, underlines below, right dots or dashes after it), its
// bounds, and its outlines as seven separate elements.
//
// Note coordinates as in Vek4.Basic.PureNoteStyle: x = 0 at the digit's centre, y = 0 at its bottom, y down.

#include "MyUtils.GDIPlus.KtPath.h"
#include "MyUtils.GDIPlus.Types.h"
#include "Vek4.Basic.Common.h"
#include "Vek4.Basic.PureNoteStyle.h"

#include <array>
#include <cstdint>

class TKtGraphics;

// Entry k: the distance in digit widths from the previous dash (entry 0: from the digit's centre) to dash k;
// entry 0 is also where the first right dot goes.
using TRightLineSpacingCoefArray = std::array<float, 7>;

struct TrecVek4PureNoteOptions {
    TRightLineSpacingCoefArray RightLineSpacingCoefArray{};
    TrecVek4NoteStyleIndex StyleIndex;

    // Style (0, nssNormal); every spacing entry the document's first right-dot position (bForRightDot) or
    // its default dash spacing.
    void SetToDefault(bool bForRightDot);
    // Sum of entries 0..RightLineIndex in digit widths; 0 for an index outside 0..6.
    float GetRightLinePosCoefX_Center(int32_t RightLineIndex) const;
    // The same in millimetres of the style's digit width.
    float GetRightLinePosX_Center(int32_t RightLineIndex) const;
    TGPPointF GetAccidentalPos() const;
    const TrecVek4PureNoteStyle *GetStylePtr() const { return GetPureNoteStylePtr(StyleIndex); }

    static void RightLineSpacingCoefArray_Clear(TRightLineSpacingCoefArray &AArray) { AArray.fill(0); }
    // Cleared, then with Total >= 0 and Count >= 1 every entry Total / (Count + 1).
    static void RightLineSpacingCoefArray_FillEven(int32_t Count, TRightLineSpacingCoefArray &AArray,
                                                   float Total);

    friend bool operator==(const TrecVek4PureNoteOptions &, const TrecVek4PureNoteOptions &) = default;
};

struct TrecPureNoteElementCountInfo {
    int32_t OctaveDotHighCount = 0;
    int32_t OctaveDotLowCount = 0;
    int32_t OctaveDotCount = 0;
    int32_t AccidentalCount = 0;
    int32_t UnderlineCount = 0;
    int32_t RightDotCount = 0;
    int32_t RightLineCount = 0;
};

struct TrecPureNoteBoundsInfo {
    float X_Left = 0;
    float X_DigitLeft = 0;
    float X_DigitRight = 0;
    float X_Right = 0;
    float Y_Top = 0;
    float Y_Accidental = 0;
    float Y_OctaveDotHigh = 0;
    float Y_DigitTop = 0;
    float Y_DigitBottom = 0;
    float Y_FirstUnderline = 0;
    float Y_Bottom = 0;
    TGPRectF Bounds;
    // The digit column and the marks right of it.
    TGPRectF Bounds_NoAccidental;
    // The digit column only (width W).
    TGPRectF Bounds_Basic;
    // The three above with x and width in digit widths, y and height in digit heights.
    TGPRectF Bounds_Coef;
    TGPRectF Bounds_NoAccidental_Coef;
    TGPRectF Bounds_Basic_Coef;
};

// The elements of a note's outline, in this order; any may be no path.
enum TVek4PureNoteElement : uint8_t {
    pneDigit,
    pneAccidental,
    pneOctaveDots,
    pneUnderlines,
    pneRightDots,
    pneRightLines,
    // Left empty here; the note symbol puts its grace notes here.
    pneGraceNotes
};
using TPureNoteElementPaths = std::array<TKtPathPtr, 7>;

// Bits of a hide mask: a set bit leaves the element out.
enum : uint32_t {
    PureNoteHide_Digit = 1,
    PureNoteHide_Accidental = 2,
    PureNoteHide_OctaveDots = 4,
    PureNoteHide_Underlines = 8,
    PureNoteHide_RightDots = 16,
    PureNoteHide_RightLines = 32
};

struct TrecVek4PureNote {
    TrecVek4MusicPureNote MusicNote;
    TrecVek4PureNoteOptions Options;

    // Each of these four also resets the options (style and spacing) for the new length.
    void Initialize(const TrecVek4Pitch &APPitch, TVek4Duration ADuration);
    void Initialize_ToDrumPitch(QChar ADrumChar, bool AUseCoreFont, TVek4Duration ADuration);
    void SetToDefault();
    void SetDuration(TVek4Duration ADuration);

    void SetPitch(const TrecVek4Pitch &APPitch) { MusicNote.SetPitch(APPitch); }
    void SetPitch(TVek4Digit ADigit, TVek4Octave AOctave, TVek4Accidental AAccidental);
    // AAccidental as the integer code of TrecVek4Pitch::Initialize_ToNormalPitch.
    void SetPitch(TVek4Digit ADigit, TVek4Octave AOctave, int32_t AAccidental) {
        MusicNote.SetPitch(ADigit, AOctave, AAccidental);
    }
    void SetOctave(TVek4Octave AOctave) { MusicNote.Pitch.Octave = AOctave; }
    void SetMainStyle(TVek4NoteMainStyle AMainStyle) { Options.StyleIndex.MainStyle = AMainStyle; }
    void SetSubStyle(TVek4NoteSubStyle ASubStyle) { Options.StyleIndex.SubStyle = ASubStyle; }
    void SetStyleIndex(const TrecVek4NoteStyleIndex &AIndex) { Options.StyleIndex = AIndex; }

    TVek4Duration GetDuration() const { return MusicNote.GetDuration(); }
    TVek4Accidental GetAccidental() const { return MusicNote.Pitch.Accidental; }
    TrecVek4NoteStyleIndex GetStyleIndex() const { return Options.StyleIndex; }
    TVek4NoteMainStyle GetMainStyle() const { return Options.StyleIndex.MainStyle; }
    const TrecVek4PureNoteStyle *GetStylePtr() const { return Options.GetStylePtr(); }
    bool IsDrum() const { return MusicNote.IsDrum(); }
    bool IsHighTune() const { return MusicNote.IsHighTune(); }

    bool WithAccidental() const { return MusicNote.WithAccidental(); }
    bool WithUnderline() const { return MusicNote.WithUnderline(); }
    bool WithRightDot() const { return MusicNote.WithRightDot(); }
    bool WithRightLine() const { return MusicNote.WithRightLine(); }
    bool WithRightDuration() const { return MusicNote.WithRightDuration(); }
    int32_t GetOctaveDotCount() const;
    int32_t GetOctaveDotHighCount() const;
    int32_t GetOctaveDotLowCount() const;
    int32_t GetUnderlineCount() const { return MusicNote.GetUnderlineCount(); }
    int32_t GetRightDotCount() const { return MusicNote.GetRightDotCount(); }
    int32_t GetRightLineCount() const { return MusicNote.GetRightLineCount(); }

    TGPSizeF GetDigitSize() const { return GetStylePtr()->GetDigitSize(); }
    float GetDigitWidth() const { return GetStylePtr()->GetDigitWidth(); }
    float GetDigitHeight() const { return GetStylePtr()->GetDigitHeight(); }
    TGPPointF GetAccidentalPos() const { return GetStylePtr()->GetAccidentalPos(); }

    void GetElementCountInfo(TrecPureNoteElementCountInfo &ElementCountInfo) const;
    void GetElementCountAndBoundsInfo(TrecPureNoteElementCountInfo &ElementCountInfo,
                                      TrecPureNoteBoundsInfo &BoundsInfo) const;
    // Bounds, or without the accidental; bIgnoreRightDuration ends it at the digit's right edge.
    TGPRectF GetBounds(bool bIgnoreAccidental, bool bIgnoreRightDuration) const;
    float GetLeft() const { return float(GetBounds(false, false).left()); }
    float GetRight() const { return float(GetBounds(false, false).right()); }
    float GetBottom() const { return float(GetBounds(false, false).bottom()); }
    float GetWidth() const { return float(GetBounds(false, false).width()); }
    // Bottom edge of the last underline; 0 without underlines.
    float GetUnderlineBottom() const;
    // Underline AUnderlineIndex; with right dots it ends at the right edge of the last dot as the note draws
    // it. (0, 0, 0, 0) when the index is not below the underline count.
    TGPRectF GetBounds_Underline(int32_t AUnderlineIndex) const;
    // Right dot AIndex as drawn: from the first spacing entry on, RightDotsGapCoef digit widths apart.
    TGPRectF GetBounds_RightDot(int32_t AIndex) const;
    // Dash RightLineIndex; (0, 0, 0, 0) outside 0..RightLineCount-1.
    TGPRectF GetBounds_RightLine(int32_t RightLineIndex) const;
    float GetRightLinePosCoefX(int32_t RightLineIndex) const {
        return Options.GetRightLinePosCoefX_Center(RightLineIndex);
    }
    float GetRightLinePosX(int32_t RightLineIndex) const {
        return Options.GetRightLinePosX_Center(RightLineIndex);
    }
};

// The elements of APureNote in note coordinates. AHideMask leaves elements out (PureNoteHide_*); bScript
// draws dots, underlines and dashes with the handwritten glyphs. Without g every element stays empty.
void PureNote_CreateElementPaths(const TKtGraphics *g, const TrecVek4PureNote &APureNote, uint32_t AHideMask,
                                 bool bScript, TPureNoteElementPaths &APaths);
// The note placed so that its left edge (accidental included) lies on RefPt.X and the digit's vertical centre
// on RefPt.Y: Bounds there, and the elements unless bOnlyCalc. Without g nothing changes but the elements,
// which are emptied.
void PureNote_CreatePathsAt(TGPRectF &Bounds, const TKtGraphics *g, const TrecVek4PureNote &APureNote,
                            TGPPointF RefPt, bool bOnlyCalc, TPureNoteElementPaths &APaths);
// All non-empty elements in one path, unconnected, filled alternately; no path when all are empty.
void PureNotePaths_Merge(const TPureNoteElementPaths &APaths, TKtPathPtr &APath);
// Bounds of the merged elements; (0, 0, 0, 0) when all are empty.
TGPRectF PureNotePaths_GetBounds(const TPureNoteElementPaths &APaths);
void PureNotePaths_Translate(TPureNoteElementPaths &APaths, TGPPointF DeltaPt);
