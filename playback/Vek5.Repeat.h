#pragma once
// Repeat and jump signs and the play order they make. A song's signs (repeat barlines, volta brackets,
// repeat dots of braced systems, D.C., D.S., Fine, Segno and Coda marks) each carry the system measure
// they belong to; sorted and normalised, they are matched against eleven fixed patterns in a fixed order,
// and the first that fits cuts the song into pieces (a range of system measures and a pass count), which
// expand into the play order: ranges of system measures played one after another.
//
// The records know nothing of the page model (the model's scan fills them, see the repeat family of
// TVek4SimpleBuffer), so sign arrays can be made by hand. S0 and S1 name the first and last system measure
// of the array's range.

#include "MyUtils.Range.h"
#include "Vek4.Basic.Position.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

enum TVek5RepeatSymbolType : uint8_t {
    rstNone,
    rstFangZiStart, // a volta starts: its pass numbers in VerseArray
    rstFangZiEnd,
    rstRepeatStart,
    rstRepeatEnd,
    rstFinal, // never produced
    rstDS,
    rstDC,
    rstFine,
    rstSegno,
    rstCodaStart,
    rstCodaEnd,
    rstDS1,
    rstDS2,
    rstDS3,
    rstSegno1,
    rstSegno2,
    rstSegno3
};
// The kind's name without its prefix ("RepeatStart").
QString RepeatSymbolType_Name(TVek5RepeatSymbolType AType);

struct TrecVek5RepeatSymbol {
    int32_t SystemMeasure = -1;
    TVek5RepeatSymbolType AType = rstNone;
    TrecVek4SymbolBufferIndex SymbolIndex; // the basic or attach symbol it came from; invalid for none
    std::vector<int32_t> VerseArray;       // the numbers written on a volta

    static TrecVek5RepeatSymbol Create(int32_t ASystemMeasure, TVek5RepeatSymbolType AType,
                                       std::vector<int32_t> AVerseArray = {},
                                       const TrecVek4SymbolBufferIndex &ASymbolIndex = {});
    bool IsInvalid() const { return SystemMeasure < 0 || AType == rstNone; }
};

// The longest play order a song gets: more ranges than this say more than any song, and come only from
// pass numbers or verse counts that no one means (a volta "2-10000" among others). Such a song plays as
// written, its whole range once, and the analysis stops early instead of expanding them.
constexpr int32_t RepeatPlayOrder_MaxRanges = 10000;

// A range played PassCount times; 0 or less: as many times as its lyric verses, at least twice.
struct TrecVek5RepeatPiece {
    TKtRange SystemMeasureRange;
    int32_t PassCount = 1;

    bool IsInvalid() const { return SystemMeasureRange.IsInvalidOrEmpty(); }
};

struct TrecVek5RepeatPieceArray {
    std::vector<TrecVek5RepeatPiece> Value;
    // More pieces were asked for than RepeatPlayOrder_MaxRanges; the pieces beyond were not added.
    bool bTooLong = false;

    // An invalid piece is never added.
    void AddItem(const TKtRange &ASystemMeasureRange, int32_t APassCount);
    void AddArray(const TrecVek5RepeatPieceArray &AAnother);
    int32_t GetItemsCount() const { return int32_t(Value.size()); }
    bool IsInvalid() const { return Value.empty(); }
    // The piece goes; Another takes its place as many times as the piece's pass count.
    void ReplaceItemWithAnotherPieceArray(int32_t ItemIndexToReplace,
                                          const TrecVek5RepeatPieceArray &Another);
};

struct TrecVek5RepeatRangeArray {
    TKtRangeArray RangeArray; // the play order
    // More ranges were asked for than RepeatPlayOrder_MaxRanges; the ranges beyond were not added.
    bool bTooLong = false;

    // Only a non-empty range is added.
    void AddItem(const TKtRange &AItem);
    // Every valid piece's range, as often as its pass count; a pass count of 0 or less takes AVerseCount
    // of the range, but at least 2.
    void AddPieces(const TrecVek5RepeatPieceArray &APieces,
                   const std::function<int32_t(const TKtRange &)> &AVerseCount);
    // Joins, as long as there are any, two neighbouring ranges of which the first ends right before the
    // second begins.
    void TryMerge();
};

enum TVek5RepeatPatternType : uint8_t {
    rptNoRepeat,
    rptSimpleRepeat,
    rptSimpleRepeatAndDSDC,
    rptFangZi,
    rptFangZiAndDSDC,
    rptFangZiAndDCAndJieShuJv,
    rptFangZiAnd2thEndDSDC,
    rptFangZiAndEndDC,
    rptFangZiAndEndDS,
    rptFangZiQianTao,
    rptMultiDS
};
// The pattern's name without its prefix ("FangZiAndDSDC").
QString RepeatPatternType_Name(TVek5RepeatPatternType AType);

