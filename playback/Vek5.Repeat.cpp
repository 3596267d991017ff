/*
 * Turns the repeat signs of a song into the order in which its system measures are played.
 * RepeatSymbolArray_GetPlayOrder sorts and checks the signs, tries the patterns in a fixed order
 * and expands the first fitting one's pieces, each a measure range with a pass count, into plain
 * ranges, joining neighbours at the end. The patterns derive volta and jump facts from the sign
 * array and analyse stretches of it through GetSubArray, which relies on the signs being sorted
 * already. Piece and range lists stop growing at RepeatPlayOrder_MaxRanges and set bTooLong
 * instead, and the song then plays straight through once.
 */
#include "Vek5.Repeat.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <utility>

QString RepeatSymbolType_Name(TVek5RepeatSymbolType AType) {
    // The enum value is the index, so the entries must stay in the enum's order; a value past the
    // table yields "?" instead of reading beyond it.
    static const char *const Names[] = {"None",      "FangZiStart", "FangZiEnd", "RepeatStart", "RepeatEnd",
                                        "Final",     "DS",          "DC",        "Fine",        "Segno",
                                        "CodaStart", "CodaEnd",     "DS1",       "DS2",         "DS3",
                                        "Segno1",    "Segno2",      "Segno3"};
    return QString::fromLatin1(AType < std::size(Names) ? Names[AType] : "?");
}

QString RepeatPatternType_Name(TVek5RepeatPatternType AType) {
    static const char *const Names[] = {"NoRepeat",
                                        "SimpleRepeat",
                                        "SimpleRepeatAndDSDC",
                                        "FangZi",
                                        "FangZiAndDSDC",
                                        "FangZiAndDCAndJieShuJv",
                                        "FangZiAnd2thEndDSDC",
                                        "FangZiAndEndDC",
                                        "FangZiAndEndDS",
                                        "FangZiQianTao",
                                        "MultiDS"};
    return QString::fromLatin1(AType < std::size(Names) ? Names[AType] : "?");
}

TrecVek5RepeatSymbol TrecVek5RepeatSymbol::Create(int32_t ASystemMeasure, TVek5RepeatSymbolType AType,
                                                  std::vector<int32_t> AVerseArray,
                                                  const TrecVek4SymbolBufferIndex &ASymbolIndex) {
    TrecVek5RepeatSymbol S;
    S.SystemMeasure = ASystemMeasure;
    S.AType = AType;
    S.SymbolIndex = ASymbolIndex;
    S.VerseArray = std::move(AVerseArray);
    return S;
}

// ---------------------------------------------------------------------------------------------------
// Pieces and the play order

void TrecVek5RepeatPieceArray::AddItem(const TKtRange &ASystemMeasureRange, int32_t APassCount) {
    const TrecVek5RepeatPiece P{ASystemMeasureRange, APassCount};
    // Callers pass computed ranges without testing them first and rely on invalid pieces vanishing
    // here. The test comes before the cap, so an invalid piece never sets bTooLong.
    if (P.IsInvalid()) return;
    if (GetItemsCount() >= RepeatPlayOrder_MaxRanges)
        bTooLong = true;
    else
        Value.push_back(P);
}

void TrecVek5RepeatPieceArray::AddArray(const TrecVek5RepeatPieceArray &AAnother) {
    // The size is limited to the cap before the subtraction because size_t would wrap below zero.
    // With room for 3 pieces and 5 to add, 3 are copied and bTooLong is set, so a shortened list
    // is marked as such.
    const size_t Room =
        size_t(RepeatPlayOrder_MaxRanges) - std::min(Value.size(), size_t(RepeatPlayOrder_MaxRanges));
    const size_t n = std::min(Room, AAnother.Value.size());
    Value.insert(Value.end(), AAnother.Value.begin(), AAnother.Value.begin() + std::ptrdiff_t(n));
    bTooLong = bTooLong || AAnother.bTooLong || n < AAnother.Value.size();
}

void TrecVek5RepeatPieceArray::ReplaceItemWithAnotherPieceArray(int32_t ItemIndexToReplace,
                                                                const TrecVek5RepeatPieceArray &Another) {
    if (ItemIndexToReplace < 0 || ItemIndexToReplace >= GetItemsCount()) return;
    // A piece with a count of zero or less is replaced by no copies at all, that is, simply
    // removed. The sum is done in 64 bits because the count times the list length could overflow
    // 32. In a list of 5, a piece of count 2 replaced by 3 pieces gives 5 - 1 + 6 = 10. The check
    // precedes any change, so a refused replacement leaves the pieces as they were and only sets
    // the flag.
    const int64_t Times = std::max(0, Value[size_t(ItemIndexToReplace)].PassCount);
    if (int64_t(GetItemsCount()) - 1 + Times * Another.GetItemsCount() > RepeatPlayOrder_MaxRanges ||
        Another.bTooLong) {
        bTooLong = true;
        return;
    }
    // The copies are gathered before the erase, so the result stays right even when Another is
    // this very array.
    std::vector<TrecVek5RepeatPiece> Inserted;
    for (int64_t t = 0; t < Times; ++t)
        Inserted.insert(Inserted.end(), Another.Value.begin(), Another.Value.end());
    const auto At = Value.erase(Value.begin() + ItemIndexToReplace);
    Value.insert(At, Inserted.begin(), Inserted.end());
}

void TrecVek5RepeatRangeArray::AddItem(const TKtRange &AItem) {
    if (AItem.IsInvalidOrEmpty()) return;
    if (int64_t(RangeArray.size()) >= RepeatPlayOrder_MaxRanges)
        bTooLong = true;
    else
        RangeArray.push_back(AItem);
}

void TrecVek5RepeatRangeArray::AddPieces(const TrecVek5RepeatPieceArray &APieces,
                                         const std::function<int32_t(const TKtRange &)> &AVerseCount) {
    bTooLong = bTooLong || APieces.bTooLong;
    for (const TrecVek5RepeatPiece &P : APieces.Value) {
        if (P.IsInvalid()) continue;
        // A count of zero or less means that the verses decide, with two passes as the minimum. If
        // AVerseCount answers 3, the range plays three times; if it answers 1 or no function is
        // given, it plays twice. IsPattern_SimpleRepeat leaves its repeats with such a count of 0.
        int32_t Times = P.PassCount;
        if (Times <= 0) Times = std::max(2, AVerseCount ? AVerseCount(P.SystemMeasureRange) : 0);
        for (int32_t t = 0; t < Times && !bTooLong; ++t)
            AddItem(P.SystemMeasureRange);
        if (bTooLong) return;
    }
}

// Only a range that begins right after the previous one ends is joined. 0-1, 2-5, 2-5, 6-7 becomes
// 0-5, 2-7: the jump back from 5 to 2 stays a border, so no pass is lost.
void TrecVek5RepeatRangeArray::TryMerge() {
    // Joining only ever lengthens the left range, so one pass from the left joins every run.
    TKtRangeArray Merged;
    for (const TKtRange &R : RangeArray) {
        if (!Merged.empty() && Merged.back().GetEndIndex() + 1 == R.StartIndex)
            Merged.back().SetEndIndex(R.GetEndIndex());
        else
            Merged.push_back(R);
    }
    RangeArray = std::move(Merged);
}

