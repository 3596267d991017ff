/*
 * Pairs arc starts and endings on the symbols of a voice into index ranges, numbers nested arcs by
 * depth, answers queries on them, and works out where each arc stands and which symbols draw it.
 * The geometry relies on the array being in end order, inner arc first, and on the depths and the
 * pass flags having been set beforehand. Arcs are then built in array order, because an arc is
 * lifted over the placed symbols of those before it. TVek4ArcTops keeps the tops of these in
 * trees; when it cannot be used, the same answer comes from walking the array.
 */
#include "Vek4.Symbol.ArcIndex.h"

#include "MyUtils.LookAhead.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.Arc.h"
#include "Vek4.Symbol.Note.h"

#include <algorithm>
#include <unordered_map>
#include <limits>

namespace {

// Floor for the full length of an arc and for both pieces of a cut one. It also catches a negative
// distance, as when the last symbol of a cut arc stands further left on its line than the first
// one does on its own.
constexpr float MinArcLength = 3.0f; // mm

int32_t StartOf(const TrecVek4ArcInfoItem &A) {
    return A.BasicIndexRange.StartIndex;
}
// The end is inclusive: it is the index of the symbol the arc ends on, not the one after it.
int32_t EndOf(const TrecVek4ArcInfoItem &A) {
    return A.BasicIndexRange.GetEndIndex();
}

// Numbers each run of arcs with equal keys 0, 1, 2, ... in array order.
void NumberRuns(TVek4ArcInfoArray &AArcs, int32_t (*AKey)(const TrecVek4ArcInfoItem &),
                int32_t TrecVek4ArcInfoItem::*ADepth) {
    // Compares neighbours only, so the array must already be sorted by the key. End indexes 4, 4,
    // 7 give depths 0, 1, 0.
    for (size_t i = 0; i < AArcs.size(); ++i) {
        const bool bSameRun = i > 0 && AKey(AArcs[i - 1]) == AKey(AArcs[i]);
        AArcs[i].*ADepth = bSameRun ? AArcs[i - 1].*ADepth + 1 : 0;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Building

TKtRangeArray ArcRangeArray_Pair(const std::vector<TVek4SymbolPtr> &ABasicSymbols) {
    TKtRangeArray Result;
    // One pass with a stack of open starts gives the pairs in the order of their ends, and for equal ends
    // the shorter arc first.
    std::vector<int32_t> Open;
    for (size_t i = 0; i < ABasicSymbols.size(); ++i) {
        // On a long song no symbol is in the cache any more: the record's pointer, and nearer the record
        // itself.
        if (i + KtLookAhead::ArcPairing < ABasicSymbols.size())
            ABasicSymbols[i + KtLookAhead::ArcPairing]->PrefetchABCAttachmentsInfoPtr();
        if (i + KtLookAhead::ArcPairingRecords < ABasicSymbols.size())
            ABasicSymbols[i + KtLookAhead::ArcPairingRecords]->PrefetchABCAttachmentsInfo();
        const TrecVek4ABCArcsInfo &A = ABasicSymbols[i]->ABCAttachmentsInfo().ArcInfo;
        // Endings are taken before the starts of the same symbol, so a symbol can close one arc
        // and open the next without pairing with itself. An ending with no open start is ignored.
        // With two starts on symbol 0 and one ending each on 1 and 2, the result is 0..1, then
        // 0..2.
        for (int32_t e = 0; e < A.ArcEndings && !Open.empty(); ++e) {
            Result.push_back(TKtRange::Create2(Open.back(), int32_t(i)));
            Open.pop_back();
        }
        // One entry per start, so several arcs can open on one symbol. Starts still open after the
        // last symbol yield no range.
        Open.insert(Open.end(), A.ArcStartings.size(), int32_t(i));
    }
    return Result;
}

// Item i belongs to range i. The other fields hold their defaults until the depth, ABC info and
// layout steps fill them.
TVek4ArcInfoArray ArcInfoArray_FromRanges(const TKtRangeArray &ARanges) {
    TVek4ArcInfoArray Result(ARanges.size());
    for (size_t i = 0; i < ARanges.size(); ++i) {
        Result[i].SetToDefault();
        Result[i].BasicIndexRange = ARanges[i];
    }
    return Result;
}

// For equal starts the shorter arc comes first, which is what gives the innermost arc Depth_Start
// 0.
void ArcInfoArray_Sort_AccordingStartIndex(TVek4ArcInfoArray &AArcs) {
    std::stable_sort(AArcs.begin(), AArcs.end(),
                     [](const TrecVek4ArcInfoItem &A, const TrecVek4ArcInfoItem &B) {
                         return StartOf(A) != StartOf(B) ? StartOf(A) < StartOf(B) : EndOf(A) < EndOf(B);
                     });
}

// For equal ends the later start, and so the shorter arc, comes first. ArcRangeArray_Pair yields
// this same order, and FirstArcEndingFrom and TVek4ArcTops depend on it.
void ArcInfoArray_Sort_AccordingEndIndex(TVek4ArcInfoArray &AArcs) {
    std::stable_sort(AArcs.begin(), AArcs.end(),
                     [](const TrecVek4ArcInfoItem &A, const TrecVek4ArcInfoItem &B) {
                         return EndOf(A) != EndOf(B) ? EndOf(A) < EndOf(B) : StartOf(A) > StartOf(B);
                     });
}

// Sorts the caller's array in place, so arc indexes taken earlier no longer hold. Arcs 2..5 and
// 2..7 get Depth_Start 0 and 1.
void ArcInfoArray_GetArcDepth_Start(TVek4ArcInfoArray &AArcs) {
    ArcInfoArray_Sort_AccordingStartIndex(AArcs);
    NumberRuns(AArcs, StartOf, &TrecVek4ArcInfoItem::Depth_Start);
}

// Also reorders the array. Run after ArcInfoArray_GetArcDepth_Start, it leaves the arcs in the end
// order the geometry needs. Arcs 4..7 and 2..7 get Depth_End 0 and 1.
void ArcInfoArray_GetArcDepth_End(TVek4ArcInfoArray &AArcs) {
    ArcInfoArray_Sort_AccordingEndIndex(AArcs);
    NumberRuns(AArcs, EndOf, &TrecVek4ArcInfoItem::Depth_End);
}

// Needs Depth_Start to be set, since the depth is what ties an arc to one of the starts of its
// first symbol. An arc whose start lies outside the symbols keeps the default info.
void ArcInfoArray_GetABCInfo(TVek4ArcInfoArray &AArcs, const std::vector<TVek4SymbolPtr> &ABasicSymbols) {
    // A symbol with many starts (hundreds of tuplets on one note) has its first start of each depth
    // listed once, rather than its starts searched for every arc from it.
    constexpr size_t FewStarts = 8;
    std::unordered_map<int32_t, std::vector<int32_t>> FirstOfDepth;
    for (TrecVek4ArcInfoItem &Arc : AArcs) {
        Arc.ABCInfo.SetToDefault();
        const int32_t s = StartOf(Arc);
        if (s < 0 || size_t(s) >= ABasicSymbols.size()) continue;
        const TrecVek4ABCArcsInfo &Info = ABasicSymbols[size_t(s)]->ABCAttachmentsInfo().ArcInfo;
        const int32_t Count = int32_t(Info.ArcStartings.size());
        // The table has room for depths 0 to Count - 1 only, so an arc with a depth outside that
        // range goes to the search as well.
        if (size_t(Count) <= FewStarts || Arc.Depth_Start < 0 || Arc.Depth_Start >= Count) {
            Info.GetArcABCInfoFromDepth(Arc.Depth_Start, Arc.ABCInfo);
            continue;
        }
        std::vector<int32_t> &First = FirstOfDepth[s];
        if (First.empty()) {
            First.assign(size_t(Count), -1);
            // Runs backwards so that the lowest index is written last and wins when two starts
            // have the same depth.
            for (int32_t i = Count - 1; i >= 0; --i)
                if (const int32_t d = Info.ArcStartings[size_t(i)].Depth; d >= 0 && d < Count)
                    First[size_t(d)] = i;
        }
        // An entry of -1 means no start has this depth, and the arc keeps its default info.
        if (const int32_t i = First[size_t(Arc.Depth_Start)]; i >= 0)
            Arc.ABCInfo = Info.ArcStartings[size_t(i)].ABCInfo;
    }
}

// The flags of all symbols are reset before the first arc is marked, so the result depends on
// nothing but the arcs passed in. Arc 2..6 marks 2 as start, 6 as end and 3 to 5 as passed.
void ArcInfoArray_SetPassTypes(TVek4ArcSpan AArcs, const std::vector<TVek4SymbolPtr> &ABasicSymbols) {
    const int32_t n = int32_t(ABasicSymbols.size());
    for (int32_t i = 0; i < n; ++i) {
        // As above: the flags of a symbol ahead, to be written.
        if (i + KtLookAhead::ArcPassTypes < n)
            __builtin_prefetch(&ABasicSymbols[size_t(i + KtLookAhead::ArcPassTypes)]->CalcInfo.Arc, 1);
        ABasicSymbols[size_t(i)]->CalcInfo.Arc.SetToDefault();
    }
    // Every arc marks its first symbol, its last one and, through a count of the arcs open at each symbol,
    // those between: nested arcs over long passages cost no more than their ends.
    std::vector<int32_t> PassDelta;
    for (const TrecVek4ArcInfoItem &Arc : AArcs) {
        const int32_t s = StartOf(Arc), e = EndOf(Arc);
        // The range is clipped to the symbols present. An end that was clipped away is not marked:
        // an arc from -1 to 3 marks no start, and symbols 0 to 2 count as passed.
        int32_t From = std::max(s, 0), To = std::min(e, n - 1);
        if (From > To) continue;
        if (From == s) ABasicSymbols[size_t(From++)]->CalcInfo.Arc.Include(aptStart);
        // The test of To against From keeps an arc on a single symbol from being marked as an end
        // too, as From has already moved past it.
        if (To == e && To >= From) ABasicSymbols[size_t(To--)]->CalcInfo.Arc.Include(aptEnd);
        if (From > To) continue;
        // Allocated on the first arc that has symbols between its ends. The extra element takes
        // the decrement at To + 1 when To is the last symbol.
        if (PassDelta.empty()) PassDelta.assign(size_t(n) + 1, 0);
        ++PassDelta[size_t(From)];
        --PassDelta[size_t(To) + 1];
    }
    // The running sum of the differences is the number of arcs open over symbol i. Arc 2..6 adds 1
    // at 3 and takes it off at 6, so the sum is 1 at 3, 4 and 5.
    int32_t Open = 0;
    for (size_t i = 0; i < PassDelta.size() && i < size_t(n); ++i)
        if ((Open += PassDelta[i]) > 0) ABasicSymbols[i]->CalcInfo.Arc.Include(aptPass);
}

// ---------------------------------------------------------------------------------------------------
// Queries

int32_t ArcInfoArray_BasicIndexOf(TVek4ArcSpan AArcs, int32_t BasicIndex1, int32_t BasicIndex2) {
    return ArcInfoArray_BasicIndexOf(
        AArcs, TKtRange::Create2(std::min(BasicIndex1, BasicIndex2), std::max(BasicIndex1, BasicIndex2)));
}

// Matches the whole range, not an overlap, and gives the first match in array order or -1.
int32_t ArcInfoArray_BasicIndexOf(TVek4ArcSpan AArcs, const TKtRange &ABasicIndexRange) {
    for (size_t i = 0; i < AArcs.size(); ++i)
        if (AArcs[i].BasicIndexRange == ABasicIndexRange) return int32_t(i);
    return -1;
}

// The two indexes may come in either order. A second arc over the same two symbols is refused by a
// test of its own, apart from the intersection test.
bool ArcInfoArray_CanAddArc(TVek4ArcSpan AArcs, int32_t BasicIndex1, int32_t BasicIndex2) {
    if (BasicIndex1 < 0 || BasicIndex2 < 0 || BasicIndex1 == BasicIndex2) return false;
    const TKtRange R =
        TKtRange::Create2(std::min(BasicIndex1, BasicIndex2), std::max(BasicIndex1, BasicIndex2));
    for (const TrecVek4ArcInfoItem &Arc : AArcs)
        if (Arc.BasicIndexRange == R || TKtRange::IsRealIntersect(Arc.BasicIndexRange, R)) return false;
    return true;
}

// An arc counts on the symbol it starts from but not on the one it ends on: arc 2..5 is found for
// 2, 3 and 4. The result is in array order.
std::vector<int32_t> ArcInfoArray_GetArcsPassBy(TVek4ArcSpan AArcs, int32_t ABasicIndex) {
    std::vector<int32_t> Result;
    for (size_t i = 0; i < AArcs.size(); ++i)
        if (AArcs[i].BasicIndexRange.Include(ABasicIndex) && EndOf(AArcs[i]) != ABasicIndex)
            Result.push_back(int32_t(i));
    return Result;
}

std::vector<int32_t> ArcInfoArray_GetArcArray_StartsFrom(TVek4ArcSpan AArcs, int32_t ABasicIndex) {
    std::vector<int32_t> Result;
    for (size_t i = 0; i < AArcs.size(); ++i)
        if (StartOf(AArcs[i]) == ABasicIndex) Result.push_back(int32_t(i));
    std::stable_sort(Result.begin(), Result.end(),
                     [&](int32_t a, int32_t b) { return EndOf(AArcs[size_t(a)]) < EndOf(AArcs[size_t(b)]); });
    return Result;
}

// Gives the arc indexes by start, then end, without moving the arcs. The last comparison, by
// index, makes the order total, so the unstable sort gives the same sequence as the stable one in
// the scanning lookup.
std::vector<int32_t> ArcInfoArray_StartOrder(TVek4ArcSpan AArcs) {
    std::vector<int32_t> Order(AArcs.size());
    for (size_t i = 0; i < Order.size(); ++i)
        Order[i] = int32_t(i);
    std::sort(Order.begin(), Order.end(), [&](int32_t a, int32_t b) {
        const TrecVek4ArcInfoItem &A = AArcs[size_t(a)], &B = AArcs[size_t(b)];
        if (StartOf(A) != StartOf(B)) return StartOf(A) < StartOf(B);
        if (EndOf(A) != EndOf(B)) return EndOf(A) < EndOf(B);
        return a < b;
    });
    return Order;
}

std::vector<int32_t> ArcInfoArray_GetArcArray_StartsFrom(TVek4ArcSpan AArcs,
                                                         std::span<const int32_t> AStartOrder,
                                                         int32_t ABasicIndex) {
    // An order of a different length cannot belong to these arcs, so they are scanned instead. An
    // order of equal length is taken as it is, so it must be rebuilt after the arcs are changed or
    // sorted.
    if (AStartOrder.size() != AArcs.size()) return ArcInfoArray_GetArcArray_StartsFrom(AArcs, ABasicIndex);
    // A binary search finds the first arc from this symbol. Those that follow are already by end,
    // so the result needs no sort.
    const auto First = std::partition_point(AStartOrder.begin(), AStartOrder.end(), [&](int32_t a) {
        return StartOf(AArcs[size_t(a)]) < ABasicIndex;
    });
    std::vector<int32_t> Result;
    for (auto i = First; i != AStartOrder.end() && StartOf(AArcs[size_t(*i)]) == ABasicIndex; ++i)
        Result.push_back(*i);
    return Result;
}

// Sorted by start, so the outermost arc comes first, the reverse of the Depth_End order.
std::vector<int32_t> ArcInfoArray_GetArcArray_EndsFrom(TVek4ArcSpan AArcs, int32_t ABasicIndex) {
    std::vector<int32_t> Result;
    for (size_t i = 0; i < AArcs.size(); ++i)
        if (AArcs[i].BasicIndexRange.IsNonEmpty() && EndOf(AArcs[i]) == ABasicIndex)
            Result.push_back(int32_t(i));
    std::stable_sort(Result.begin(), Result.end(), [&](int32_t a, int32_t b) {
        return StartOf(AArcs[size_t(a)]) < StartOf(AArcs[size_t(b)]);
    });
    return Result;
}

// Takes arcs lying wholly inside the range and, on request, those cut by a line end that merely
// touch it. bWrap must therefore be up to date.
std::vector<int32_t> ArcInfoArray_GetArcsWithinBasicIndexRange(TVek4ArcSpan AArcs,
                                                               const TKtRange &ABasicIndexRange,
                                                               bool bIncludeWrappedArc) {
    std::vector<int32_t> Result;
    if (ABasicIndexRange.IsInvalidOrEmpty()) return Result;
    for (size_t i = 0; i < AArcs.size(); ++i) {
        const TrecVek4ArcInfoItem &A = AArcs[i];
        if (ABasicIndexRange.Include(A.BasicIndexRange) ||
            (bIncludeWrappedArc && A.bWrap && A.BasicIndexRange.IntersectsWith(ABasicIndexRange)))
            Result.push_back(int32_t(i));
    }
    return Result;
}

// Unlike ArcInfoArray_CanAddArc there is no separate test for an equal range; the intersection
// test alone decides.
bool ArcInfoArray_CanAddTupletArc(TVek4ArcSpan AArcs, const TKtRange &ABasicIndexRange) {
    if (ABasicIndexRange.IsInvalidOrEmpty()) return false;
    return std::none_of(AArcs.begin(), AArcs.end(), [&](const TrecVek4ArcInfoItem &Arc) {
        return TKtRange::IsRealIntersect(Arc.BasicIndexRange, ABasicIndexRange);
    });
}

// ---------------------------------------------------------------------------------------------------
// Arc marks in the text

TKtRange ArcText_GetStartRange(const TrecVek4ArcInfoItem &AArc, const TVek4Symbol *AFirst) {
    // The start is found by depth, so Depth_Start must match the symbol's current starts. A start
    // without text of its own is passed over, and the result is then invalid.
    if (!AFirst) return TKtRange::Invalid();
    for (const TrecVek4ABCArcStartingsInfoItem &Start : AFirst->ABCAttachmentsInfo().ArcInfo.ArcStartings)
        if (Start.Depth == AArc.Depth_Start && Start.TextRange.IsNonEmpty()) return Start.TextRange;
    return TKtRange::Invalid();
}

// One character per ending, the innermost arc's first. With endings from position 10 of length 3,
// an arc of Depth_End 1 has the range at 11 of length 1.
TKtRange ArcText_GetEndRange(const TrecVek4ArcInfoItem &AArc, const TKtRange &AEndings) {
    if (!AEndings.IsNonEmpty() || AArc.Depth_End < 0 || AArc.Depth_End >= AEndings.Length)
        return TKtRange::Invalid();
    return TKtRange::Create(AEndings.StartIndex + AArc.Depth_End, 1);
}

int32_t ArcText_GetNewStartPos(TVek4ArcSpan AArcs, int32_t AFirstIndex, const TVek4Symbol *AFirst,
                               const TKtRange &AStartings, int32_t ALastIndex) {
    if (!AStartings.IsValid()) return -1;
    // With marks at 10 for an arc to symbol 9 and at 11 for one to symbol 5, a new arc to 7 starts
    // at 12, moves to 11 in front of the arc it encloses, and stops at the arc to 9. The new mark
    // then stands between the two.
    int32_t Pos = AStartings.StartIndex + AStartings.Length; // inside every arc from here
    // By end index: the last arc the new one encloses is written first among those it encloses.
    for (int32_t a : ArcInfoArray_GetArcArray_StartsFrom(AArcs, AFirstIndex)) {
        const TrecVek4ArcInfoItem &Arc = AArcs[size_t(a)];
        if (EndOf(Arc) > ALastIndex) break;
        const TKtRange S = ArcText_GetStartRange(Arc, AFirst);
        // An enclosed arc without a mark in the text leaves no position to write before, so the
        // caller gets -1 rather than a guess.
        if (!S.IsNonEmpty()) return -1;
        Pos = S.StartIndex;
    }
    return Pos;
}

// ---------------------------------------------------------------------------------------------------
// Geometry

namespace {

// y := v when v is higher (smaller).
void Raise(float &y, float v) {
    y = std::min(y, v);
}

// Where an end of an arc rests: a gap above the articulations of its symbol, or above its digits and
// chord when it has none.
float EndRestY(const TVek4Symbol &X, float AGap) {
    if (!X.CalcInfo.AttachmentsInfo().Articulations().AttachIndexArray.empty())
        return X.CalcInfo.GetArticulationsTop() - AGap;
    if (X.IsNote()) return float(static_cast<const TVek4SymbolNote &>(X).BasicBounds().top()) - AGap;
    return float(X.CalcInfo.Bounds_Self.Layout.top()) - AGap;
}

// The highest of 0 and the articulation tops of the symbols AFrom..ATo; false when there are none.
bool ArticulationsTop(const TVek4ArcLayoutRow &ARow, int32_t AFrom, int32_t ATo, float &ATop) {
    // Starting from 0 keeps tops below the zero line from counting. The result says whether there
    // were symbols, not articulations, so an arc over plain symbols is still lifted clear of 0.
    // Neighbouring ends give an empty span and false.
    ATop = 0;
    bool bAny = false;
    for (int32_t i = AFrom; i <= ATo; ++i)
        if (const TVek4Symbol *X = ARow.Row_Basic(i)) {
            ATop = std::min(ATop, X->CalcInfo.GetArticulationsTop());
            bAny = true;
        }
    return bAny;
}

// The top of an attached arc symbol as it will stand: its offset less its height.
float ArcSymbolTop(TVek4Symbol &A) {
    // AttachPosxxx must already be set for the arc symbol. An offset of -4 with a height of 1.5
    // gives a top of -5.5.
    return float(A.CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.y()) - float(A.Bounds().height());
}

// The first arc before AArcIndex that ends at AMinEnd or later. The array is in end order, so every arc
// that can lie under a part of arc AArcIndex from AMinEnd on is between it and AArcIndex: the search
// stays within the arc's range.
int32_t FirstArcEndingFrom(TVek4ArcSpan AArcs, int32_t AArcIndex, int32_t AMinEnd) {
    const auto It =
        std::partition_point(AArcs.begin(), AArcs.begin() + AArcIndex,
                             [AMinEnd](const TrecVek4ArcInfoItem &A) { return EndOf(A) < AMinEnd; });
    return int32_t(It - AArcs.begin());
}

} // namespace

// ---- The tops of the arcs made so far

namespace {

// The neutral value for a minimum. Queries return it when nothing lies in the range, and callers
// compare with it before using a top.
constexpr float kNone = std::numeric_limits<float>::infinity();

} // namespace

// A binary tree in one array: key k is the leaf at k + N, and the parent of node p is p / 2. A
// tree is used either with Lower and Lowest or with LowerRange and LowestAt. The pairs must not be
// mixed, because a node means the minimum below it in the first and a value covering its whole
// span in the second.
void TVek4ArcTops::TMinByKey::Resize(int32_t ACount) {
    N = ACount;
    T.assign(size_t(2 * N), kNone);
}

void TVek4ArcTops::TMinByKey::Lower(int32_t AKey, float AValue) {
    for (int32_t p = AKey + N; p >= 1; p >>= 1)
        Raise(T[size_t(p)], AValue);
}

// Both ends are clamped, and a range that comes out empty gives kNone. With N = 4 and keys 1 to 3,
// l = 5 and r = 8: node 5 is taken, then node 3, which covers keys 2 and 3.
float TVek4ArcTops::TMinByKey::Lowest(int32_t AFrom, int32_t ATo) const {
    float m = kNone;
    for (int32_t l = std::max(AFrom, 0) + N, r = std::min(ATo, N - 1) + N + 1; l < r; l >>= 1, r >>= 1) {
        if (l & 1) Raise(m, T[size_t(l++)]);
        if (r & 1) Raise(m, T[size_t(--r)]);
    }
    return m;
}

// Visits the same nodes as Lowest but writes to them, leaving the leaves below untouched. LowestAt
// collects these values on its way from the leaf to the root.
void TVek4ArcTops::TMinByKey::LowerRange(int32_t AFrom, int32_t ATo, float AValue) {
    for (int32_t l = std::max(AFrom, 0) + N, r = std::min(ATo, N - 1) + N + 1; l < r; l >>= 1, r >>= 1) {
        if (l & 1) Raise(T[size_t(l++)], AValue);
        if (r & 1) Raise(T[size_t(--r)], AValue);
    }
}

float TVek4ArcTops::TMinByKey::LowestAt(int32_t AKey) const {
    float m = kNone;
    for (int32_t p = AKey + N; p >= 1; p >>= 1)
        Raise(m, T[size_t(p)]);
    return m;
}

TVek4ArcTops::TVek4ArcTops(TVek4ArcSpan AArcs) : FArcs(AArcs) {
    // The queries stand for walks over the arcs before an arc in building order, each spanning at least
    // two symbols; any other array is walked.
    for (size_t i = 0; i < AArcs.size() && bUsable; ++i) {
        const int32_t s = StartOf(AArcs[i]), e = EndOf(AArcs[i]);
        bUsable = s >= 0 && e > s;
        if (i > 0) {
            const int32_t ps = StartOf(AArcs[i - 1]), pe = EndOf(AArcs[i - 1]);
            bUsable = bUsable && (pe < e || (pe == e && ps >= s));
        }
        FPlaces.push_back(s);
        FPlaces.push_back(e);
    }
    if (!bUsable || AArcs.empty()) return;
    // Keys are ranks among the distinct start and end indexes, so the size of the trees follows
    // the number of arcs and not the length of the voice.
    std::sort(FPlaces.begin(), FPlaces.end());
    FPlaces.erase(std::unique(FPlaces.begin(), FPlaces.end()), FPlaces.end());
    for (TMinByKey *K : {&FullTopByStart, &LeftTopByStart, &RightTopByStart, &RightYByStart, &LeftTopOver,
                         &WrapRightTopByEnd, &WrapRightYByEnd})
        K->Resize(int32_t(FPlaces.size()));
}

// The first place at or after the index, while KeyTo gives the last at or before it. For places 2,
// 5, 9, KeyFrom(3) and KeyTo(8) are both 1. Past the last place KeyFrom gives the number of
// places, and before the first KeyTo gives -1; both make an empty range.
int32_t TVek4ArcTops::KeyFrom(int32_t AIndex) const {
    return int32_t(std::lower_bound(FPlaces.begin(), FPlaces.end(), AIndex) - FPlaces.begin());
}

int32_t TVek4ArcTops::KeyTo(int32_t AIndex) const {
    return int32_t(std::upper_bound(FPlaces.begin(), FPlaces.end(), AIndex) - FPlaces.begin()) - 1;
}

void TVek4ArcTops::Add(const TVek4ArcLayoutRow &ARow, int32_t AArcIndex) {
    if (!bUsable) return;
    // Arcs must be added one by one in array order, after their symbols are placed. A step out of
    // order turns the index off for good, and the geometry goes back to walking the arcs.
    if (AArcIndex != FAdded || size_t(AArcIndex) >= FArcs.size()) {
        bUsable = false;
        return;
    }
    ++FAdded;
    const TrecVek4ArcInfoItem &Arc = FArcs[size_t(AArcIndex)];
    const int32_t s = KeyFrom(StartOf(Arc)), e = KeyFrom(EndOf(Arc));
    TVek4Symbol *Full = ARow.Row_Attach(Arc.AttachIndex_Full);
    if (Full) FullTopByStart.Lower(s, ArcSymbolTop(*Full));
    // As the walks take them: a whole arc, else the piece on the side asked.
    if (TVek4Symbol *L = Full ? Full : ARow.Row_Attach(Arc.AttachIndex_Left)) {
        const float Top = ArcSymbolTop(*L);
        // LeftPieceTop limits the start of an arc but not its end, so a whole arc that runs past
        // the end of its line has to be kept out here.
        const int32_t Line = ARow.Row_LineOf(StartOf(Arc));
        // A cut arc is entered twice: by its start, for pieces that begin before it, and over its
        // whole span, for pieces that begin inside it. Being found both ways does no harm to a
        // minimum.
        if (Arc.bWrap) {
            LeftTopByStart.Lower(s, Top);
            LeftTopOver.LowerRange(s, e, Top);
        } else if (Line >= 0 && EndOf(Arc) <= ARow.Row_LineRange(Line).GetEndIndex())
            LeftTopByStart.Lower(s, Top);
    }
    if (TVek4Symbol *R = Full ? Full : ARow.Row_Attach(Arc.AttachIndex_Right)) {
        const float Top = ArcSymbolTop(*R), Y = float(R->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.y());
        // A cut arc lies under a right piece when its end reaches that line, wherever it starts,
        // so it is keyed by its end. A whole arc must start on the line and is keyed by its start.
        if (Arc.bWrap) {
            WrapRightTopByEnd.Lower(e, Top);
            WrapRightYByEnd.Lower(e, Y);
        } else {
            RightTopByStart.Lower(s, Top);
            RightYByStart.Lower(s, Y);
        }
    }
}

// No upper limit is needed: the arcs added so far end no later than the one being placed, so those
// starting at or after AFrom lie within it.
float TVek4ArcTops::FullTop(int32_t AFrom) const {
    return FullTopByStart.Lowest(KeyFrom(AFrom), int32_t(FPlaces.size()) - 1);
}

float TVek4ArcTops::LeftPieceTop(int32_t AFrom, int32_t ALineEnd) const {
    // The whole arcs within the piece and the cut arcs starting on it, by start; the cut arcs from
    // before it that reach it, by the symbols they span.
    float m = LeftTopByStart.Lowest(KeyFrom(AFrom), KeyTo(ALineEnd));
    const int32_t At = KeyFrom(AFrom);
    // LeftTopOver is read only if AFrom is itself a place, since the key of the next place could
    // belong to an arc that does not reach AFrom.
    if (size_t(At) < FPlaces.size() && FPlaces[size_t(At)] == AFrom) Raise(m, LeftTopOver.LowestAt(At));
    return m;
}

void TVek4ArcTops::RightPieceTop(int32_t ALineStart, float &ATop, float &AY) const {
    const int32_t From = KeyFrom(ALineStart), Last = int32_t(FPlaces.size()) - 1;
    ATop = std::min(RightTopByStart.Lowest(From, Last), WrapRightTopByEnd.Lowest(From, Last));
    AY = std::min(RightYByStart.Lowest(From, Last), WrapRightYByEnd.Lowest(From, Last));
}

// An index out of range or a missing end symbol gives a result that is not valid, which callers
// must test. The offsets are relative to the first and the last symbol, with y growing downwards.
TrecVek4ArcBasicInfo ArcGeometry_CalcBasicInfo(const TVek4ArcLayoutRow &ARow, TVek4ArcSpan AArcs,
                                               int32_t AArcIndex, const TVek4ArcTops *ATops) {
    TrecVek4ArcBasicInfo Info;
    const TrecVek4DocOptions &O = DocOptions();
    Info.ArcShape = O.Param_Arc.DefaultShape;
    if (AArcIndex < 0 || size_t(AArcIndex) >= AArcs.size()) return Info;
    const TrecVek4ArcInfoItem &Arc = AArcs[size_t(AArcIndex)];
    const int32_t s = StartOf(Arc), e = EndOf(Arc);
    const TVek4Symbol *S = ARow.Row_Basic(s);
    const TVek4Symbol *E = ARow.Row_Basic(e);
    Info.LineIndex_Start = S ? ARow.Row_LineOf(s) : -1;
    Info.LineIndex_End = E ? ARow.Row_LineOf(e) : -1;
    if (!Info.IsValid()) return Info;
    Info.bWrap = Info.LineIndex_Start != Info.LineIndex_End;

    const TGPSizeF Digit = DocOptions_GetDigitSize();
    const float w = float(Digit.width()), h = float(Digit.height());
    // An end shared with another arc moves inwards, so that the two arcs do not meet.
    const float StartX = S->CalcInfo.Arc.Has(aptEnd) ? 0.1f * w : -0.1f * w;
    const float EndX = E->CalcInfo.Arc.Has(aptStart) ? -0.1f * w : 0.1f * w;
    // Reads the flags from ArcInfoArray_SetPassTypes. With a digit width of 2, symbols at 10 and
    // 30 give 20.4 when neither end is shared, and 19.6 when both are.
    Info.ArcLength_Full = std::max(MinArcLength, float(E->GetPos().x() - S->GetPos().x()) - StartX + EndX);

    const bool bOverMeasure = ARow.Row_MeasureOf(s) != ARow.Row_MeasureOf(e);
    Info.ArcShape = O.Param_Arc.GetArcShape(Info.bWrap, bOverMeasure, Info.ArcLength_Full);
    float H = 0, T = 0;
    TVek4SymbolArc::GetArcHeightAndThickness(Info.ArcShape, Info.ArcLength_Full, S->GetNoteStyleIndex(), H,
                                             T);

    const float Gap = O.Param_Arc.GapCoefY_Arc_Underlay * h;
    const float q = 0.25f * h;
    // From here on both ends only move up until the forced offset: Raise keeps the smaller y, so
    // the order of the obstacles does not matter.
    float StartY = EndRestY(*S, Gap);
    float EndY = EndRestY(*E, Gap);

    // The arcs made before this one, from the index when it holds exactly them.
    const bool bTops = ATops && ATops->IsUsable() && ATops->AddedCount() == AArcIndex;
    float m = 0;
    if (!Info.bWrap) {
        // Over what stands between the ends, then over the whole arcs inside this one.
        if (ArticulationsTop(ARow, s + 1, e - 1, m)) {
            // The apex stands H above the ends, so this puts it q above the obstacle. With m = -4,
            // q = 0.5 and H = 2 the ends go to -2.5 and the apex to -4.5.
            Raise(StartY, m - q + H);
            Raise(EndY, m - q + H);
        }
        // The arcs before this one in building order end within it; those starting within it lie in it.
        if (bTops) {
            const float Top = ATops->FullTop(s);
            if (Top < kNone) {
                // Must stay the same formula as in the walk below, or the layout would depend on
                // whether the index was usable.
                const float v = Top - q + H + 0.5f * T;
                Raise(StartY, v);
                Raise(EndY, v);
            }
        } else
            for (int32_t k = FirstArcEndingFrom(AArcs, AArcIndex, s); k < AArcIndex; ++k) {
                const TrecVek4ArcInfoItem &Inner = AArcs[size_t(k)];
                TVek4Symbol *A = ARow.Row_Attach(Inner.AttachIndex_Full);
                // The search for the first arc looks at ends alone, so an arc that starts before
                // this one still has to be dropped here.
                if (!A || !Arc.BasicIndexRange.Include(Inner.BasicIndexRange)) continue;
                const float v = ArcSymbolTop(*A) - q + H + 0.5f * T;
                Raise(StartY, v);
                Raise(EndY, v);
            }
    } else {
        // Each piece clears what lies under it on its own line: the left piece from the first symbol to
        // its line's end, the right piece from its line's start to the last symbol.
        const TKtRange Left =
            TKtRange::Create2(s, std::max(s, ARow.Row_LineRange(Info.LineIndex_Start).GetEndIndex()));
        // Without a valid line start the right piece shrinks to the last symbol alone. The end
        // symbols are left out of both articulation checks, as EndRestY has already dealt with
        // them.
        const int32_t EndLineStart = ARow.Row_LineRange(Info.LineIndex_End).StartIndex;
        const TKtRange Right = TKtRange::Create2(EndLineStart >= 0 ? std::min(EndLineStart, e) : e, e);
        if (ArticulationsTop(ARow, s + 1, Left.GetEndIndex(), m)) Raise(StartY, m - q + H);
        if (ArticulationsTop(ARow, Right.StartIndex, e - 1, m)) Raise(EndY, m - q + H);
        // The same choice TVek4ArcTops makes by its keys: whole arcs inside the piece, and cut
        // arcs that touch it.
        auto Under = [](const TrecVek4ArcInfoItem &A, const TKtRange &R) {
            return R.Include(A.BasicIndexRange) || (A.bWrap && A.BasicIndexRange.IntersectsWith(R));
        };
        if (bTops) {
            const float LeftTop = ATops->LeftPieceTop(s, Left.GetEndIndex());
            if (LeftTop < kNone) Raise(StartY, LeftTop - q + H);
            float RightTop = kNone, RightY = kNone;
            ATops->RightPieceTop(Right.StartIndex, RightTop, RightY);
            if (RightTop < kNone) Raise(EndY, RightTop - q + H);
            // The offset is compared as well as the top, so the right piece ends no lower than the
            // right ends of the arcs under it.
            if (RightY < kNone) Raise(EndY, RightY);
        } else {
            for (int32_t k = FirstArcEndingFrom(AArcs, AArcIndex, s); k < AArcIndex; ++k) {
                const TrecVek4ArcInfoItem &Inner = AArcs[size_t(k)];
                if (!Under(Inner, Left)) continue;
                TVek4Symbol *A = ARow.Row_Attach(Inner.AttachIndex_Full);
                if (!A) A = ARow.Row_Attach(Inner.AttachIndex_Left);
                if (A) Raise(StartY, ArcSymbolTop(*A) - q + H);
            }
            for (int32_t k = FirstArcEndingFrom(AArcs, AArcIndex, Right.StartIndex); k < AArcIndex; ++k) {
                const TrecVek4ArcInfoItem &Inner = AArcs[size_t(k)];
                if (!Under(Inner, Right)) continue;
                TVek4Symbol *A = ARow.Row_Attach(Inner.AttachIndex_Full);
                if (!A) A = ARow.Row_Attach(Inner.AttachIndex_Right);
                if (!A) continue;
                Raise(EndY, ArcSymbolTop(*A) - q + H);
                Raise(EndY, float(A->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.y()));
            }
        }
    }

    // Nested arcs sharing an end step up one gap per depth.
    StartY -= float(Arc.Depth_Start) * O.Param_Arc.GapCoefY_Arcs * h;
    EndY -= float(Arc.Depth_End) * O.Param_Arc.GapCoefY_Arcs * h;
    // A whole arc has a level chord, so both ends take the higher of the two positions. The pieces
    // of a cut arc keep their own heights.
    if (!Info.bWrap) StartY = EndY = std::min(StartY, EndY);
    // Comes last, so it shifts the finished position; a positive coefficient moves the arc down.
    // It sets both ends to the start's height, which also levels the two pieces of a cut arc.
    if (Arc.IsForceVertLocation()) {
        StartY += float(S->DigitSize().height()) * Arc.ABCInfo.ExtraVertOffsetCoef;
        EndY = StartY;
    }
    Info.ArcOffset_Start = TGPPointF(StartX, StartY);
    Info.ArcOffset_End = TGPPointF(EndX, EndY);
    return Info;
}

namespace {

void ClearItem(TrecVek4AttachBufferItem &AItem) {
    AItem.Initialize(-1);
}

// Colour and style are set before Update is called on the symbol. Ownership then passes to the
// attach item through the base class pointer.
std::unique_ptr<TVek4Symbol> Built(std::unique_ptr<TVek4SymbolArc> AArc) {
    AArc->UpdateColorAndStyleToDefault();
    AArc->Update(false);
    return AArc;
}

} // namespace

// The three items and the info are reset first, so an early return leaves nothing from an earlier
// arc. On success either the full item holds a symbol or both the left and the right one do.
void ArcGeometry_CreateAttachItems(const TVek4ArcLayoutRow &ARow, TVek4ArcSpan AArcs, int32_t AArcIndex,
                                   TrecVek4ArcBasicInfo &AInfo, TrecVek4AttachBufferItem &AItem_Full,
                                   TrecVek4AttachBufferItem &AItem_Left,
                                   TrecVek4AttachBufferItem &AItem_Right, const TVek4ArcTops *ATops) {
    ClearItem(AItem_Full);
    ClearItem(AItem_Left);
    ClearItem(AItem_Right);
    AInfo = TrecVek4ArcBasicInfo();
    if (AArcIndex < 0 || size_t(AArcIndex) >= AArcs.size()) return;
    const TrecVek4ArcInfoItem &Arc = AArcs[size_t(AArcIndex)];
    const int32_t s = StartOf(Arc), e = EndOf(Arc);
    const TVek4Symbol *S = ARow.Row_Basic(s);
    const TVek4Symbol *E = ARow.Row_Basic(e);
    if (!S || !E) return;
    AInfo = ArcGeometry_CalcBasicInfo(ARow, AArcs, AArcIndex, ATops);
    if (!AInfo.IsValid()) return;
    if (!AInfo.bWrap) {
        AItem_Full.Initialize2_Full(s, e);
        // The path of a whole arc begins at its left end, so the start offset alone places it.
        AItem_Full.AttachOffset = AInfo.ArcOffset_Start;
        AItem_Full.Symbol =
            Built(TVek4SymbolArc::Create_Full(AInfo.ArcLength_Full, Arc.ABCInfo, AInfo.ArcShape));
        return;
    }
    // The left piece reaches the right edge of the last symbol of the first line (its Return aside), the
    // right piece the left edge of the first symbol of the last line.
    const TVek4Symbol *LineLast = ARow.Row_Basic(ARow.Row_LineRange(AInfo.LineIndex_Start).GetEndIndex());
    const TVek4Symbol *LineFirst = ARow.Row_Basic(ARow.Row_LineRange(AInfo.LineIndex_End).StartIndex);
    const float LeftEnd = LineLast ? float(LineLast->GetPos().x()) + LineLast->RightWidth() : 0;
    const float RightStart = LineFirst ? float(LineFirst->GetPos().x()) - LineFirst->LeftWidth() : 0;
    // With the first symbol at 150, a start offset of -0.2, and the line's last symbol at 180 with
    // a right width of 3, the piece is 183 - 149.8 = 33.2 long. If that symbol is missing, the
    // minimum length is used.
    const float LeftLength =
        LineLast ? std::max(MinArcLength, LeftEnd - float(S->GetPos().x() + AInfo.ArcOffset_Start.x()))
                 : MinArcLength;
    const float RightLength =
        LineFirst ? std::max(MinArcLength, float(E->GetPos().x() + AInfo.ArcOffset_End.x()) - RightStart)
                  : MinArcLength;
    // The pieces get the vertical coefficient but not the rest of the ABC info, so a tuplet number
    // is not handed on to them.
    const float Forced = Arc.ABCInfo.ExtraVertOffsetCoef;
    AItem_Left.Initialize2_Left(s, e);
    AItem_Left.AttachOffset = AInfo.ArcOffset_Start;
    AItem_Left.Symbol =
        Built(TVek4SymbolArc::Create_Left(AInfo.ArcLength_Full, LeftLength, Forced, AInfo.ArcShape));
    AItem_Right.Initialize2_Right(s, e);
    // A right piece is built leftwards from its right end, so it is placed by the end offset,
    // relative to the arc's last symbol.
    AItem_Right.AttachOffset = AInfo.ArcOffset_End;
    AItem_Right.Symbol =
        Built(TVek4SymbolArc::Create_Right(AInfo.ArcLength_Full, RightLength, Forced, AInfo.ArcShape));
}
