#pragma once
// The layout options of the open document (one global record, reset and refilled from the ".Options" section
// on every rebuild), the display references of the score view (defaults at start-up, changed only by
// commands, never stored), digit-coefficient conversions, the current measuring surface, templates,
// horizontal-spacing presets and two colour routines.
//
// Lengths are page millimetres; a name ending in Coef is a multiple of the main digit's width (x) or height
// (y). All globals are main-thread only.
//
// The fonts of the roles and their string outlines are reached here on the global music font, measured on
// the current measuring surface.

#include "MyUtils.GDIPlus.Font.h"
#include "MyUtils.GDIPlus.KtPath.h"
#include "MyUtils.GDIPlus.Types.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.Common.h"
#include "Vek4.Basic.FontInfo.h"
#include "Vek4.Basic.Position.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class TKtGraphics;

enum TVek4PaperSize : uint8_t { psA4, psA3, psB5, psOther };
enum TVek4LyricCompressType : uint8_t { lctNormal, lctCompressX, lctCompressY };
enum TVek4ChordRightDurationStyle : uint8_t {
    crdsLineNoCommon_DotNoCommon,
    crdsLineCommonMiddle_DotNoCommon,
    crdsLineCommonBottom_DotNoCommon,
    crdsLineNoCommon_DotCommonMiddle,
    crdsLineCommonMiddle_DotCommonMiddle,
    crdsLineCommonBottom_DotCommonMiddle,
    crdsLineNoCommon_DotCommonBottom,
    crdsLineCommonMiddle_DotCommonBottom,
    crdsLineCommonBottom_DotCommonBottom
};
enum TVek4HorzSpacingFavorites : uint8_t {
    hsfVeryNarrow,
    hsfNarrow,
    hsfNormal,
    hsfWidely,
    hsfVeryWidely,
    hsfLinear,
    hsfSameGap
};
// Whether lyrics stay with their notes when notes are deleted or inserted.
enum TVek4LyricLockMode : uint8_t { llmAuto, llmYes, llmNo };
// 0..7.
using TVek4NoteMainStyle = uint8_t;

// The durations whose width coefficients the spacing table holds (DVs 0.25, 0.5, 0.75, 1, 1.5, 2, 3, 4).
inline constexpr std::array<TVek4Duration, 8> AWDurationTable = {sd16th,   sd8th, sd8thDot, sd4th,
                                                                 sd4thDot, sd2th, sd2thDot, sd1th};

// A value that an option may hold at all: a finite number.
bool DocOption_IsFinite(float V);

// ---------------------------------------------------------------------------------------------
// Parameter records: each is the value of one ".Options" item. A Set_ method stores a value only when it
// lies within the option's bounds and answers whether it did; the matching Check_ answers the same
// without storing.

struct TrecVek4DocOptionsParam_Paper {
    float Width = 210;
    float Height = 297;
    float MarginLeft = 20;
    float MarginRight = 20;
    float MarginTop = 20;
    float MarginBottom = 20;

    void Initialize(float AWidth, float AHeight, float AMarginLeft, float AMarginRight, float AMarginTop,
                    float AMarginBottom);
    void SetToDefault() { *this = TrecVek4DocOptionsParam_Paper(); }
    // All six above 0 and room left between the margins both ways.
    bool Check() const;

    // No side is longer than the longest side of the largest paper printed (A3, 420 mm); a margin
    // never exceeds that either. Larger values are refused, so a page and its picture stay of a size
    // the drawing and printing paths can hold.
    static constexpr float MaxSide = 420;
    static bool Check_Width(float V) { return DocOption_IsFinite(V) && V > 10 && V <= MaxSide; }
    static bool Check_Height(float V) { return DocOption_IsFinite(V) && V > 10 && V <= MaxSide; }
    static bool Check_Margin(float V) { return DocOption_IsFinite(V) && V >= 0 && V <= MaxSide; }
    bool Set_Width(float V);
    bool Set_Height(float V);
    bool Set_MarginLeft(float V);
    bool Set_MarginRight(float V);
    bool Set_MarginTop(float V);
    bool Set_MarginBottom(float V);

