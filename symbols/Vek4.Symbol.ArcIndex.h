#pragma once
// The arc index of a voice and the geometry of its arcs: one set of rules for the page model and for
// temporary voices, which keep arrays of their own.
//
// An arc array is in building order: by end index ascending and, for equal ends, by start index
// descending, so that the arcs inside an arc come before it. The queries answer arc item indexes.

#include "MyUtils.Range.h"
#include "Vek4.Symbol.Common.h"
#include "Vek4.Symbol.EngineInfo.h"

#include <cstdint>
#include <span>
#include <vector>

using TVek4ArcInfoArray = std::vector<TrecVek4ArcInfoItem>;
// The arcs as the queries read them.
using TVek4ArcSpan = std::span<const TrecVek4ArcInfoItem>;

// ---------------------------------------------------------------------------------------------------
// Building the index from the arc starts and endings written at the basic symbols

// Each ")" closes the nearest "(" still open before it, a symbol's own starts opening only after its
// endings are closed; unmatched starts and endings make no arc. The ranges come in building order.
TKtRangeArray ArcRangeArray_Pair(const std::vector<TVek4SymbolPtr> &ABasicSymbols);
// One cleared item per range.
TVek4ArcInfoArray ArcInfoArray_FromRanges(const TKtRangeArray &ARanges);
// In place: by start ascending, ties by end ascending; by end ascending, ties by start descending.
void ArcInfoArray_Sort_AccordingStartIndex(TVek4ArcInfoArray &AArcs);
void ArcInfoArray_Sort_AccordingEndIndex(TVek4ArcInfoArray &AArcs);
// Among the arcs sharing a start (an end) the shortest is 0, the next 1, and so on. Each sorts the array
// its way; after both, in that order, the array is back in building order.
void ArcInfoArray_GetArcDepth_Start(TVek4ArcInfoArray &AArcs);
void ArcInfoArray_GetArcDepth_End(TVek4ArcInfoArray &AArcs);
// Each arc takes the tuplet and placement options of the start written at its first symbol with its
// start depth; the cleared options when there is none.
void ArcInfoArray_GetABCInfo(TVek4ArcInfoArray &AArcs, const std::vector<TVek4SymbolPtr> &ABasicSymbols);
// Every basic symbol's pass flags: the first symbol of an arc starts it, its last ends it, the others
// inside are passed.
void ArcInfoArray_SetPassTypes(TVek4ArcSpan AArcs, const std::vector<TVek4SymbolPtr> &ABasicSymbols);

// ---------------------------------------------------------------------------------------------------
// Queries

// The first arc over exactly the smaller to the larger index; -1.
int32_t ArcInfoArray_BasicIndexOf(TVek4ArcSpan AArcs, int32_t BasicIndex1, int32_t BasicIndex2);
int32_t ArcInfoArray_BasicIndexOf(TVek4ArcSpan AArcs, const TKtRange &ABasicIndexRange);
// Both indexes are 0 or more and differ, no arc has that range, and none sticks out of it on one side
// while it sticks out of the arc on the other: arcs may nest and touch.
bool ArcInfoArray_CanAddArc(TVek4ArcSpan AArcs, int32_t BasicIndex1, int32_t BasicIndex2);
// The arcs whose range holds the index without ending at it.
std::vector<int32_t> ArcInfoArray_GetArcsPassBy(TVek4ArcSpan AArcs, int32_t ABasicIndex);
// The arcs starting at the index by end ascending; those ending at it by start ascending.
std::vector<int32_t> ArcInfoArray_GetArcArray_StartsFrom(TVek4ArcSpan AArcs, int32_t ABasicIndex);
// The arc indexes by start ascending, equal starts by end ascending and then by index.
std::vector<int32_t> ArcInfoArray_StartOrder(TVek4ArcSpan AArcs);
// The arcs starting at the index, as above, found by bisection of AStartOrder, the start order of AArcs;
// by a scan when AStartOrder is not one (its size differs).
std::vector<int32_t> ArcInfoArray_GetArcArray_StartsFrom(TVek4ArcSpan AArcs,
                                                         std::span<const int32_t> AStartOrder,
                                                         int32_t ABasicIndex);