// ---------------------------------------------------------------------------------------------------
// Voltas

int32_t TrecVek5FangZiInfoArray::GetStart(int32_t i) const {
    return i >= 0 && i < GetCount() ? Value[size_t(i)].SystemMeasure_Start : -1;
}

// A volta runs up to the measure before the next volta's start, and the last one to the end of the
// range; the volta end signs are not consulted here. Starts at 8 and 10 in a range ending at 11
// give the ends 9 and 11.
int32_t TrecVek5FangZiInfoArray::GetEnd(int32_t i) const {
    if (i < 0 || i >= GetCount()) return -1;
    return i + 1 < GetCount() ? GetStart(i + 1) - 1 : SystemMeasureRange.GetEndIndex();
}

int32_t TrecVek5FangZiInfoArray::GetPassCount(int32_t i) const {
    if (i < 0 || i >= GetCount()) return 1;
    // A volta is played once for each number it carries; one without numbers still counts as one
    // pass.
    return std::max<int32_t>(1, int32_t(Value[size_t(i)].VerseNumberArray.size()));
}

// Only the last volta can be an ending phrase, and only without numbers. Check must have run
// before: it adds a start for music after the last volta and gives the number 2 to an unnumbered
// volta that follows a "1.".
bool TrecVek5FangZiInfoArray::IsJieShuJv(int32_t i) const {
    return i >= 0 && i == GetCount() - 1 && Value[size_t(i)].VerseNumberArray.empty();
}

bool TrecVek5FangZiInfoArray::IsInvalid() const {
    // The skip measure is the one before the first volta, so a volta starting at system measure 0
    // gives -1: there is no main body to come back to.
    if (SystemMeasureRange.IsInvalidOrEmpty() || SystemMeasure_RepeatStart < 0 || SystemMeasure_Skip < 0)
        return true;
    // Voltas with an empty range, such as two starts in the same measure produce, do not count
    // towards the two that are needed.
    int32_t Valid = 0;
    for (int32_t i = 0; i < GetCount(); ++i)
        if (GetRange(i).IsNonEmpty()) ++Valid;
    return Valid < 2;
}

// Tells whether the numbers can drive the play order. Leaving out the ending phrase, there must be
// n >= 2 numbered voltas that together name every number from 1 to n, with 1 in the first. {1,3}
// and {2} pass, since n is 2 and the extra 3 is tolerated; {1} and {3} fail, since 2 is missing.
// GetRepeatPieces falls back to the written order in that case.
bool TrecVek5FangZiInfoArray::IsVeryGood() const {
    const int32_t n = GetCount() - (HasJieShuJv() ? 1 : 0);
    if (n < 2) return false;
    std::vector<bool> Seen(size_t(n) + 1, false);
    for (int32_t i = 0; i < n; ++i) {
        const std::vector<int32_t> &Numbers = Value[size_t(i)].VerseNumberArray;
        if (Numbers.empty()) return false;
        for (int32_t v : Numbers)
            if (v >= 1 && v <= n) Seen[size_t(v)] = true;
    }
    if (std::find(Seen.begin() + 1, Seen.end(), false) != Seen.end()) return false;
    return IndexOf_ByVerseNumber(1, true) == 0;
}

bool TrecVek5FangZiInfoArray::IsFangZiQianTao() const {
    // The length test must come first because the loop indexes four voltas directly. Only these
    // four are compared, so further voltas may follow.
    if (GetCount() < 4) return false;
    const std::array<int32_t, 4> Numbers = {1, 2, 1, 2};
    for (size_t i = 0; i < Numbers.size(); ++i)
        if (Value[i].VerseNumberArray != std::vector<int32_t>{Numbers[i]}) return false;
    return true;
}

int32_t TrecVek5FangZiInfoArray::IndexOf_ByVerseNumber(int32_t AVerseNumber,
                                                       bool bIncludeOrIs_Include) const {
    for (int32_t i = 0; i < GetCount(); ++i) {
        const std::vector<int32_t> &Numbers = Value[size_t(i)].VerseNumberArray;
        // Inclusion accepts a volta "1.2." for the number 2; the strict form wants 2 to be its
        // only number. In both forms the first matching volta wins.
        const bool bMatch = bIncludeOrIs_Include
                                ? std::find(Numbers.begin(), Numbers.end(), AVerseNumber) != Numbers.end()
                                : Numbers == std::vector<int32_t>{AVerseNumber};
        if (bMatch) return i;
    }
    return -1;
}

TrecVek5RepeatPieceArray TrecVek5FangZiInfoArray::GetVoltaList(int32_t ALast) const {
    TrecVek5RepeatPieceArray P;
    if (GetCount() == 0) return P;
    // Body and first volta adjoin, so they form one piece whose count carries the passes. A later
    // volta is cut off from the body by the voltas between them, so each of its passes needs two
    // pieces. Voltas {1,2} and {3} give body with first volta twice, then body, then second volta.
    P.AddItem(GetRange_MainBodyWithFirst(), GetPassCount(0));
    for (int32_t i = 1; i <= std::min(ALast, GetCount() - 1) && !P.bTooLong; ++i)
        for (int32_t t = 0; t < GetPassCount(i) && !P.bTooLong; ++t) {
            P.AddItem(GetRange_MainBody(), 1);
            P.AddItem(GetRange(i), 1);
        }
    return P;
}

TrecVek5RepeatPieceArray TrecVek5FangZiInfoArray::GetRepeatPieces(bool bStartFromRepeatStartOfFangZi) const {
    TrecVek5RepeatPieceArray P;
    // With true, the music before the repeat start is left out, for callers that have already
    // added it with its own repeats.
    if (!bStartFromRepeatStartOfFangZi)
        P.AddItem(TKtRange::Create2(SystemMeasureRange.StartIndex, SystemMeasure_RepeatStart - 1), 1);
    // Without a usable numbering the voltas are played in written order, each as often as it has
    // numbers.
    if (!IsVeryGood()) {
        P.AddArray(GetVoltaList(GetCount() - 1));
        return P;
    }
    // Pass by pass, 1 up to the largest number, each played with the first volta that names it; a number
    // no volta names plays nothing.
    std::map<int32_t, int32_t> FirstVoltaOf;
    // The map sorts the passes by number, and emplace keeps an existing entry, so the earliest
    // volta wins when two name the same number. {1,3} and {2} map 1 to volta 0, 2 to volta 1 and 3
    // to volta 0: body with first, body, second, body with first.
    for (int32_t i = 0; i < GetCount(); ++i)
        for (int32_t v : Value[size_t(i)].VerseNumberArray)
            if (v >= 1) FirstVoltaOf.emplace(v, i);
    for (const auto &[v, c] : FirstVoltaOf) {
        if (P.bTooLong) break;
        if (c == 0) {
            P.AddItem(GetRange_MainBodyWithFirst(), 1);
        } else {
            P.AddItem(GetRange_MainBody(), 1);
            P.AddItem(GetRange(c), 1);
        }
    }
    // The ending phrase has no number and so never enters the map; it follows the last pass
    // directly, without another run through the body.
    if (HasJieShuJv()) P.AddItem(GetRange(GetCount() - 1), 1);
    return P;
}