    float GetLayoutLeft() const { return MarginLeft; }
    float GetLayoutTop() const { return MarginTop; }
    float GetLayoutRight() const { return Width - MarginRight; }
    float GetLayoutBottom() const { return Height - MarginBottom; }
    float GetLayoutWidth() const { return Width - MarginLeft - MarginRight; }
    float GetLayoutHeight() const { return Height - MarginTop - MarginBottom; }
    TGPRectF GetLayoutRect() const {
        return TGPRectF(MarginLeft, MarginTop, GetLayoutWidth(), GetLayoutHeight());
    }
    TGPRectF GetPaperRect() const { return TGPRectF(0, 0, Width, Height); }
    TGPSizeF GetSize() const { return TGPSizeF(Width, Height); }
    TGPPointF GetPaperCenterPt() const { return TGPPointF(Width / 2, Height / 2); }
    TGPPointF GetLayoutCenter() const;
    // A4, B5 or A3 in either orientation (sides equal within 0.01 mm), else psOther, landscape when wider
    // than high.
    void GetPaperSizeAndOrientation(TVek4PaperSize &PaperSize, bool &bOrientationIsLandscape) const;

    bool IsDefault_Width() const;
    bool IsDefault_Height() const;
    bool IsDefault_MarginLeft() const;
    bool IsDefault_MarginRight() const;
    bool IsDefault_MarginTop() const;
    bool IsDefault_MarginBottom() const;
    bool IsDefault_AfterHeight() const;
    bool IsDefault_All() const;

    friend bool operator==(const TrecVek4DocOptionsParam_Paper &,
                           const TrecVek4DocOptionsParam_Paper &) = default;
};

// Caps on the glyph sizes and ratios a document gives, applied where the text is read, so that every glyph
// stays of a size the font service and the drawing paths can hold:
// no glyph (a brace, a digit) is longer than the longest paper side;
inline constexpr float DocOption_MaxGlyphLength = TrecVek4DocOptionsParam_Paper::MaxSide;
// no ratio or scale of a glyph (a digit's width to height, a drum character's scale) exceeds a hundred;
inline constexpr float DocOption_MaxGlyphRatio = 100;
// no font is larger than the longest paper side either.
inline constexpr float DocOption_MaxFontSize = TrecVek4DocOptionsParam_Paper::MaxSide;

struct TrecVek4DocOptionsParam_Digit {
    TVek4DigitFace Face = dfFace0;
    float Height = 3.0f;
    // Width / height.
    float WHRatio = 0.8f;

    void SetToDefault() { *this = TrecVek4DocOptionsParam_Digit(); }
    // The script face.
    bool IsScript() const { return Face == dfFace3; }

    static bool Check_Face(int32_t V) { return V >= dfFace0 && V <= dfFace3; }
    // Positive, so that conversions to digit coefficients never divide by zero, and within the glyph caps.
    static bool Check_Height(float V) {
        return DocOption_IsFinite(V) && V > 0 && V <= DocOption_MaxGlyphLength;
    }
    static bool Check_WHRatio(float V) {
        return DocOption_IsFinite(V) && V > 0 && V <= DocOption_MaxGlyphRatio;
    }
    bool Set_Face(int32_t V);
    bool Set_Height(float V);
    bool Set_WHRatio(float V);

    friend bool operator==(const TrecVek4DocOptionsParam_Digit &,
                           const TrecVek4DocOptionsParam_Digit &) = default;
};

struct TrecVek4DocOptionsParam_HorzSpacing_AWCoef {
    bool bUseAWCoefTable = false;
    TVek4Duration RefDuration = sd16th;
    float RefAWCoef = 1.3f;
    float PowerFactor = 0.6f;
    // Entry i is the coefficient of AWDurationTable[i].
    std::array<float, 8> AWCoefTable = DefaultAWCoefTable();

    // Also refills the table from the parameters.
    void SetToDefault() { *this = TrecVek4DocOptionsParam_HorzSpacing_AWCoef(); }
    // Table entry i := the coefficient the parameters give for the DV of AWDurationTable[i].
    void AutoUpdateAWCoefTable();
    // From the table when bUseAWCoefTable, else from the parameters.
    float GetAWCoef(float ADV) const;
    // Power law above the reference length, a straight line from 1 below it; never less than ADV.
    float GetAWCoef_FromParams(float ADV) const;
    // Linear between the table's entries, extrapolated beyond its ends.
    float GetAWCoef_FromTable(float ADV) const;
    // Every entry at least 1.0 and none smaller than the one before it.
    bool CheckAWCoefTable() const;
    bool IsFullLinear() const;
    void AdjustForParam(float ZoomFactor);
    void AdjustForTable(float ZoomFactor);
    // ZoomFactor, or its inverse when bNarrow, applied to the table when it is used, else to the parameters.
    void AdjustScale(bool bNarrow, float ZoomFactor);

