#pragma once
// Records the score engine keeps about arcs, measures and systems, plus small layout records shared by
// the engine and the symbols that read them (temporary voices keep their own measure array). They hold
// no symbol, so they can be built, copied and tested without any drawing.

#include "MyUtils.Range.h"
#include "Vek4.Basic.Meter.h"
#include "Vek4.Symbol.Common.h"
#include "Vek4.Symbol.Records.h"

#include <cstdint>
#include <memory>
#include <vector>

// ---------------------------------------------------------------------------------------------------
// Arcs of the voice

struct TrecVek4ArcInfoItem {
    TKtRange BasicIndexRange;
    int32_t Depth_Start = -1;
    int32_t Depth_End = -1;
    TrecVek4ArcABCInfo ABCInfo;
    bool bTie = false;
    bool bWrap = false; // split across two lines
    int32_t LineIndex_Start = -1;
    int32_t LineIndex_End = -1;
    int32_t AttachIndex_Full = -1;
    int32_t AttachIndex_Left = -1;
    int32_t AttachIndex_Right = -1;

    // The line indexes are kept: the layout sets them after the arc index has been built.
    void SetToDefault();
    int32_t GetAttachIndex() const { return bWrap ? AttachIndex_Left : AttachIndex_Full; }
    bool IsForceVertLocation() const { return ABCInfo.ExtraVertOffsetCoef != 0; }
    bool WithTuplet() const { return ABCInfo.TupletNumber > 0; }
};

// ---------------------------------------------------------------------------------------------------
// Measures

enum TVek4MeasureRepeatType : uint8_t {
    mrtWithRepeatStart,
    mrtWithRepeatEnd,
    mrtWithFangZiStart,
    mrtWithFangZiEnd,
    mrtWithDC,
    mrtWithDS,
    mrtWithSegno,
    mrtWithFine,
    mrtWithCodaStart,
    mrtWithCodaEnd
};

// A set of TVek4MeasureRepeatType, bit n for ordinal n.
struct TVek4MeasureRepeatTypes {
    uint16_t Bits = 0;

    bool Contains(TVek4MeasureRepeatType T) const { return (Bits >> T) & 1u; }
    void Include(TVek4MeasureRepeatType T) { Bits = static_cast<uint16_t>(Bits | (1u << T)); }
    void Exclude(TVek4MeasureRepeatType T) { Bits = static_cast<uint16_t>(Bits & ~(1u << T)); }
    bool IsEmpty() const { return Bits == 0; }
    friend bool operator==(const TVek4MeasureRepeatTypes &, const TVek4MeasureRepeatTypes &) = default;
};

struct TrecVek4MeasureInfoItem_Song {
    int32_t SongIndex = 0;
    int32_t SystemMeasureIndexWithinSong = 0;
    int32_t PartIndex = 0;

    void SetToDefault() { *this = TrecVek4MeasureInfoItem_Song(); }
};

struct TrecVek4MeasureInfoItem_Repeat {
    TVek4MeasureRepeatTypes Types;
};

enum TVek4DVErrorType : uint8_t { detFine, detMaybe, detError, detBigError };

struct TrecVek4MeasureInfoItem {
    TKtRange BasicIndexRange;
    TrecVek4Meter Meterrr = TrecVek4Meter::Create(0, 0);
    TrecVek4Meter Meter_System = TrecVek4Meter::Create(0, 0);
    TrecVek4Meter Meter_Final = TrecVek4Meter::Create(0, 0); // the meter the measure is checked against
    std::vector<TrecVek4Meter> Meters_System;                // of the other parts of the system here
    float DVSum = 0;                                         // quarter notes
    TVek4DVErrorType ErrorType = detFine;
    TrecVek4MeasureInfoItem_Song SongInfo;
    TrecVek4MeasureInfoItem_Repeat RepeatInfo;

    // RepeatInfo is kept: the repeat pass fills it independently of the measure pass.
    void SetToDefault();
    // An empty measure and a free meter count as full; an invalid final meter never does.
    bool bDVSumIsFull() const;
    // The flag does not change the answer; callers pass it to say which measure they ask about.
    bool bWithDVError(bool bFirstOrLastMeasure) const { return !bDVSumIsFull(); }
    TVek4DVErrorType GetErrorType(bool bFirstOrLastMeasure) const;
    // The meter whose length is the measure's real length (k/8 under an eighth-note meter, else k/4);
    // the invalid meter when none fits, when that meter is as long as the final one, or for a free
    // final meter.
    TrecVek4Meter GetNewMeterFromRealDV() const;
};

// ---------------------------------------------------------------------------------------------------
// Lines of music

struct TrecVek4LineInfoItem {
    TKtRange BasicIndexRange;
    TKtRange MeasureIndexRange;
    bool bWithReturn = false; // the line ends with a Return
    float BaselineY = 0;      // mm on the line's page
    float VertOffset_BasicSymbol_Top = 0;
    float VertOffset_BasicSymbol_Bottom = 0;
    float VertOffset_FirstLyricLine = 0;
    TrecVek4CalcInfo_BoundsInfo Bounds;
    int32_t LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit = -1;
    int32_t LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound = -1;
    float ZoomFactor = 1.0f;