// ---------------------------------------------------------------------------------------------------
// Jumps

int32_t TrecVek5DSDCInfoArray::IndexOf(TVek5DSDCInfoItemType AItemType) const {
    for (size_t i = 0; i < Value.size(); ++i)
        if (Value[i].ItemType == AItemType) return int32_t(i);
    return -1;
}

bool TrecVek5DSDCInfoArray::CheckPos() const {
    // The measure where playing stops may equal the one returned to, which leaves a single measure
    // to replay, but it may not lie before it. The coda comparisons are strict, so at least one
    // measure remains on either side of the coda when GetRepeatPieces cuts it out.
    if (SystemMeasure_RepeatEnd < SystemMeasure_RepeatStart) return false;
    return !HasCoda() || (SystemMeasure_RepeatStart < SystemMeasureRange_Coda.StartIndex &&
                          SystemMeasureRange_Coda.GetEndIndex() < SystemMeasure_RepeatEnd);
}

// Plays up to and including the jump's measure, unless bStartFromSegno leaves that run to the
// caller, and then the stretch the jump returns to. A negative fromPos stands for the start of the
// range. The coda is skipped whole, with its first and last measure: a return over 0-20 with a
// coda 8-12 gives 0-7 and 13-20.
TrecVek5RepeatPieceArray TrecVek5DSDCInfoArray::GetRepeatPieces(bool bStartFromSegno, int32_t fromPos) const {
    TrecVek5RepeatPieceArray P;
    if (!bStartFromSegno)
        P.AddItem(
            TKtRange::Create2(fromPos < 0 ? SystemMeasureRange.StartIndex : fromPos, SystemMeasure_DSDC), 1);
    if (HasCoda()) {
        P.AddItem(TKtRange::Create2(SystemMeasure_RepeatStart, SystemMeasureRange_Coda.StartIndex - 1), 1);
        P.AddItem(TKtRange::Create2(SystemMeasureRange_Coda.GetEndIndex() + 1, SystemMeasure_RepeatEnd), 1);
    } else {
        P.AddItem(TKtRange::Create2(SystemMeasure_RepeatStart, SystemMeasure_RepeatEnd), 1);
    }
    return P;
}

// ---------------------------------------------------------------------------------------------------
// The sign array

void TrecVek5RepeatSymbolArray::AddItem(const TrecVek5RepeatSymbol &AItem) {
    if (!AItem.IsInvalid()) Value.push_back(AItem);
}

void TrecVek5RepeatSymbolArray::DeleteItem(int32_t AIndex) {
    if (AIndex >= 0 && AIndex < GetItemsCount()) Value.erase(Value.begin() + AIndex);
}

TrecVek5RepeatSymbol TrecVek5RepeatSymbolArray::GetItem(int32_t AIndex) const {
    // An index out of range yields a default sign, so the getters below can be called with a
    // failed search's -1 without reading outside the vector.
    return AIndex >= 0 && AIndex < GetItemsCount() ? Value[size_t(AIndex)] : TrecVek5RepeatSymbol();
}

int32_t TrecVek5RepeatSymbolArray::GetItem_SystemMeasure(int32_t AIndex) const {
    return GetItem(AIndex).SystemMeasure;
}

TVek5RepeatSymbolType TrecVek5RepeatSymbolArray::GetItem_Type(int32_t AIndex) const {
    return GetItem(AIndex).AType;
}

std::vector<int32_t> TrecVek5RepeatSymbolArray::GetItem_VerseArray(int32_t AIndex) const {
    return GetItem(AIndex).VerseArray;
}

// The search includes ItemIndex_from itself, and a start outside the array is harmless: backward
// from -1 or forward from the count finds nothing and gives -1. Callers rely on that when they
// pass a found index minus or plus one without checking it.
int32_t TrecVek5RepeatSymbolArray::IndexOf(TVek5RepeatSymbolType AType, int32_t ItemIndex_from,
                                           bool bBackward) const {
    if (bBackward) {
        for (int32_t i = std::min(ItemIndex_from, GetItemsCount() - 1); i >= 0; --i)
            if (Value[size_t(i)].AType == AType) return i;
    } else {
        for (int32_t i = std::max(ItemIndex_from, 0); i < GetItemsCount(); ++i)
            if (Value[size_t(i)].AType == AType) return i;
    }
    return -1;
}

bool TrecVek5RepeatSymbolArray::IsInvalid() const {
    if (SystemMeasureRange.IsInvalidOrEmpty()) return true;
    // A stretch without any valid sign counts as invalid, which lets the callers that analyse a
    // part of the song play it once instead of looking for a pattern.
    return std::none_of(Value.begin(), Value.end(),
                        [](const TrecVek5RepeatSymbol &S) { return !S.IsInvalid(); });
}

void TrecVek5RepeatSymbolArray::SetToInvalid() {
    SystemMeasureRange.SetToInvalid();
    Value.clear();
}

namespace {

// The pair a kind starts or ends: 1 voltas, 2 repeats, 3 codas; 0 for the kinds of no pair.
int32_t PairOf(TVek5RepeatSymbolType T, bool &bStart) {
    bStart = T == rstFangZiStart || T == rstRepeatStart || T == rstCodaStart;
    switch (T) {
    case rstFangZiStart:
    case rstFangZiEnd:
        return 1;
    case rstRepeatStart:
    case rstRepeatEnd:
        return 2;
    case rstCodaStart:
    case rstCodaEnd:
        return 3;
    default:
        return 0;
    }
}

} // namespace

void TrecVek5RepeatSymbolArray::Sort() {
    // Stability matters: signs of the same measure keep their scan order, which the regrouping
    // below starts from.
    std::stable_sort(Value.begin(), Value.end(),
                     [](const TrecVek5RepeatSymbol &A, const TrecVek5RepeatSymbol &B) {
                         return A.SystemMeasure < B.SystemMeasure;
                     });
    // Within one system measure the scan order stays, except that a start the scan put after an end of
    // its pair moves to just before the first such end. The order is the same on every run.
    std::vector<TrecVek5RepeatSymbol> Sorted;
    Sorted.reserve(Value.size());
    for (size_t g = 0; g < Value.size();) {
        size_t e = g;
        while (e < Value.size() && Value[e].SystemMeasure == Value[g].SystemMeasure)
            ++e;
        // Marks the starts already written ahead of their end, so that the outer loop does not
        // write them a second time.
        std::vector<bool> Taken(e - g, false);
        for (size_t i = g; i < e; ++i) {
            if (Taken[i - g]) continue;
            bool bStart = false;
            const int32_t Pair = PairOf(Value[i].AType, bStart);
            // Only an end pulls starts forward, and only those of its own pair later in the same
            // measure. Repeat end, Fine, repeat start becomes repeat start, repeat end, Fine.
            // Without this, a repeat of a single measure would show its end first, and the
            // backward search for its start would miss it.
            if (Pair != 0 && !bStart)
                for (size_t k = i + 1; k < e; ++k) {
                    bool bOtherStart = false;
                    if (!Taken[k - g] && PairOf(Value[k].AType, bOtherStart) == Pair && bOtherStart) {
                        Sorted.push_back(Value[k]);
                        Taken[k - g] = true;
                    }
                }
            Sorted.push_back(Value[i]);
            Taken[i - g] = true;
        }
        g = e;
    }
    Value = std::move(Sorted);
}