    static bool Check_RefDuration(TVek4Duration V) { return V == sd4th || V == sd8th || V == sd16th; }
    static bool Check_RefAWCoef(float V) { return DocOption_IsFinite(V) && V >= 1 && V <= 5; }
    static bool Check_PowerFactor(float V) { return DocOption_IsFinite(V) && V >= 0 && V <= 1; }
    static bool Check_AWCoefTableEntry(float V) { return DocOption_IsFinite(V) && V >= 1; }
    bool Set_RefDuration(TVek4Duration V);
    bool Set_RefAWCoef(float V);
    bool Set_PowerFactor(float V);
    // False also for an index outside 0..7.
    bool Set_AWCoefTableEntry(int32_t AIndex, float V);

    static std::array<float, 8> DefaultAWCoefTable();

    friend bool operator==(const TrecVek4DocOptionsParam_HorzSpacing_AWCoef &,
                           const TrecVek4DocOptionsParam_HorzSpacing_AWCoef &) = default;
};

struct TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef {
    float Note_Note = 0;
    float Note_Note_FullBeat = 1.0f;
    float Note_Note_NonFullBeat_To4th = 0.7f;
    float Note_Barline = 1.0f;
    float Note_Other = 0.5f;
    bool bNoteBarlineGapIsFixed = true;
    bool bCompactGraceAndAccidentalGapX = false;
    bool bCompactAccompMarkerGapX = false;

    void SetToDefault() { *this = TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef(); }
    // The five gaps times AFactor; the switches stay.
    void Scale(float AFactor);
    void AdjustScale(bool bNarrow, float ZoomFactor);

    static bool Check_Gap(float V) { return DocOption_IsFinite(V) && V >= 0; }
    bool Set_Note_Note(float V);
    bool Set_Note_Note_FullBeat(float V);
    bool Set_Note_Note_NonFullBeat_To4th(float V);
    bool Set_Note_Barline(float V);
    bool Set_Note_Other(float V);

    friend bool operator==(const TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef &,
                           const TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef &) = default;
};

struct TrecVek4DocOptionsParam_VertSpacing {
    float GapCoef_TitleBlock_Score = 1.0f;
    float GapCoef_Score_Lyric = 0.3f;
    float GapCoef_Lyric_Lyric = 0.2f;
    float GapCoef_Lyric_Score = 2.0f;

    void SetToDefault() { *this = TrecVek4DocOptionsParam_VertSpacing(); }
    void SetToCompactStyle();

    friend bool operator==(const TrecVek4DocOptionsParam_VertSpacing &,
                           const TrecVek4DocOptionsParam_VertSpacing &) = default;
};

struct TrecVek4DocOptionsParam_FitFactor {
    float MaxFactorForFitWidth = 3.0f;
    bool bFitWidthForLastLine = true;
    float MaxFactorForFitHeight = 2.0f;
    bool bFitHeightForLastPage = true;

    void SetToDefault() { *this = TrecVek4DocOptionsParam_FitFactor(); }

    friend bool operator==(const TrecVek4DocOptionsParam_FitFactor &,
                           const TrecVek4DocOptionsParam_FitFactor &) = default;
};

struct TrecVek4DocOptionsParam_Arc {
    TVek4SymbolArcShape DefaultShape = assEllipseFill;
    TVek4CaseForArcConvertToFlat CaseForConvertToFlat = cfactfWrapOrOverMeasureAndOverLength;
    float MaxLengthForConvertToFlat = 20;
    float GapCoefY_Arc_Underlay = 0.4f;
    float GapCoefY_Arcs = 0.2f;

    void SetToDefault() { *this = TrecVek4DocOptionsParam_Arc(); }
    // The default shape, made flat when the arc wraps, spans measures or is long, as CaseForConvertToFlat
    // says.
    TVek4SymbolArcShape GetArcShape(bool bWrap, bool bOverMeasure, float AArcLength_Full) const;