    void SetToDefault() { *this = TrecVek4LineInfoItem(); }
    // A line without measures holds only its Return.
    bool IsEmpty() const { return MeasureIndexRange.IsInvalidOrEmpty(); }
    // Cleared for an empty line.
    TKtRange GetBasicIndexRangeExcludeReturn() const;
    float GetBarlineTop() const;
    float GetBarlineBottom() const;
    float GetDigitMiddle() const;
    float GetBoundsTop() const { return float(Bounds.Layout.top()); }
    float GetBoundsBottom() const { return float(Bounds.Layout.bottom()); }
    float GetLyricOffsetY(int32_t VerseNumber) const;
};

// ---------------------------------------------------------------------------------------------------
// Systems of lines played together

struct TrecVek4SystemLineInfoItem {
    int32_t AttachIndex_Brace = -1;
    TKtRange LineIndexRange;
    int32_t MaxMeasureCount_Line = 0;
    int32_t MinMeasureCount_Line = 0;
    TKtRange MeasureIndexRange_Normal;
    TKtRange MeasureIndexRange_System;
    std::vector<int32_t> NonEmptyLineArray; // the line of each part, in part order
    std::vector<TrecVek4Meter> MeasureMeterArray;

    // -1 outside the parts.
    int32_t GetLineIndex(int32_t APartIndex) const;
    // -1 when the line is not a part of the system.
    int32_t GetPartIndex(int32_t ALineIndex) const;
    // Cleared for an invalid or empty part range, and for one that reaches past the parts.
    TKtRange GetLineRangeFromPartRange(const TKtRange &APartRange) const;
    int32_t GetPartsCount() const { return static_cast<int32_t>(NonEmptyLineArray.size()); }
    bool IsMultiParts() const { return GetPartsCount() > 1; }
    bool IsSinglePart() const { return GetPartsCount() < 2; }
    // The invalid meter (0/0) when no measure meter is known.
    TrecVek4Meter GetMeterForLastMeasure() const;
};

// ---------------------------------------------------------------------------------------------------
// Interactive changes of an advance-width (or dash or dot spacing) coefficient

enum TVek4InlineChangeAction_AWCoef : uint8_t {
    nicaAWCoef_None,
    nicaAWCoef_Unlock,
    nicaAWCoef_SetToValue,
    nicaAWCoef_SetToNextGrid,
    nicaAWCoef_SetToPrevGrid,
    nicaAWCoef_Increase_Small,
    nicaAWCoef_Increase_Large,
    nicaAWCoef_Decrease_Small,
    nicaAWCoef_Decrease_Large,
    nicaAWCoef_Zoom,
    nicaAWCoef_Delta
};

// The change, in main digit widths, that a grid or step action makes at page x PosX (mm): to the next or
// previous multiple of the spacing grid (a whole step when the nearest one is within a tenth of a step),
// or a fifth of a step or a whole step up or down; 0 for every other action.
float GetDelta_ForInlineChangeAction_AWCoef_FromPosX(TVek4InlineChangeAction_AWCoef AAction, float PosX);

// ---------------------------------------------------------------------------------------------------
// What the automatic advance width of one basic symbol depends on: the symbol and its right neighbour

struct TrecVek4HorzSpacingInfoForGetAW {
    TVek4SymbolType ThisSymbol_Type = sbstNone;
    TVek4SymbolType NextSymbol_Type = sbstNone;
    TVek4Duration ThisSymbol_Duration = sdNone;
    TVek4Duration NextSymbol_Duration = sdNone;
    float ThisSymbol_DV = 0;
    float NextSymbol_DV = 0;
    float ThisSymbol_RightWidth = 0;
    float NextSymbol_LeftWidth = 0;
    TrecVek4NoteStyleIndex ThisSymbol_NoteStyleIndex;
    TrecVek4NoteStyleIndex NextSymbol_NoteStyleIndex;
    float ThisSymbol_DigitWidth = 0;
    bool ThisSymbol_bAtFullBeat_After = false;
    bool NextSymbol_bWithLeftExtra = false; // a note with an accidental or grace notes in front
    bool ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked = false;

    // Nothing at all without Symbol_This; the next fields cleared without Symbol_Next.
    void InitializeFromSymbol(const TVek4Symbol *Symbol_This, const TVek4Symbol *Symbol_Next);
    bool IsInvalid() const { return ThisSymbol_Type == sbstNone; }
    bool ThisSymbolIsNote() const { return ThisSymbol_Type == sbstNote; }
    bool ThisSymbolIsReturn() const { return ThisSymbol_Type == sbstReturn; }
    bool NextSymbolIsNote() const { return NextSymbol_Type == sbstNote; }
    bool NextSymbolIsBarline() const { return NextSymbol_Type == sbstBarline; }
    // Nothing follows on the line: no next symbol, or a Return.
    bool ThisSymbolIsLastSymbol() const {
        return NextSymbol_Type == sbstNone || NextSymbol_Type == sbstReturn;
    }
    bool bAtFullBeat() const { return ThisSymbol_bAtFullBeat_After; }
    bool IsWithRightLine() const { return Duration_IsHalfOrLonger(ThisSymbol_Duration); }
    bool NextIsWithUnderline() const { return Duration_WithUnderline(NextSymbol_Duration); }
    // The coefficient at which this symbol and the next just touch; a Return's left width does not count.
    float GetAWCoefForNoGap() const;
};