// Normalises the sorted signs so that the patterns meet fewer cases. The steps depend on their
// order: with a volta "1." on 8-9 and music up to 12, step 1 appends a start at 10 without
// numbers, step 2 sees it as the last volta and numbers it 2, and step 3 drops a repeat end at 9.
void TrecVek5RepeatSymbolArray::Check() {
    const int32_t S1 = SystemMeasureRange.GetEndIndex();
    // 1. Music after the last volta's end is an ending phrase: a volta of its own, without numbers. It is
    // appended, not sorted in, so every later search by position meets it last.
    const int32_t LastStart = IndexOf(rstFangZiStart, GetItemsCount() - 1, true);
    if (LastStart >= 0) {
        // Found by place in the array, which is why Sort must come first. Without an end sign no
        // phrase is added, and GetEnd lets the last volta run to the end of the range.
        const int32_t End = IndexOf(rstFangZiEnd, LastStart + 1);
        if (End >= 0 && GetItem_SystemMeasure(End) < S1)
            AddItem(TrecVek5RepeatSymbol::Create(GetItem_SystemMeasure(End) + 1, rstFangZiStart));
    }
    // 2. An unnumbered last volta after a volta "1." is the second.
    std::vector<int32_t> Starts;
    for (int32_t i = 0; i < GetItemsCount(); ++i)
        if (Value[size_t(i)].AType == rstFangZiStart) Starts.push_back(i);
    if (Starts.size() >= 2) {
        TrecVek5RepeatSymbol &Last = Value[size_t(Starts.back())];
        const TrecVek5RepeatSymbol &Before = Value[size_t(Starts[Starts.size() - 2])];
        if (Last.VerseArray.empty() && Before.VerseArray == std::vector<int32_t>{1}) Last.VerseArray = {2};
    }
    // 3. A repeat end where a volta ends says nothing more than the volta.
    const auto MeasuresOf = [this](TVek5RepeatSymbolType AType) {
        std::vector<int32_t> M;
        for (const TrecVek5RepeatSymbol &S : Value)
            if (S.AType == AType) M.push_back(S.SystemMeasure);
        return M;
    };
    // Collected before the erase, because std::erase_if moves signs while it runs and its
    // condition must not read Value meanwhile.
    const std::vector<int32_t> VoltaEnds = MeasuresOf(rstFangZiEnd);
    std::erase_if(Value, [&](const TrecVek5RepeatSymbol &S) {
        return S.AType == rstRepeatEnd &&
               std::find(VoltaEnds.begin(), VoltaEnds.end(), S.SystemMeasure) != VoltaEnds.end();
    });
    // 4. Nor does one just before a later volta.
    std::vector<int32_t> LaterStarts = MeasuresOf(rstFangZiStart);
    // The first volta's start is taken out of the comparison, since a repeat end just before it
    // closes a repeat of its own, which GetFangZiInfoArray looks for. With voltas at 8 and 10 and
    // repeat ends at 7 and 9, step 4 removes the 9 and keeps the 7.
    if (!LaterStarts.empty()) LaterStarts.erase(LaterStarts.begin());
    std::erase_if(Value, [&](const TrecVek5RepeatSymbol &S) {
        return S.AType == rstRepeatEnd &&
               std::find(LaterStarts.begin(), LaterStarts.end(), S.SystemMeasure + 1) != LaterStarts.end();
    });
}

TrecVek5FangZiInfoArray TrecVek5RepeatSymbolArray::GetFangZiInfoArray() const {
    TrecVek5FangZiInfoArray F;
    F.SystemMeasureRange = SystemMeasureRange;
    for (int32_t i = 0; i < GetItemsCount(); ++i)
        if (Value[size_t(i)].AType == rstFangZiStart)
            F.Value.push_back({Value[size_t(i)].SystemMeasure, Value[size_t(i)].VerseArray, i});
    if (F.Value.empty()) return F;
    // The last measure of the main body, from which the later voltas are reached by skipping.
    F.SystemMeasure_Skip = F.GetStart(0) - 1;
    const int32_t First = F.Value.front().ItemIndexOfRepeatSymbolArray;
    int32_t Start = IndexOf(rstRepeatStart, First - 1, true);
    // A repeat that closes before the first volta is a repeat of its own: the voltas repeat from the
    // repeat start before it.
    if (Start >= 0) {
        // Takes one step back past a closed repeat. With repeat starts at 0 and 2, a repeat end at
        // 5 and the first volta at 8, the start at 2 is closed by 5, so the voltas return to 0. If
        // no earlier start exists, the search gives -1 and the start of the range serves.
        const int32_t End = IndexOf(rstRepeatEnd, Start + 1);
        if (End >= 0 && End < First) Start = IndexOf(rstRepeatStart, Start - 1, true);
    }
    F.SystemMeasure_RepeatStart = Start >= 0 ? GetItem_SystemMeasure(Start) : SystemMeasureRange.StartIndex;
    return F;
}

// Collects the signs of a single jump and works out where it stands, where it returns to and where
// playing then stops. The numbered D.S. and segno kinds fall under default and are ignored;
// IsPattern_MultiDS reads those itself.
TrecVek5DSDCInfoArray TrecVek5RepeatSymbolArray::GetDSDCInfoArray() const {
    TrecVek5DSDCInfoArray D;
    D.SystemMeasureRange = SystemMeasureRange;
    for (int32_t i = 0; i < GetItemsCount(); ++i) {
        const TrecVek5RepeatSymbol &S = Value[size_t(i)];
        TVek5DSDCInfoItemType Type;
        switch (S.AType) {
        case rstDS:
        case rstDC:
            Type = ddiitDCorDS;
            break;
        case rstSegno:
            Type = ddiitSegno;
            break;
        case rstCodaStart:
            Type = ddiitCodaStart;
            break;
        case rstCodaEnd:
            Type = ddiitCodaEnd;
            break;
        case rstFine:
            Type = ddiitFine;
            break;
        default:
            continue;
        }
        // The first sign of each kind counts. D.S. and D.C. share one kind, so whichever comes
        // first is the jump and the other is dropped.
        if (D.IndexOf(Type) < 0) D.Value.push_back({Type, S.AType == rstDC, S.SystemMeasure, i});
    }
    const auto MeasureOf = [&D](TVek5DSDCInfoItemType T) {
        const int32_t k = D.IndexOf(T);
        return k >= 0 ? D.Value[size_t(k)].SystemMeasure : -1;
    };
    const int32_t Jump = D.IndexOf(ddiitDCorDS);
    if (Jump < 0) return D;
    D.bDCorDS_isDC = D.Value[size_t(Jump)].bDCorDS_isDC;
    D.SystemMeasure_DSDC = D.Value[size_t(Jump)].SystemMeasure;
    // A D.C. needs no sign to return to; a D.S. without a segno gets -1 here, which makes bValid
    // false below.
    D.SystemMeasure_RepeatStart = D.bDCorDS_isDC ? SystemMeasureRange.StartIndex : MeasureOf(ddiitSegno);
    const int32_t Fine = MeasureOf(ddiitFine);
    // A Fine ends the return early; otherwise it runs to the end of the range.
    D.SystemMeasure_RepeatEnd = Fine >= 0 ? Fine : SystemMeasureRange.GetEndIndex();
    const int32_t CodaStart = MeasureOf(ddiitCodaStart), CodaEnd = MeasureOf(ddiitCodaEnd);
    // Codas in reverse order would skip backwards: they are left out, as the scan leaves them out.
    if (CodaStart >= 0 && CodaEnd >= CodaStart)
        D.SystemMeasureRange_Coda = TKtRange::Create2(CodaStart, CodaEnd);
    D.bValid = D.SystemMeasure_DSDC >= 0 && D.SystemMeasure_RepeatStart >= 0 &&
               D.SystemMeasure_RepeatEnd >= 0 && D.CheckPos();
    return D;
}