std::vector<int32_t> ArcInfoArray_GetArcArray_EndsFrom(TVek4ArcSpan AArcs, int32_t ABasicIndex);
// The arcs lying inside the range (that range itself included), and with bIncludeWrappedArc every arc
// cut by a line end that shares a symbol with it; ascending. Empty for an invalid or empty range.
std::vector<int32_t> ArcInfoArray_GetArcsWithinBasicIndexRange(TVek4ArcSpan AArcs,
                                                               const TKtRange &ABasicIndexRange,
                                                               bool bIncludeWrappedArc);

// A tuplet over the range would cross no arc: arcs may lie inside it, around it or on exactly the same
// notes (a tuplet may lie on a slur of its notes), but none may stick out of it on one side only, or the
// brackets would pair differently and the number would go to another arc. False for an invalid range.
bool ArcInfoArray_CanAddTupletArc(TVek4ArcSpan AArcs, const TKtRange &ABasicIndexRange);

// ---------------------------------------------------------------------------------------------------
// Where arc marks stand in a voice text. Starts pair with the endings after them as brackets do; among
// the starts written at one symbol the shorter arcs stand nearer the pitch (depth 0 nearest), and the
// ")" of the arcs ending at one symbol follow each other in end-depth order.

// The text of arc AArc's start: the start written at its first symbol AFirst with the arc's start depth;
// invalid when there is none.
TKtRange ArcText_GetStartRange(const TrecVek4ArcInfoItem &AArc, const TVek4Symbol *AFirst);
// The ")" of arc AArc inside AEndings, the arc-endings token of its last symbol; invalid when the token
// has no character at the arc's end depth.
TKtRange ArcText_GetEndRange(const TrecVek4ArcInfoItem &AArc, const TKtRange &AEndings);
// Where the start of a new arc from AFirstIndex (symbol AFirst) to ALastIndex goes: at the start of the
// start of the longest arc from AFirstIndex that ends before ALastIndex (the new arc encloses it and is
// written before it), else right after AStartings, the first symbol's arc-starts token or the place
// where it goes, inside every arc from there. -1 when a start or the token's place cannot be found.
int32_t ArcText_GetNewStartPos(TVek4ArcSpan AArcs, int32_t AFirstIndex, const TVek4Symbol *AFirst,
                               const TKtRange &AStartings, int32_t ALastIndex);

// ---------------------------------------------------------------------------------------------------
// Geometry

// What the geometry reads of a voice while its basic symbols stand on one row, each at its x on the
// baseline y = 0: the symbols, the attach symbols made so far, the lines and the measures.
class TVek4ArcLayoutRow {
public:
    virtual ~TVek4ArcLayoutRow() = default;
    virtual const TVek4Symbol *Row_Basic(int32_t ABasicIndex) const = 0;
    virtual TVek4Symbol *Row_Attach(int32_t AAttachIndex) const = 0;
    // -1 for a symbol on no line.
    virtual int32_t Row_LineOf(int32_t ABasicIndex) const = 0;
    // The line's basic symbols without its Return.
    virtual TKtRange Row_LineRange(int32_t ALineIndex) const = 0;
    virtual int32_t Row_MeasureOf(int32_t ABasicIndex) const = 0;
};

// One arc's ends and shape. Offsets are millimetres from the first and the last symbol's position, y from
// the baseline (negative is up).
struct TrecVek4ArcBasicInfo {
    int32_t LineIndex_Start = -1;
    int32_t LineIndex_End = -1;
    bool bWrap = false;
    TVek4SymbolArcShape ArcShape = assEllipseFill;
    TGPPointF ArcOffset_Start;
    TGPPointF ArcOffset_End;
    float ArcLength_Full = 0;

    // Both ends lie on lines.
    bool IsValid() const { return LineIndex_Start >= 0 && LineIndex_End >= 0; }
};