// The automatic advance-width coefficient (digit widths) of one symbol before its right neighbour, under
// the document's spacing: the gap its kind and its neighbour's ask for, or the room its duration asks for.
float HorzSpacing_AutoGetAWCoef(const TrecVek4HorzSpacingInfoForGetAW &Info);

// The share of one note of a tuplet of n notes with u underlines, in quarter notes, when the tuplet
// names no length of its own; 0 for n <= 0 or an underline count outside 0..4. The page and the
// temporary voice both use it.
float Tuplet_GetNoteDV(int32_t n, int32_t u);
// Every coefficient of a row of basic symbols (none null), in order: a locked one is written again, the
// others get the automatic one; an accompaniment marker then moves close to the note it ends and, when
// the document compacts markers, it and the symbol before it shrink. Shared by the page model and
// temporary voices.
void HorzSpacing_AutoSetAWCoef(const std::vector<TVek4Symbol *> &ASymbols);

// ---------------------------------------------------------------------------------------------------
// Bar numbers, resizing, right lines

struct TrecVek4BarNumberMode {
    bool bEveryLine = false;
    int32_t EveryCount = 5;
    int32_t Start = 1;

    void SetToDefault() { *this = TrecVek4BarNumberMode(); }
};

struct TrecVek4BarNumberStyle {
    float PosYCoef = -2.0f;
    float ScaleXY = 1.0f;
    bool bOcupy = false;
    int32_t FrameType = 1;
    int32_t DigitCount = 2;

    void SetToDefault() { *this = TrecVek4BarNumberStyle(); }
};

enum TVek4SymbolResizeType : uint8_t { srtToLeft, srtToRight, srtToTop, srtToBottom };

struct TrecVek4SymbolResizeInfo {
    TVek4SymbolResizeType ResizeType = srtToRight;
    float LengthDelta = 0; // millimetres

    void Initialize(TVek4SymbolResizeType AResizeType, float ALengthDelta) {
        ResizeType = AResizeType;
        LengthDelta = ALengthDelta;
    }
    void SetToDefault() { Initialize(srtToRight, 0); }
    bool IsToLeft() const { return ResizeType == srtToLeft; }
    bool IsToRight() const { return ResizeType == srtToRight; }
    bool IsToTop() const { return ResizeType == srtToTop; }
    bool IsValid() const { return LengthDelta != 0; }
};

// A note and one of its right lines.
struct TrecVek4NormalIndexAndRightlineIndex {
    int32_t ASymbolIndex = -1;
    int32_t ARightlineIndex = -1;
};

// ---------------------------------------------------------------------------------------------------
// One symbol on its way into the engine's attach buffer

struct TrecVek4AttachBufferItem {
    std::unique_ptr<TVek4Symbol> Symbol; // handed to the attach buffer when the item is added
    int32_t SourceIndex = -1;            // the basic symbols it hangs on; -1 none
    int32_t SourceIndex2 = -1;
    TGPPointF AttachOffset;

    void Initialize(int32_t AStartIndex);
    void Initialize2_Full(int32_t AStartIndex, int32_t AEndIndex);
    void Initialize2_Left(int32_t AStartIndex, int32_t AEndIndex) {
        Initialize2_Full(AStartIndex, AEndIndex);
    }
    // A right part hangs on its end: the indexes are stored swapped.
    void Initialize2_Right(int32_t AStartIndex, int32_t AEndIndex) {
        Initialize2_Full(AEndIndex, AStartIndex);
    }
    // An articulation symbol at the document's scale for it, with default colour and style, built.
    void InitializeForArticulation(int32_t ASourceIndex, TVek4Articulation AArticulation);
    TVek4SymbolType GetSymbolType() const { return Symbol ? Symbol->SymbolType() : sbstNone; }
};

// Grows ATo by AValue: never shrinks, ignores a rectangle without area, and an empty ATo takes AValue.
// With bVertOnly only the vertical extent counts (as a 0.01 mm strip at AValue's centre when ATo is
// empty).
void AttachBounds_Merge(TGPRectF &ATo, const TGPRectF &AValue, bool bVertOnly = false);
// A strip 0.1 mm wide at one end of L: arcs and voltas claim only where they start or end.
TGPRectF AttachBounds_EndStrip(const TGPRectF &L, bool bAtRight);
// For a symbol just appended to an attach buffer at AAttachIndex: records the item's host, second index
// and offset in the symbol and, for a lyric, an articulation or an arc, joins the index and the symbol's
// boxes (moved by the offset) to the host's list of that kind. Answers whether the kind was one of those
// three; the page model registers its other kinds itself. Shared by the page model and temporary voices.
bool AttachItem_JoinHost(TVek4Symbol &AHost, TVek4Symbol &ASymbol, int32_t AAttachIndex,
                         const TrecVek4AttachBufferItem &AItem);