TrecVek5RepeatSymbolArray TrecVek5RepeatSymbolArray::GetSubArray(const TKtRange &ASystemMeasureRange) const {
    TrecVek5RepeatSymbolArray Sub;
    // A range that is empty or reaches outside this array's own gives an empty result, which
    // callers detect with IsInvalid.
    if (ASystemMeasureRange.IsInvalidOrEmpty() || !SystemMeasureRange.Include(ASystemMeasureRange))
        return Sub;
    Sub.SystemMeasureRange = ASystemMeasureRange;
    // Signs are copied in order, so the part stays sorted. Check is not run again: cutting a range
    // off after a volta does not create an ending phrase in the part. Item indices found in the
    // part count from its own start.
    for (const TrecVek5RepeatSymbol &S : Value)
        if (ASystemMeasureRange.Include(S.SystemMeasure)) Sub.Value.push_back(S);
    return Sub;
}

// ---------------------------------------------------------------------------------------------------
// Building blocks of the patterns

TrecVek5RepeatPieceArray TrecVek5RepeatSymbolArray::GetRepeatPieces_AsSimpleRepeatOrNoRepeat(
    const TKtRange &ASystemMeasureRange) const {
    TrecVek5RepeatPieceArray P;
    const TrecVek5RepeatSymbolArray Sub = GetSubArray(ASystemMeasureRange);
    // An unfit stretch plays once, but not when the list grew too long: bTooLong must then reach
    // the caller, which gives up the whole analysis. Clearing Value leaves the flag alone.
    if ((Sub.IsInvalid() || !Sub.IsPattern_SimpleRepeat(P)) && !P.bTooLong) {
        P.Value.clear();
        P.AddItem(ASystemMeasureRange, 1);
    }
    return P;
}

TrecVek5RepeatPieceArray
TrecVek5RepeatSymbolArray::GetRepeatPieces_AsFangZi(const TKtRange &ASystemMeasureRange) const {
    TrecVek5RepeatPieceArray P;
    const TrecVek5RepeatSymbolArray Sub = GetSubArray(ASystemMeasureRange);
    // The same fallback as for simple repeats. IsPattern_FangZi splits its stretch into simple
    // repeats only, so this cannot call itself again without end.
    if ((Sub.IsInvalid() || !Sub.IsPattern_FangZi(P)) && !P.bTooLong) {
        P.Value.clear();
        P.AddItem(ASystemMeasureRange, 1);
    }
    return P;
}

TrecVek5RepeatPieceArray TrecVek5RepeatSymbolArray::RepeatPieces_ConvertToSimpleRepeat(
    const TrecVek5RepeatPieceArray &RepeatPieces) const {
    // Each piece is replaced where it stands, so the list is built front to back; a range comes back
    // many times in a list of passes and is analysed once.
    TrecVek5RepeatPieceArray P;
    P.bTooLong = RepeatPieces.bTooLong;
    std::map<std::pair<int32_t, int32_t>, TrecVek5RepeatPieceArray> SimpleOf;
    for (const TrecVek5RepeatPiece &Piece : RepeatPieces.Value) {
        const TKtRange &R = Piece.SystemMeasureRange;
        auto It = SimpleOf.find({R.StartIndex, R.Length});
        if (It == SimpleOf.end()) {
            TrecVek5RepeatPieceArray Simple = GetRepeatPieces_AsSimpleRepeatOrNoRepeat(R);
            // Inside a pass that is already being counted, an inner repeat is fixed at two rounds,
            // where AddPieces would otherwise apply the verse count to each of them.
            for (TrecVek5RepeatPiece &Inner : Simple.Value)
                if (Inner.PassCount <= 0) Inner.PassCount = 2;
            It = SimpleOf.emplace(std::make_pair(R.StartIndex, R.Length), std::move(Simple)).first;
        }
        // A piece with two passes gets its inner pieces added twice as a whole. If 0-9 holds a
        // repeat of 2-5, each pass gives 0-1, 2-5 twice, 6-9. A count of zero would add nothing,
        // so the callers pass counts of at least 1.
        for (int32_t t = 0; t < Piece.PassCount && !P.bTooLong; ++t)
            P.AddArray(It->second);
        if (P.bTooLong) break;
    }
    return P;
}