    bool IsDefault_DefaultShape() const;
    bool IsDefault_CaseForConvertToFlat() const;
    bool IsDefault_MaxLengthForConvertToFlat() const;
    bool IsDefault_GapCoefY_Arc_Underlay() const;
    bool IsDefault_GapCoefY_Arcs() const;
    // The values after MaxLengthForConvertToFlat are default.
    bool IsDefault_After_MaxLengthForConvertToFlat() const;
    // The values after DefaultShape are default.
    bool IsDefault_After_DefaultShape() const;
    bool IsDefault_All() const;

    static bool Check_DefaultShape(int32_t V) { return V >= assEllipseFill && V <= assFlatStroke; }
    static bool Check_CaseForConvertToFlat(int32_t V) {
        return V >= cfactfNever && V <= cfactfWrapOrOverMeasureAndOverLength;
    }
    static bool Check_MaxLengthForConvertToFlat(float V) { return DocOption_IsFinite(V) && V >= 1; }
    static bool Check_Gap(float V) { return DocOption_IsFinite(V) && V >= 0; }
    bool Set_DefaultShape(int32_t V);
    bool Set_CaseForConvertToFlat(int32_t V);
    bool Set_MaxLengthForConvertToFlat(float V);
    bool Set_GapCoefY_Arc_Underlay(float V);
    bool Set_GapCoefY_Arcs(float V);

    friend bool operator==(const TrecVek4DocOptionsParam_Arc &,
                           const TrecVek4DocOptionsParam_Arc &) = default;
};

struct TrecVek4DocOptionsParam_Accomp {
    TVek4NoteSubStyle NoteSubStyle = nssNormal;
    bool bAccompMarkerBreakUnderline = false;

    void SetToDefault() { *this = TrecVek4DocOptionsParam_Accomp(); }

    static bool Check_NoteSubStyle(int32_t V) { return V >= nssNormal && V <= nssItalicGrace; }
    bool Set_NoteSubStyle(int32_t V);

    friend bool operator==(const TrecVek4DocOptionsParam_Accomp &,
                           const TrecVek4DocOptionsParam_Accomp &) = default;
};

struct TrecVek4DocOptionsParam_Chord_NoteSpacing {
    bool bGapMode = false;
    float SpacingCoef_GapMode = 0.4f;
    float SpacingCoef_NonGapMode = 1.7f;

    void SetToDefault() { *this = TrecVek4DocOptionsParam_Chord_NoteSpacing(); }
    // "False, 0.40, 1.70": the value part of the chord item.
    QString ToABCText() const;

    friend bool operator==(const TrecVek4DocOptionsParam_Chord_NoteSpacing &,
                           const TrecVek4DocOptionsParam_Chord_NoteSpacing &) = default;
};

struct TrecVek4DocOptionsParam_Chord {
    TVek4NoteSubStyle NoteSubStyle = nssNormal;
    bool bUseCommonRightDuration = true;
    float CommonRightDurationPosYCoef = 0.5f;
    TrecVek4DocOptionsParam_Chord_NoteSpacing NoteSpacing;
    bool bEnableSamePitch = false;

    void SetToDefault() { *this = TrecVek4DocOptionsParam_Chord(); }
    // The style is kept in bUseCommonRightDuration and CommonRightDurationPosYCoef.
    TVek4ChordRightDurationStyle GetChordRightDurationStyle() const;
    void SetChordRightDurationStyle(TVek4ChordRightDurationStyle AStyle);

    static bool Check_NoteSubStyle(int32_t V) { return V >= nssNormal && V <= nssItalicGrace; }
    bool Set_NoteSubStyle(int32_t V);

    friend bool operator==(const TrecVek4DocOptionsParam_Chord &,
                           const TrecVek4DocOptionsParam_Chord &) = default;
};

struct TrecVek4DocOptionsParam_DrumPitchChar {
    TGPPointF ExternalFont_OffsetCoef = TGPPointF(0, -0.1);
    float ExternalFont_ScaleX = 1.0f;
    TGPPointF CoreFont_OffsetCoef = TGPPointF(0, 0);
    float CoreFont_Scale = 1.0f;