// ---------------------------------------------------------------------------------------------------
// Voltas: volta i runs from its start to the measure before the next one's start (the last to S1). The
// main body runs from the repeat start R to the skip K, the measure before the first volta.

struct TrecVek5FangZiInfoItem {
    int32_t SystemMeasure_Start = -1;
    std::vector<int32_t> VerseNumberArray;
    int32_t ItemIndexOfRepeatSymbolArray = -1;
};

struct TrecVek5FangZiInfoArray {
    TKtRange SystemMeasureRange;
    int32_t SystemMeasure_RepeatStart = -1; // R
    int32_t SystemMeasure_Skip = -1;        // K
    std::vector<TrecVek5FangZiInfoItem> Value;

    int32_t GetCount() const { return int32_t(Value.size()); }
    int32_t GetStart(int32_t i) const;
    int32_t GetEnd(int32_t i) const;
    TKtRange GetRange(int32_t i) const { return TKtRange::Create2(GetStart(i), GetEnd(i)); }
    TKtRange GetRange_MainBody() const {
        return TKtRange::Create2(SystemMeasure_RepeatStart, SystemMeasure_Skip);
    }
    TKtRange GetRange_MainBodyWithFirst() const {
        return TKtRange::Create2(SystemMeasure_RepeatStart, GetEnd(0));
    }
    // How many passes the volta's numbers name: 1 without numbers.
    int32_t GetPassCount(int32_t i) const;
    // The last volta without numbers: the phrase that ends the piece.
    bool IsJieShuJv(int32_t i) const;
    bool HasJieShuJv() const { return IsJieShuJv(GetCount() - 1); }
    // Valid only with a range, R and K and at least two voltas that hold measures.
    bool IsInvalid() const;
    // Voltas 1., 2. (and so on) that, an ending phrase aside, number every pass from 1 to their count.
    bool IsVeryGood() const;
    // The first four voltas are numbered 1, 2, 1, 2: voltas nested in a repeat of voltas.
    bool IsFangZiQianTao() const;
    // The first volta whose numbers include the number (bIncludeOrIs_Include) or are exactly it; -1.
    int32_t IndexOf_ByVerseNumber(int32_t AVerseNumber, bool bIncludeOrIs_Include) const;
    // Volta 0 with its passes (main body and volta), then each later volta 1..ALast as often as its
    // numbers say: the main body, then the volta.
    TrecVek5RepeatPieceArray GetVoltaList(int32_t ALast) const;
    // The passes in the order of their numbers when the voltas are very good, else the volta list of all
    // voltas; without bStartFromRepeatStartOfFangZi the music before R comes first.
    TrecVek5RepeatPieceArray GetRepeatPieces(bool bStartFromRepeatStartOfFangZi) const;
};

// ---------------------------------------------------------------------------------------------------
// Jumps: the first D.S. or D.C. jumps from J back to Rj (S0 for D.C., the first segno for D.S.) and the
// music then ends at E (the first Fine, else S1), skipping the codas' range C when there are two codas.

enum TVek5DSDCInfoItemType : uint8_t { ddiitDCorDS, ddiitSegno, ddiitCodaStart, ddiitCodaEnd, ddiitFine };

struct TrecVek5DSDCInfoItem {
    TVek5DSDCInfoItemType ItemType = ddiitDCorDS;
    bool bDCorDS_isDC = false;
    int32_t SystemMeasure = -1;
    int32_t ItemIndexOfRepeatSymbolArray = -1;
};

struct TrecVek5DSDCInfoArray {
    TKtRange SystemMeasureRange;
    bool bDCorDS_isDC = false;
    int32_t SystemMeasure_DSDC = -1;        // J
    int32_t SystemMeasure_RepeatStart = -1; // Rj
    int32_t SystemMeasure_RepeatEnd = -1;   // E
    TKtRange SystemMeasureRange_Coda;       // C; cleared without two codas
    bool bValid = false;
    std::vector<TrecVek5DSDCInfoItem> Value;

    bool IsInvalid() const { return !bValid; }
    bool HasCoda() const { return SystemMeasureRange_Coda.IsNonEmpty(); }
    int32_t IndexOf(TVek5DSDCInfoItemType AItemType) const;
    // E not before Rj; with a coda Rj before it and E after it.
    bool CheckPos() const;
    // With bStartFromSegno: from Rj to E (around the coda); otherwise first from fromPos (S0 when
    // negative) to J.
    TrecVek5RepeatPieceArray GetRepeatPieces(bool bStartFromSegno, int32_t fromPos) const;
};

// ---------------------------------------------------------------------------------------------------
// The signs of a song and their analysis

struct TrecVek5RepeatSymbolArray {
    TKtRange SystemMeasureRange; // S0..S1
    std::vector<TrecVek5RepeatSymbol> Value;