namespace {

// Both ends belong to the range. B may be A - 1 when nothing lies between, as in Ends(S0, R - 1)
// with the repeat start on the first measure.
TKtRange Ends(int32_t A, int32_t B) {
    return TKtRange::Create2(A, B);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The eleven patterns

bool TrecVek5RepeatSymbolArray::IsPattern_MultiDS(TrecVek5RepeatPieceArray &APieces) const {
    APieces.Value.clear();
    const TrecVek5FangZiInfoArray F = GetFangZiInfoArray();
    if (F.GetCount() < 2) return false;
    // Two numbered segnos and two numbered D.S. are the minimum; the third pair is optional and is
    // looked up only in the loop below.
    for (TVek5RepeatSymbolType T : {rstSegno1, rstSegno2, rstDS1, rstDS2})
        if (IndexOf(T, 0) < 0) return false;
    const int32_t S0 = SystemMeasureRange.StartIndex;
    const int32_t Start = IndexOf(rstRepeatStart, F.Value.front().ItemIndexOfRepeatSymbolArray - 1, true);
    const int32_t R = Start >= 0 ? GetItem_SystemMeasure(Start) : S0;
    APieces.AddArray(GetRepeatPieces_AsSimpleRepeatOrNoRepeat(Ends(S0, R - 1)));
    TrecVek5RepeatPieceArray L;
    L.AddItem(Ends(R, F.GetEnd(0)), F.GetPassCount(0));
    const std::array<TVek5RepeatSymbolType, 3> DS = {rstDS1, rstDS2, rstDS3};
    const std::array<TVek5RepeatSymbolType, 3> Segno = {rstSegno1, rstSegno2, rstSegno3};
    for (int32_t i = 1; i < F.GetCount() && !L.bTooLong; ++i) {
        // The voltas after a D.S. n return to segno n.
        int32_t B = R;
        for (size_t n = 0; n < DS.size(); ++n) {
            const int32_t k = IndexOf(DS[n], 0);
            // A D.S. belongs to volta i when it stands on the measure where the volta before it
            // ends. With voltas at 8, 10 and 12, D.S. 1 on 9 and segno 1 on 4, the second volta is
            // played as 4-7 and then 10-11. If no D.S. stands there or its segno is missing, the
            // return goes to R.
            if (k >= 0 && GetItem_SystemMeasure(k) == F.GetEnd(i - 1)) {
                const int32_t s = IndexOf(Segno[n], 0);
                if (s >= 0) B = GetItem_SystemMeasure(s);
                break;
            }
        }
        for (int32_t t = 0; t < F.GetPassCount(i) && !L.bTooLong; ++t) {
            L.AddItem(Ends(B, F.GetStart(0) - 1), 1);
            L.AddItem(F.GetRange(i), 1);
        }
    }
    APieces.AddArray(RepeatPieces_ConvertToSimpleRepeat(L));
    return !APieces.IsInvalid();
}

bool TrecVek5RepeatSymbolArray::IsPattern_FangZiQianTao(TrecVek5RepeatPieceArray &APieces) const {
    APieces.Value.clear();
    const TrecVek5FangZiInfoArray F = GetFangZiInfoArray();
    if (F.IsInvalid() || !F.IsFangZiQianTao()) return false;
    const int32_t S0 = SystemMeasureRange.StartIndex, S1 = SystemMeasureRange.GetEndIndex();
    APieces.AddArray(GetRepeatPieces_AsSimpleRepeatOrNoRepeat(Ends(S0, F.SystemMeasure_RepeatStart - 1)));
    TrecVek5RepeatPieceArray L;
    // The outer first ending is played with the body, then the body again, and the music from the
    // second volta on follows as a unit. Voltas 1, 2, 1, 2 at 4, 6, 8 and 10 in the range 0-11,
    // without repeat starts, give 0-5, 0-3, and then from the inner analysis 6-9, 6-7, 10-11.
    L.AddItem(F.GetRange_MainBodyWithFirst(), 1);
    L.AddItem(F.GetRange_MainBody(), 1);
    APieces.AddArray(RepeatPieces_ConvertToSimpleRepeat(L));
    // From the second volta on, the inner voltas repeat on their own.
    const TKtRange Rest = Ends(F.GetStart(1), S1);
    TrecVek5RepeatSymbolArray Inner = GetSubArray(Rest);
    // The first sign of the rest is taken to be the second volta's own start. Left in, it would be
    // the first of three voltas for IsPattern_FangZi, instead of part of the body before the inner
    // two.
    Inner.DeleteItem(0);
    TrecVek5RepeatPieceArray Q;
    if (!Inner.IsInvalid() && Inner.IsPattern_FangZi(Q))
        APieces.AddArray(Q);
    else
        APieces.AddItem(Rest, 1);
    return !APieces.IsInvalid();
}

bool TrecVek5RepeatSymbolArray::IsPattern_FangZiAndEndDC(TrecVek5RepeatPieceArray &APieces) const {
    APieces.Value.clear();
    const TrecVek5FangZiInfoArray F = GetFangZiInfoArray();
    const TrecVek5DSDCInfoArray D = GetDSDCInfoArray();
    const int32_t S0 = SystemMeasureRange.StartIndex, S1 = SystemMeasureRange.GetEndIndex();
    // The D.C. is taken to return to system measure 0, which only the document's first song starts with.
    if (F.IsInvalid() || D.IsInvalid() || !D.bDCorDS_isDC || D.SystemMeasure_DSDC != S1 ||
        D.SystemMeasure_RepeatStart != 0 || D.SystemMeasure_RepeatEnd != S1 || D.HasCoda())
        return false;
    // The jump stands on the last measure and playing also stops there, so the return replays
    // everything, voltas included.
    for (int32_t t = 0; t < 2; ++t)
        APieces.AddArray(GetRepeatPieces_AsFangZi(Ends(S0, S1)));
    return !APieces.IsInvalid();
}

bool TrecVek5RepeatSymbolArray::IsPattern_FangZiAndEndDS(TrecVek5RepeatPieceArray &APieces) const {
    APieces.Value.clear();
    const TrecVek5FangZiInfoArray F = GetFangZiInfoArray();
    const TrecVek5DSDCInfoArray D = GetDSDCInfoArray();
    const int32_t S0 = SystemMeasureRange.StartIndex, S1 = SystemMeasureRange.GetEndIndex();
    if (F.IsInvalid() || D.IsInvalid() || D.bDCorDS_isDC || D.SystemMeasure_DSDC != S1 ||
        D.SystemMeasure_RepeatStart < 0 || D.SystemMeasure_RepeatEnd != S1 || D.HasCoda())
        return false;
    APieces.AddArray(GetRepeatPieces_AsFangZi(Ends(S0, S1)));
    // The return is analysed as a stretch of its own. A repeat start before the segno is then out
    // of sight, and the voltas repeat from the segno: with a repeat start at 2, a segno at 4 and
    // voltas from 8, the first run repeats from 2, the second from 4.
    APieces.AddArray(GetRepeatPieces_AsFangZi(Ends(D.SystemMeasure_RepeatStart, S1)));
    return !APieces.IsInvalid();
}

bool TrecVek5RepeatSymbolArray::IsPattern_FangZiAndDCAndJieShuJv(TrecVek5RepeatPieceArray &APieces) const {
    APieces.Value.clear();
    const TrecVek5FangZiInfoArray F = GetFangZiInfoArray();
    const TrecVek5DSDCInfoArray D = GetDSDCInfoArray();
    const int32_t S0 = SystemMeasureRange.StartIndex, S1 = SystemMeasureRange.GetEndIndex();
    if (F.IsInvalid() || !F.HasJieShuJv() || D.IsInvalid() || !D.bDCorDS_isDC || D.HasCoda() ||
        D.SystemMeasure_RepeatEnd != S1 || F.GetStart(F.GetCount() - 1) != D.SystemMeasure_DSDC + 1)
        return false;
    // The part up to the D.C. is cut out without the ending phrase, so its voltas are worked out
    // on their own. With voltas "1." at 8 and "2." at 10, the D.C. on 11 and a phrase 12-15, each
    // run gives 0-9, 0-7, 10-11, and 12-15 follows once at the end.
    for (int32_t t = 0; t < 2; ++t)
        APieces.AddArray(GetRepeatPieces_AsFangZi(Ends(S0, D.SystemMeasure_DSDC)));
    TrecVek5RepeatPieceArray Phrase;
    Phrase.AddItem(Ends(D.SystemMeasure_DSDC + 1, S1), 1);
    APieces.AddArray(RepeatPieces_ConvertToSimpleRepeat(Phrase));
    return !APieces.IsInvalid();
}

bool TrecVek5RepeatSymbolArray::IsPattern_FangZiAnd2thEndDSDC(TrecVek5RepeatPieceArray &APieces) const {
    APieces.Value.clear();
    const TrecVek5FangZiInfoArray F = GetFangZiInfoArray();
    const TrecVek5DSDCInfoArray D = GetDSDCInfoArray();
    // The jump has to stand on the measure before the last volta, and the return point may not lie
    // after the first volta's start, since the way back leads through the main body.
    if (F.IsInvalid() || D.IsInvalid() || D.HasCoda() || F.GetStart(0) < D.SystemMeasure_RepeatStart ||
        F.GetStart(F.GetCount() - 1) != D.SystemMeasure_DSDC + 1)
        return false;
    const int32_t S0 = SystemMeasureRange.StartIndex;
    const int32_t Last = F.GetCount() - 1;
    APieces.AddArray(GetRepeatPieces_AsSimpleRepeatOrNoRepeat(Ends(S0, F.SystemMeasure_RepeatStart - 1)));
    // The voltas before the last are played as written; the jump itself then supplies the final
    // pass. With voltas at 8 and 10, a segno at 4, the D.S. on 9 and the end at 11, this gives
    // 0-9, then 4-7 and 10-11.
    APieces.AddArray(RepeatPieces_ConvertToSimpleRepeat(F.GetVoltaList(Last - 1)));
    TrecVek5RepeatPieceArray Back;
    Back.AddItem(Ends(D.SystemMeasure_RepeatStart, F.SystemMeasure_Skip), 1);
    Back.AddItem(F.GetRange(Last), 1);
    APieces.AddArray(RepeatPieces_ConvertToSimpleRepeat(Back));
    return !APieces.IsInvalid();
}

bool TrecVek5RepeatSymbolArray::IsPattern_FangZiAndDSDC(TrecVek5RepeatPieceArray &APieces) const {
    APieces.Value.clear();
    const TrecVek5FangZiInfoArray F = GetFangZiInfoArray();
    const TrecVek5DSDCInfoArray D = GetDSDCInfoArray();
    if (F.IsInvalid() || D.IsInvalid()) return false;
    const int32_t S0 = SystemMeasureRange.StartIndex;
    const int32_t R = F.SystemMeasure_RepeatStart, K = F.SystemMeasure_Skip;
    const int32_t J = D.SystemMeasure_DSDC, Rj = D.SystemMeasure_RepeatStart, E = D.SystemMeasure_RepeatEnd;
    const TKtRange &C = D.SystemMeasureRange_Coda;
    APieces.AddArray(GetRepeatPieces_AsSimpleRepeatOrNoRepeat(Ends(S0, R - 1)));
    TrecVek5RepeatPieceArray L;
    // Volta by volta, until the volta just played ends at the jump.
    const auto Jump = [&](int32_t i) {
        // When the return point lies in the main body, the replay leaves the body before the
        // voltas already played and continues from the next one to E. With voltas at 8, 10 and 12,
        // a segno at 4, the D.S. on 9 and the end at 13, the jump after 0-9 adds 4-7 and 10-13. A
        // coda must lie within the body to be cut out on this path; otherwise the jump's own
        // pieces are used.
        if (Rj <= K && J <= E && (!D.HasCoda() || (R < C.StartIndex && C.GetEndIndex() <= K))) {
            if (D.HasCoda()) {
                L.AddItem(Ends(Rj, C.StartIndex - 1), 1);
                L.AddItem(Ends(C.GetEndIndex() + 1, K), 1);
            } else {
                L.AddItem(Ends(Rj, K), 1);
            }
            // After the last volta there is no next one to end with.
            if (i + 1 < F.GetCount()) L.AddItem(Ends(F.GetStart(i + 1), E), 1);
        } else {
            L.AddArray(D.GetRepeatPieces(true, -1));
        }
    };
    bool bJumped = false;
    L.AddItem(F.GetRange_MainBodyWithFirst(), F.GetPassCount(0));
    // The jump is taken the first time its measure is reached, and bJumped then ends both loops
    // below, since the jump's pieces already contain all that is played after it.
    if (F.GetEnd(0) == J) {
        Jump(0);
        bJumped = true;
    }
    // A volta with several numbers also stops at its first pass when it ends at the jump; its
    // remaining passes are not played.
    for (int32_t i = 1; i < F.GetCount() && !bJumped; ++i)
        for (int32_t t = 0; t < F.GetPassCount(i) && !bJumped && !L.bTooLong; ++t) {
            L.AddItem(F.GetRange_MainBody(), 1);
            L.AddItem(F.GetRange(i), 1);
            if (F.GetEnd(i) == J) {
                Jump(i);
                bJumped = true;
            }
        }
    APieces.AddArray(RepeatPieces_ConvertToSimpleRepeat(L));
    return !APieces.IsInvalid();
}

bool TrecVek5RepeatSymbolArray::IsPattern_FangZi(TrecVek5RepeatPieceArray &APieces) const {
    APieces.Value.clear();
    const TrecVek5FangZiInfoArray F = GetFangZiInfoArray();
    if (F.IsInvalid()) return false;
    APieces.AddArray(GetRepeatPieces_AsSimpleRepeatOrNoRepeat(
        Ends(SystemMeasureRange.StartIndex, F.SystemMeasure_RepeatStart - 1)));
    // The music before the repeat start was added just above with its own simple repeats, so true
    // keeps it from being added twice.
    APieces.AddArray(RepeatPieces_ConvertToSimpleRepeat(F.GetRepeatPieces(true)));
    return !APieces.IsInvalid();
}

bool TrecVek5RepeatSymbolArray::IsPattern_SimpleRepeatAndDSDC(TrecVek5RepeatPieceArray &APieces) const {
    APieces.Value.clear();
    const TrecVek5DSDCInfoArray D = GetDSDCInfoArray();
    if (D.IsInvalid()) return false;
    APieces.AddArray(
        GetRepeatPieces_AsSimpleRepeatOrNoRepeat(Ends(SystemMeasureRange.StartIndex, D.SystemMeasure_DSDC)));
    const TrecVek5RepeatPieceArray Back = D.GetRepeatPieces(true, -1);
    const TKtRange Again = Ends(D.SystemMeasure_RepeatStart, D.SystemMeasure_RepeatEnd);
    // The return observes repeats only if a repeat start lies inside it. With a D.C. on the last
    // measure 12 and a repeat end on 8 without a start, the first run repeats 0-8 and adds 9-12,
    // while the return plays 0-12 straight through.
    const bool bRepeatInside =
        std::any_of(Value.begin(), Value.end(), [&Again](const TrecVek5RepeatSymbol &S) {
            return S.AType == rstRepeatStart && Again.Include(S.SystemMeasure);
        });
    APieces.AddArray(bRepeatInside ? RepeatPieces_ConvertToSimpleRepeat(Back) : Back);
    return !APieces.IsInvalid();
}

bool TrecVek5RepeatSymbolArray::IsPattern_SimpleRepeat(TrecVek5RepeatPieceArray &APieces) const {
    APieces.Value.clear();
    const int32_t S0 = SystemMeasureRange.StartIndex, S1 = SystemMeasureRange.GetEndIndex();
    int32_t p = -1; // the repeat end before e
    for (int32_t e = IndexOf(rstRepeatEnd, 0); e >= 0; e = IndexOf(rstRepeatEnd, e + 1)) {
        int32_t s = IndexOf(rstRepeatStart, e, true);
        // s and p are places in the sign array. A start found before the previous repeat end
        // already belongs to that repeat, so this end has none of its own.
        if (s >= 0 && p >= 0 && s < p) s = -1;
        // The first measure not yet covered by a piece.
        const int32_t Head = p < 0 ? S0 : GetItem_SystemMeasure(p) + 1;
        if (s >= 0) {
            APieces.AddItem(Ends(Head, GetItem_SystemMeasure(s) - 1), 1);
            // The count 0 leaves the number of passes to AddPieces, which asks for the verses of
            // this very range. A repeat 2-5 in 0-7 gives 0-1 once, 2-5 with count 0 and 6-7 once.
            APieces.AddItem(Ends(GetItem_SystemMeasure(s), GetItem_SystemMeasure(e)), 0);
        } else if (p < 0) {
            // A repeat end without start repeats from the beginning.
            APieces.AddItem(Ends(S0, GetItem_SystemMeasure(e)), 0);
        } else {
            // A second repeat end without its own start ends the analysis: the rest plays once.
            APieces.AddItem(Ends(Head, S1), 1);
            return !APieces.IsInvalid();
        }
        p = e;
    }
    // A repeat start alone is no repeat; without any repeat end the pattern does not fit.
    if (p < 0) return false;
    APieces.AddItem(Ends(GetItem_SystemMeasure(p) + 1, S1), 1);
    return !APieces.IsInvalid();
}

bool TrecVek5RepeatSymbolArray::IsPattern_NoRepeat(TrecVek5RepeatPieceArray &APieces) const {
    APieces.Value.clear();
    // Fits any valid range, so it must stay last in the table of tests.
    APieces.AddItem(SystemMeasureRange, 1);
    return !APieces.IsInvalid();
}

TrecVek5RepeatPieceArray
TrecVek5RepeatSymbolArray::GetRepeatPatternAndRepeatPieces(TVek5RepeatPatternType &APattern) const {
    APattern = rptNoRepeat;
    TrecVek5RepeatPieceArray P;
    if (IsInvalid()) return P;
    using TTest = bool (TrecVek5RepeatSymbolArray::*)(TrecVek5RepeatPieceArray &) const;
    // The order decides the result, because the later tests ask for less. IsPattern_FangZi accepts
    // any song with valid voltas and ignores a D.C. in it, so the patterns that combine voltas
    // with jumps must be asked before it; likewise simple repeats with a jump come before simple
    // repeats alone.
    static const std::array<std::pair<TVek5RepeatPatternType, TTest>, 11> Tests = {{
        {rptMultiDS, &TrecVek5RepeatSymbolArray::IsPattern_MultiDS},
        {rptFangZiQianTao, &TrecVek5RepeatSymbolArray::IsPattern_FangZiQianTao},
        {rptFangZiAndEndDC, &TrecVek5RepeatSymbolArray::IsPattern_FangZiAndEndDC},
        {rptFangZiAndEndDS, &TrecVek5RepeatSymbolArray::IsPattern_FangZiAndEndDS},
        {rptFangZiAndDCAndJieShuJv, &TrecVek5RepeatSymbolArray::IsPattern_FangZiAndDCAndJieShuJv},
        {rptFangZiAnd2thEndDSDC, &TrecVek5RepeatSymbolArray::IsPattern_FangZiAnd2thEndDSDC},
        {rptFangZiAndDSDC, &TrecVek5RepeatSymbolArray::IsPattern_FangZiAndDSDC},
        {rptFangZi, &TrecVek5RepeatSymbolArray::IsPattern_FangZi},
        {rptSimpleRepeatAndDSDC, &TrecVek5RepeatSymbolArray::IsPattern_SimpleRepeatAndDSDC},
        {rptSimpleRepeat, &TrecVek5RepeatSymbolArray::IsPattern_SimpleRepeat},
        {rptNoRepeat, &TrecVek5RepeatSymbolArray::IsPattern_NoRepeat},
    }};
    for (const auto &[Pattern, Test] : Tests) {
        // Each test empties the pieces left by the one before, but not bTooLong; the flag
        // therefore has to end the loop, or it would stick to every later pattern.
        const bool bFits = (this->*Test)(P);
        // Pieces beyond the longest play order: the song plays as written, no later pattern is asked.
        if (P.bTooLong) break;
        if (bFits && !P.IsInvalid()) {
            APattern = Pattern;
            return P;
        }
    }
    // An empty list with rptNoRepeat tells the caller to play the song straight through.
    P.Value.clear();
    return P;
}

// Expects signs that have been through Sort and Check, as neither is done here.
TrecVek5RepeatPieceArray TrecVek5RepeatSymbolArray::GetRepeatPieces() const {
    TVek5RepeatPatternType Pattern;
    return GetRepeatPatternAndRepeatPieces(Pattern);
}

// The entry point that runs all the steps. The signs come by value, so sorting and checking change
// only a copy, which ASorted can hand back. Both output pointers may be null.
TrecVek5RepeatRangeArray
RepeatSymbolArray_GetPlayOrder(TrecVek5RepeatSymbolArray ASymbols, const TKtRange &AWholeRange,
                               const std::function<int32_t(const TKtRange &)> &AVerseCount,
                               TVek5RepeatPatternType *APattern, TrecVek5RepeatSymbolArray *ASorted) {
    TrecVek5RepeatRangeArray Result;
    TVek5RepeatPatternType Pattern = rptNoRepeat;
    TrecVek5RepeatPieceArray Pieces;
    if (!ASymbols.IsInvalid()) {
        // Sort has to precede Check, which finds the last volta and its end by their places in the
        // array.
        ASymbols.Sort();
        ASymbols.Check();
        Pieces = ASymbols.GetRepeatPatternAndRepeatPieces(Pattern);
    }
    if (!Pieces.IsInvalid()) Result.AddPieces(Pieces, AVerseCount);
    // A list that hit the cap is cut off somewhere in the middle, so it is thrown away and not
    // played in part. The fallback is AWholeRange once, and the pattern is reset with it so that
    // the reported name matches what is played.
    if (Result.RangeArray.empty() || Result.bTooLong) {
        Pattern = rptNoRepeat;
        Result = TrecVek5RepeatRangeArray();
        Result.AddItem(AWholeRange);
    }
    // Done last, so the cap counts the ranges before joining.
    Result.TryMerge();
    if (APattern) *APattern = Pattern;
    if (ASorted) *ASorted = ASymbols;
    return Result;
}