    void SetToDefault() { *this = TrecVek4DocOptionsParam_DrumPitchChar(); }

    friend bool operator==(const TrecVek4DocOptionsParam_DrumPitchChar &,
                           const TrecVek4DocOptionsParam_DrumPitchChar &) = default;
};

struct TrecVek4DocOptionsParam_Lyric {
    // Punctuation in lyrics takes less room.
    bool bCompressBiaoDian = true;
    float GapBetweenLyrics = 0;
    float GapBetweenEnglishLyrics = 1.0f;
    TVek4LyricCompressType CompressType = lctNormal;

    void SetToDefault() { *this = TrecVek4DocOptionsParam_Lyric(); }
    // 0, 1, 2 are the three types; any other number means lctNormal. Always True.
    bool Set_CompressType(int32_t V);

    friend bool operator==(const TrecVek4DocOptionsParam_Lyric &,
                           const TrecVek4DocOptionsParam_Lyric &) = default;
};

struct TrecVek4DocOptionsParam_SpecialMeter {
    // In 3/8 the beat counts as a dotted quarter.
    bool bUCDVIs4thDotForMeter38 = true;

    void SetToDefault() { *this = TrecVek4DocOptionsParam_SpecialMeter(); }

    friend bool operator==(const TrecVek4DocOptionsParam_SpecialMeter &,
                           const TrecVek4DocOptionsParam_SpecialMeter &) = default;
};

// ---------------------------------------------------------------------------------------------
// The document options

struct TrecVek4DocOptions {
    bool bAutoBeam = true;
    TrecVek4DocOptionsParam_DrumPitchChar Param_DrumPitchChar;
    TrecVek4DocOptionsParam_Paper Param_Paper;
    // Used when a symbol asks for the default style.
    TVek4NoteMainStyle NoteMainStyle_Default = 0;
    TVek4NoteSubStyle NoteSubStyle_Default = nssNormal;
    TrecVek4DocOptionsParam_Digit Param_MainDigit;
    bool bSubStyleSmallSizeIsItalic = false;
    float SubStyleSmallSizeScaleXY = 0.85f;
    float SubStyleChordScaleX = 1.0f;
    float SubStyleChordScaleY = 0.7f;
    float SubStyleGraceScaleXY = 0.65f;
    float Accidental_HeightCoef = 1.2f;
    float Accidental_WHRatio = 0.35f;
    TGPPointF Accidental_PosCoef = TGPPointF(-0.6, -0.8);
    TGPPointF RightDot_DefaultPosCoef = TGPPointF(0.9, -0.4);
    bool RightDot_HorzPosAdjustable = false;
    float RightLine_SpacingCoef_Default = 1.0f;
    TGPPointF Grace_PosCoef = TGPPointF(0.1, 0);
    TrecVek4DocOptionsParam_Chord Param_Chord;
    float BarlineHeightCoef_Top = 1.6f;
    float BarlineHeightCoef_Bottom = 0.5f;
    // One per TVek4Articulation.
    std::array<float, 8> ArticulationScales = {1, 1, 1, 1, 1, 1, 1, 1};
    float ArticulationPosCoefY = -0.3f;
    TrecVek4DocOptionsParam_HorzSpacing_AWCoef Param_HorzSpacing_AW;
    TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef Param_HorzSpacing_Gap;
    TrecVek4DocOptionsParam_FitFactor Param_FitFactor;
    // Locked spacing coefficients are ignored by the fitting pass.
    bool HorzSpacing_IgnoreLockedAWCoef = true;
    TrecVek4DocOptionsParam_Lyric Param_Lyric;
    TrecVek4DocOptionsParam_VertSpacing Param_VertSpacing;
    bool bFirstLineLyricGapYIsRelToBaseline = false;
    // Set by the engine when it builds the title block.
    float TitleBlock_HeightForLayout = 0;
    TrecVek4DocOptionsParam_Arc Param_Arc;
    TrecVek4DocOptionsParam_Accomp Param_Accomp;
    TrecVek4DocOptionsParam_SpecialMeter Param_SpecialMeter;
    // Vertical gaps of volta brackets above barlines and above arcs.
    float FangZiGapCoefY_Barline = 0.3f;
    float FangZiGapCoefY_Arc = 0.5f;