// The arcs already made, as the arcs around them read them: the tops of their symbols, gathered so that
// an arc over many arcs (deep nesting, hundreds of tuplets on the same notes) finds the highest of them
// without walking them all. The layout makes the arcs in array order and adds each one here once its
// items are attached (its attach indexes and wrap flag set); the geometry of the next arc then reads the
// arcs before it from here, with the same results as from the arcs themselves.
class TVek4ArcTops {
public:
    explicit TVek4ArcTops(TVek4ArcSpan AArcs);
    // Arc AArcIndex, the next one in array order, has its symbols.
    void Add(const TVek4ArcLayoutRow &ARow, int32_t AArcIndex);
    // False when the array is not in building order or holds an arc that does not span two symbols:
    // the geometry then walks the arcs itself.
    bool IsUsable() const { return bUsable; }
    // The number of arcs added: the geometry of that arc reads them.
    int32_t AddedCount() const { return FAdded; }

    // What the geometry clears, of the arcs added (+infinity for none). The whole arcs starting at AFrom
    // or later: their tops.
    float FullTop(int32_t AFrom) const;
    // Under a left piece from AFrom to ALineEnd, the end of its line: the whole arcs within it and the
    // cut arcs that share a symbol with it (their left pieces): their tops.
    float LeftPieceTop(int32_t AFrom, int32_t ALineEnd) const;
    // Under a right piece from ALineStart: the arcs starting there or later and the cut arcs ending there
    // or later, as whole arcs or right pieces: their tops and their y.
    void RightPieceTop(int32_t ALineStart, float &ATop, float &AY) const;

private:
    // A minimum over keys 0 .. n-1: either one key lowered and a range read, or a range lowered and one
    // key read (LowerRange and LowestAt, never mixed with the other two).
    class TMinByKey {
    public:
        void Resize(int32_t ACount);
        void Lower(int32_t AKey, float AValue);
        float Lowest(int32_t AFrom, int32_t ATo) const;
        void LowerRange(int32_t AFrom, int32_t ATo, float AValue);
        float LowestAt(int32_t AKey) const;

    private:
        int32_t N = 0;
        std::vector<float> T;
    };

    // The first key at AIndex or after it; the last key at AIndex or before it.
    int32_t KeyFrom(int32_t AIndex) const;
    int32_t KeyTo(int32_t AIndex) const;

    TVek4ArcSpan FArcs;
    // The arcs' starts and ends, ascending, once each: the keys are places in it.
    std::vector<int32_t> FPlaces;
    int32_t FAdded = 0;
    bool bUsable = true;
    // By start: the whole arcs' tops; the tops of the whole arcs that end within their start line and of
    // the left pieces of cut arcs; the uncut arcs as whole arcs or right pieces, top and y.
    TMinByKey FullTopByStart, LeftTopByStart, RightTopByStart, RightYByStart;
    // The left pieces' tops over the symbols their arcs span; the right pieces' top and y by end.
    TMinByKey LeftTopOver, WrapRightTopByEnd, WrapRightYByEnd;
};

// The geometry of arc AArcIndex: ends just off its notes, at least 3 mm apart, above the articulations
// and the arcs inside it (those before it in the array, whose symbols exist), one nesting step higher
// per depth, level within a line, or where its forced coefficient puts them. Only the lines are set when
// an end lies on no line or its symbol is missing.
// ATops, when given and usable, holds exactly the arcs before AArcIndex.
TrecVek4ArcBasicInfo ArcGeometry_CalcBasicInfo(const TVek4ArcLayoutRow &ARow, TVek4ArcSpan AArcs,
                                               int32_t AArcIndex, const TVek4ArcTops *ATops = nullptr);

// The attach items of arc AArcIndex, each with a built arc symbol or none: a whole arc on its first
// symbol, or a left piece on its first symbol to the end of its first line and a right piece on its last
// symbol from the start of its last line, each at least 3 mm long. None when an end is missing or lies on
// no line. AInfo is the geometry they were made from.
void ArcGeometry_CreateAttachItems(const TVek4ArcLayoutRow &ARow, TVek4ArcSpan AArcs, int32_t AArcIndex,
                                   TrecVek4ArcBasicInfo &AInfo, TrecVek4AttachBufferItem &AItem_Full,
                                   TrecVek4AttachBufferItem &AItem_Left,
                                   TrecVek4AttachBufferItem &AItem_Right,
                                   const TVek4ArcTops *ATops = nullptr);