    // An invalid symbol is not added.
    void AddItem(const TrecVek5RepeatSymbol &AItem);
    void DeleteItem(int32_t AIndex);
    int32_t GetItemsCount() const { return int32_t(Value.size()); }
    // A bad index gives the invalid symbol, -1, rstNone or no numbers.
    TrecVek5RepeatSymbol GetItem(int32_t AIndex) const;
    int32_t GetItem_SystemMeasure(int32_t AIndex) const;
    TVek5RepeatSymbolType GetItem_Type(int32_t AIndex) const;
    std::vector<int32_t> GetItem_VerseArray(int32_t AIndex) const;
    // The first index at or after ItemIndex_from (at or before it with bBackward) of that kind; -1.
    int32_t IndexOf(TVek5RepeatSymbolType AType, int32_t ItemIndex_from, bool bBackward = false) const;
    int32_t IndexOf_FangZiStart(int32_t from) const { return IndexOf(rstFangZiStart, from); }
    int32_t IndexOf_RepeatEnd(int32_t from) const { return IndexOf(rstRepeatEnd, from); }
    // Invalid with an empty range or without a valid symbol.
    bool IsInvalid() const;
    void SetToInvalid();

    // By system measure; within one measure a volta start comes before a volta end, a repeat start before
    // a repeat end and a coda start before a coda end, every other sign keeping its scan order.
    void Sort();
    // An ending phrase after the last volta when music follows it; an unnumbered last volta after a
    // volta "1." becomes "2."; repeat ends that a volta end or a later volta start makes redundant go.
    void Check();

    // The voltas and the jump as the patterns read them.
    TrecVek5FangZiInfoArray GetFangZiInfoArray() const;
    TrecVek5DSDCInfoArray GetDSDCInfoArray() const;
    // The signs within a range (inside this array's range), with that range as theirs; invalid
    // otherwise.
    TrecVek5RepeatSymbolArray GetSubArray(const TKtRange &ASystemMeasureRange) const;

    // The pieces of the first pattern that yields any, trying them in the order of the eleven tests
    // below; none for an invalid array, and none (with bTooLong) when a pattern's pieces grow too long.
    TrecVek5RepeatPieceArray GetRepeatPatternAndRepeatPieces(TVek5RepeatPatternType &APattern) const;
    TrecVek5RepeatPieceArray GetRepeatPieces() const;
    // The range analysed as a simple repeat, or as voltas; else the range once.
    TrecVek5RepeatPieceArray
    GetRepeatPieces_AsSimpleRepeatOrNoRepeat(const TKtRange &ASystemMeasureRange) const;
    TrecVek5RepeatPieceArray GetRepeatPieces_AsFangZi(const TKtRange &ASystemMeasureRange) const;
    // From the last piece to the first, each becomes its range analysed as a simple repeat (repeats
    // inside it played twice), as often as its pass count.
    TrecVek5RepeatPieceArray
    RepeatPieces_ConvertToSimpleRepeat(const TrecVek5RepeatPieceArray &RepeatPieces) const;

    // The patterns: each fills its pieces and answers whether it fits.
    bool IsPattern_MultiDS(TrecVek5RepeatPieceArray &APieces) const;
    bool IsPattern_FangZiQianTao(TrecVek5RepeatPieceArray &APieces) const;
    bool IsPattern_FangZiAndEndDC(TrecVek5RepeatPieceArray &APieces) const;
    bool IsPattern_FangZiAndEndDS(TrecVek5RepeatPieceArray &APieces) const;
    bool IsPattern_FangZiAndDCAndJieShuJv(TrecVek5RepeatPieceArray &APieces) const;
    bool IsPattern_FangZiAnd2thEndDSDC(TrecVek5RepeatPieceArray &APieces) const;
    bool IsPattern_FangZiAndDSDC(TrecVek5RepeatPieceArray &APieces) const;
    bool IsPattern_FangZi(TrecVek5RepeatPieceArray &APieces) const;
    bool IsPattern_SimpleRepeatAndDSDC(TrecVek5RepeatPieceArray &APieces) const;
    bool IsPattern_SimpleRepeat(TrecVek5RepeatPieceArray &APieces) const;
    bool IsPattern_NoRepeat(TrecVek5RepeatPieceArray &APieces) const;
};

// The whole analysis of scanned signs: sorted, normalised, cut into pieces and expanded, AVerseCount
// giving the verses of a range. AWholeRange (the song's range) is the play order when the array is
// invalid, no pattern yields a piece or the play order would be longer than RepeatPlayOrder_MaxRanges.
// APattern, when given, receives the pattern that fitted
// (rptNoRepeat for the fallback), and ASorted the signs as the patterns saw them.
TrecVek5RepeatRangeArray
RepeatSymbolArray_GetPlayOrder(TrecVek5RepeatSymbolArray ASymbols, const TKtRange &AWholeRange,
                               const std::function<int32_t(const TKtRange &)> &AVerseCount,
                               TVek5RepeatPatternType *APattern = nullptr,
                               TrecVek5RepeatSymbolArray *ASorted = nullptr);