    // Every field to its default. The current measuring surface is kept apart (DestGraphics_Get) and is
    // not affected.
    void SetToDefault() { *this = TrecVek4DocOptions(); }
    void SetToDefault_ArticulationScales() { ArticulationScales.fill(1.0f); }
    TGPSizeF GetNormalStyleDigitSize() const;
    // (-0.6, -0.8), x -0.5 with compact grace and accidental gaps.
    TGPPointF GetAccidentalPosCoef() const;
    // (0.1, 0), x 0 with compact grace and accidental gaps.
    TGPPointF GetGracePosCoef() const;
    // 1.0 for a value outside the enumeration.
    float GetArticulationScale(TVek4Articulation AArticulation) const;
    TGPRectF GetLayoutRect() const { return Param_Paper.GetLayoutRect(); }
    float GetLayoutWidth() const { return Param_Paper.GetLayoutWidth(); }
    float GetLayoutHeight() const { return Param_Paper.GetLayoutHeight(); }
    // The layout rectangle narrowed on both sides by the application option GapForTitleBlock.
    TGPRectF GetLayoutRectForTitleBlock() const;
    TGPRectF GetLayoutRectForTitleBlock_Preview() const { return TGPRectF(0, 0, GetLayoutWidth(), 0); }
    // The line spacing of the lyric role's font (fuDefault's when the role has none), mm; 0 without the
    // music font.
    float GetLyricTextLineSpacing() const;
    // The extra gap between lyric lines, mm: GapCoef_Lyric_Lyric in heights of the global main digit.
    float GetLyricTextLineExtraSpacing() const;
    // From one lyric verse line to the next: line spacing + extra gap, mm.
    float GetLyricTextLineTotalSpacing() const;
    // The same in heights of the global main digit.
    float GetLyricTextLineSpacingCoef() const;

    friend bool operator==(const TrecVek4DocOptions &, const TrecVek4DocOptions &) = default;
};

// ---------------------------------------------------------------------------------------------
// Display references

struct TrecVek4References_AuxInfo {
    bool BarNumber_bDraw = true;
    TGPPointF BarNumber_OffsetCoef = TGPPointF(-0.5, -2.5);
    TGPColor BarNumber_Color_Normal = 0xC0808080;
    TGPColor BarNumber_Color_Warning = 0xC00000FF;
    TGPColor BarNumber_Color_Irregular = 0xC0FF0000;
    bool LineNumber_bDraw = true;
    bool PageNumber_bDraw = true;
    TGPColor RulesCheckMarker_Color_ErrorFrame = 0x80FF0000;
    bool bShowRulesCheckMarker = true;
    bool bShowGrid = false;
    bool PageMarginMarker_bDraw = true;
    bool bShowHidedSymbol = true;
    bool SymbolAttachIndicator_bDraw = true;
    bool AWCeofLockedMarker_bDraw = true;
    bool bShowReturn = true;
    bool LyricVerseStart_bShow = true;
    TGPColor LyricVerseStart_BackColor = 0x60808080;
    bool AttachmentsSymbol_bShow = true;
    TGPColor AttachmentsSymbol_BackColor = 0x20A52A2A;
    bool PageSymbol_bShow = true;
    TGPColor PageSymbol_BackColor = 0x30FFFF00;

    void SetToDefault();
    // The thirteen visibility flags; colours and the bar-number offset stay.
    void SetVisibleToAll();
    // All shown but the grid.
    void SetVisibleToDefault();
    void SetVisibleToNone();

    friend bool operator==(const TrecVek4References_AuxInfo &, const TrecVek4References_AuxInfo &) = default;
};

struct TrecVek4References {
    // Pages side by side in the score view; 0: as many as fit.
    int32_t PageColumnCount = 0;
    TGPColor Highlight_BackColor = 0x800000FF;
    TGPColor Highlight_Color = 0xFFF0F8FF;
    float PageGapX = 5.0f;
    float PageGapY = 5.0f;
    // Grid step of the spacing-adjustment commands, in main-digit widths.
    float AdjustGridCoef = 0.25f;
    TrecVek4References_AuxInfo AuxInfo;
    bool bShowAdjustAWFloatWindow = false;
    bool DVGroup_bOption1 = true;
    bool DVGroup_bOption2 = true;
    bool DVGroup_bOption3 = true;
    TVek4LyricLockMode LyricLockMode = llmAuto;
    // The open document has file version 5 or later.
    bool bFileVersionAtLeast5 = true;
    // Folders of the open and save dialogs of this run.
    TrecVek4FileLocationInfo FileLocationInfo;
    // Page colours come from the colour groups of the application options.
    bool bHighlightedMode = false;

    friend bool operator==(const TrecVek4References &, const TrecVek4References &) = default;
};

// Every field of AReferences to its default; the file locations become the "userdoc" folder when it exists.
void ReferencesAuxInfo_SetToDefault_Colors(TrecVek4References &AReferences);

// ---------------------------------------------------------------------------------------------
// The globals

TrecVek4DocOptions &DocOptions();
TrecVek4References &References();

// ---------------------------------------------------------------------------------------------
// Digit coefficients (on the main digit of DocOptions)

TGPSizeF DocOptions_GetDigitSize();
TGPSizeF DocOptions_GetDigitSize_2();
// The grid step of spacing adjustment: main digit width x AdjustGridCoef, mm.
float DocOptions_GetScaledDigitWidth();
float DigitCoefToWidth(float X);
float DigitCoefToHeight(float Y);
TGPPointF DigitCoefToPoint(const TGPPointF &P);
// Millimetres in main-digit widths / heights. A digit of no width (or height) leaves the length as it
// is: a coefficient of infinity or NaN would spread through every position computed from it.
float WidthToDigitCoef(float X);
float HeightToDigitCoef(float Y);
TGPPointF PointToDigitCoef(const TGPPointF &P);
float DigitCoefToWidth_Tenth();

// The same conversions in the forms the layout code calls them by.
void HeightToDigitCoef_InPlace(float &V);
float DigitCoefToWidthOf(float Coef);
float DigitCoefToHeightOf(float Coef);
TGPPointF PointF_ToDigitCoef(const TGPPointF &P);

// ---------------------------------------------------------------------------------------------
// The current measuring surface
//
// Text outlines and pixel tolerances are computed on the surface of the innermost live scope. A scope makes
// its surface current for its lifetime; when it ends, the surface that was current before it is current
// again, whatever order scopes end in, so no scope ever leaves a surface current that its owner has freed.

class TVek4DestGraphicsScope {
public:
    // Makes G current; with bSetupForScore G is first prepared for score drawing at page scale 1.
    explicit TVek4DestGraphicsScope(TKtGraphics *G, bool bSetupForScore = false);
    ~TVek4DestGraphicsScope() { Restore(); }
    TVek4DestGraphicsScope(const TVek4DestGraphicsScope &) = delete;
    TVek4DestGraphicsScope &operator=(const TVek4DestGraphicsScope &) = delete;
    // Ends the scope early; later calls do nothing.
    void Restore();

private:
    uint64_t FId = 0;
};

// The current surface; nullptr when none is.
TKtGraphics *DestGraphics_Get();
inline void DestGraphics_Get(TKtGraphics *&G) {
    G = DestGraphics_Get();
}
[[nodiscard]] inline TVek4DestGraphicsScope DestGraphics_Set(TKtGraphics *G) {
    return TVek4DestGraphicsScope(G);
}
[[nodiscard]] inline TVek4DestGraphicsScope DestGraphics_SetupAndSet(TKtGraphics *G) {
    return TVek4DestGraphicsScope(G, true);
}
// APoint lies in ARect with a tolerance of two device pixels of the current surface (none without one).
bool DestGraphics_RectContainsPoint(const TGPRectF &ARect, const TGPPointF &APoint);

// ---------------------------------------------------------------------------------------------
// Fonts of the roles (on the global music font)
//
// A role without a font of its own reads as fuDefault's. Without the music font there are no fonts: no
// font, no family, size 0, an unassigned font info.

TKtFont Font_GetByUsage(TVek4FontUsage AUsage);
inline void Font_GetByUsage(TVek4FontUsage AUsage, TKtFont &AFont) {
    AFont = Font_GetByUsage(AUsage);
}
// The window toolkit's font for the role: the family in use, the size in whole points, the style.
QFont Font_GetVCLFont(TVek4FontUsage AUsage);
// The role's font info as the music font keeps it; never null.
const TrecVek4CachedFontInfoItem *FontInfo_GetPtr(TVek4FontUsage AUsage);
TKtFontFamily Font_GetFamily(TVek4FontUsage AUsage);
inline void Font_GetFamily(TVek4FontUsage AUsage, TKtFontFamily &AFamily) {
    AFamily = Font_GetFamily(AUsage);
}
// Millimetres.
float Font_GetSize(TVek4FontUsage AUsage);
void Font_GetFontAndFamily(TVek4FontUsage AUsage, TKtFont &AFont, TKtFontFamily &AFamily);

// Sets the role's font. The role's cached string outlines are forgotten only when its font changes (the
// family asked for, the style or the size): the fonts are applied again on every rebuild, and forgetting
// the outlines each time would rebuild every text of the score on every keystroke. The core role's font is
// fixed and a size that is not a positive number makes no font: both requests change nothing.
void FontInfo_Set(TVek4FontUsage AFontUsage, const QString &AFamilyName, int32_t AFontStyle, float AFontSize);
void FontInfo_SetFromRec(TVek4FontUsage AFontUsage, const TrecVek4FontInfo &APFontInfo);
// The role's font (fuDefault's when it has none) at another size, keeping the family asked for and the
// style; nothing when even fuDefault has no font.
void FontInfo_SetSize(TVek4FontUsage AUsage, float ASize);
// The default font of every role but fuCore: the built-in table, with the families of "defaultfont.txt"
// beside the program when that file exists.
TrecVek4FontInfos FontInfos_GetDefault();
// Applies FontInfos_GetDefault to roles fuDefault .. fuWaterMark.
void FontInfos_ResetToDefault();

// ---------------------------------------------------------------------------------------------
// String outlines of the roles, measured on the current measuring surface
//
// The outline is placed so that the PtPos point of its text box lies on Pt; Bounds is that box. With
// bOnlyCalc only Bounds. Without a surface, the music font or a font of the role's own: empty Bounds and no
// path. Every outline is the caller's own.

TKtPathPtr TextPath_GetCachedAtPos(TVek4FontUsage FontUsage, const QString &Text, TGPPointF Pt,
                                   bool bOnlyCalc, TGPRectF &Bounds, TTextRectPos PtPos);
TKtPathPtr TextPath_GetAtPos_NoCache(TVek4FontUsage FontUsage, const QString &Text, TGPPointF Pt,
                                     bool bOnlyCalc, TGPRectF &Bounds, TTextRectPos PtPos);
TKtPathPtr TextPath_GetCachedAtLeftTop(TVek4FontUsage FontUsage, const QString &Text, TGPPointF Pt,
                                       bool bOnlyCalc, TGPRectF &Bounds);
// Measured and outlined unscaled, then both scaled by (ScaleX, ScaleY) about Pt. Not cached.
TKtPathPtr TextPath_GetScaledAtPos(TVek4FontUsage FontUsage, const QString &Text, TGPPointF Pt,
                                   bool bOnlyCalc, TGPRectF &Bounds, float ScaleX, float ScaleY,
                                   TTextRectPos PtPos);

// ---------------------------------------------------------------------------------------------
// Templates, spacing presets, colours

QString Template_GetFolder();
// Empty for an empty name, else the template folder + AName + ".@vekabc".
QString Template_GetFileName(const QString &AName);
// The names (without folder and extension) of the ".@vekabc" files directly in the template folder,
// sorted; empty when the folder is missing. Only the top level is listed, since Template_GetFileName
// finds templates there only.
QStringList Template_GetNameList();

// Both records to their defaults, then the preset.
void HorzSpacingFavorite_Apply(TVek4HorzSpacingFavorites APreset,
                               TrecVek4DocOptionsParam_HorzSpacing_AWCoef &AW,
                               TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef &Gap);
void HorzSpacing_AdjustScale(bool bNarrow, TrecVek4DocOptionsParam_HorzSpacing_AWCoef &AW,
                             TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef &Gap, float ZoomFactor);

TGPColor Color_SetAlpha(TGPColor AColor, uint8_t AAlpha);
// Alpha 255; each channel (A x (255 - AWeight) + B x AWeight) div 255.
TGPColor Color_Mix(TGPColor A, TGPColor B, uint8_t AWeight);
