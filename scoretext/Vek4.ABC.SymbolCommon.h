#pragma once
// What every reader of the score language shares: the coloured tokens it records and the head of
// every parse record (kind, covered text, tokens); the small grammars that many readers use
// (horizontal locations, offsets, rotations, transforms, per-symbol control options); and the reader
// of the ".Voice" section, which cuts its lines into tokens and reads each token as basic symbols.

#include "MyUtils.BlockArena.h"
#include "MyUtils.SmallVector.h"
#include "MyUtils.Range.h"
#include "Vek4.Basic.Transform.h"
#include "Vek4.Symbol.Records.h"

#include <QPointF>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

// Ordinals are stored nowhere, but the editor's colour table is indexed by them.
enum TVek4ABCTokenType : uint8_t {
    ttUnknown,
    ttGeneral,
    ttControlOptions,
    ttTitleItemName,
    ttTitleItemText,
    ttSectionName,
    ttSectionItemName,
    ttHorzLocation,
    ttPageLocation,
    ttFontUsage,
    ttAttachOftenTypeName,
    ttFontInfo_Param,
    ttString,
    ttNumber,
    ttBool,
    ttFontStyle,
    ttOcupy,
    ttNoteSubStyle,
    ttOffset,
    ttRotate,
    ttLineSymbolContinueStyle,
    ttOpionName,
    ttOptionValue,
    ttAttachBranchAutoAlign,
    ttAttachBranchVoice,
    ttAttachBranchLyrics,
    ttBarline_Pure,
    ttBarline_Pure_Barline,
    ttBarline_FangZi,
    ttAccompMarker,
    ttText,
    ttReturn,
    ttLyricPrefix,
    ttKeyAndMeters,
    ttNote_Pitches,
    ttNote_Duration,
    ttNote_Grace,
    ttNote_Articulations,
    ttNote_ArcStartings,
    ttNote_ArcEndings,
    ttBarlinesAndNotesToSkip,
    ttPureLyric,
    ttSectionAttachmentsItemHeader,
    ttSectionPageItemHeader,
    ttReserved
};

enum TVek4ABCParseInfoType : uint8_t {
    pitInvalid,
    pitNote,
    pitNote_ArcStartings,
    pitNote_Articulations,
    pitNote_Grace,
    pitNote_Pithces,
    pitNote_Duration,
    pitNote_ArcEndings,
    pitSymbolControlOptions,
    pitBarline,
    pitBarline_Pure,
    pitBarline_FangZi,
    pitAccompMarker,
    pitReturn,
    pitMeter,
    pitKey,
    pitOption,
    pitFontInfo,
    pitSectionItem_Attachments,
    pitSectionItem_Attachments_Header,
    pitSectionItem_Attachments_Text,
    pitSectionItem_Attachments_FangZi,
    pitSectionItem_Attachments_Arc,
    pitSectionItem_Attachments_Dynamic,
    pitSectionItem_Attachments_Often,
    pitSectionItem_Attachments_Lyric,
    pitSectionItem_Attachments_Branch,
    pitSectionItem_Attachments_Brace,
    pitSectionItem_Page,
    pitSectionItem_Page_Header,
    pitSectionItem_Page_Value,
    pitPureLyric,
    pitLyric,
    pitLocationPrefix,
    pitHorzLocation,
    pitBarlinesAndNotesToSkip,
    pitText,
    pitText_WhiteSpace,
    pitText_Text,
    pitText_KeyAndMeters,
    pitText_PureNote,
    pitText_Gap,
    pitText_Tempo,
    pitText_Grace,
    pitText_Chord,
    pitText_BarNumber,
    pitText_Rectangle,
    pitText_Ellipse,
    pitText_Arc,
    pitPageSymbol_Value,
    pitReserved
};

struct TrecVek4ABCTokenInfoItem {
    TVek4ABCTokenType aType = ttUnknown;
    TKtRange ABCTextRange;

    void Initialize(TVek4ABCTokenType AaType, const TKtRange &AAbcTextRange) {
        aType = AaType;
        ABCTextRange = AAbcTextRange;
    }
    friend bool operator==(const TrecVek4ABCTokenInfoItem &A, const TrecVek4ABCTokenInfoItem &B) {
        return A.aType == B.aType && A.ABCTextRange == B.ABCTextRange;
    }
};

// The tokens of one parse record, used like a std::vector of the items. Nearly every record has one or
// two, and the words and the voice make a record for every syllable and symbol, so the first two live
// inside the list itself and only a longer list takes memory of its own.
using TVek4ABCTokenInfoItems = TKtSmallVector<TrecVek4ABCTokenInfoItem, 2>;

// The head of every parse record. The voice section keeps its records on the heap through pointers to
// their heads, so a record kind that extends the head is destroyed through it. Made by the thousand with
// every parse and freed with the text's buffer, they come from the block arena as the symbols do.
struct TrecVek4ABCParseInfo_SymbolHeader {
    TVek4ABCParseInfoType aType = pitInvalid;
    TKtRange ABCTextRange;
    TVek4ABCTokenInfoItems TokenItems;

    TrecVek4ABCParseInfo_SymbolHeader() = default;
    TrecVek4ABCParseInfo_SymbolHeader(const TrecVek4ABCParseInfo_SymbolHeader &) = default;
    TrecVek4ABCParseInfo_SymbolHeader(TrecVek4ABCParseInfo_SymbolHeader &&) = default;
    TrecVek4ABCParseInfo_SymbolHeader &operator=(const TrecVek4ABCParseInfo_SymbolHeader &) = default;
    TrecVek4ABCParseInfo_SymbolHeader &operator=(TrecVek4ABCParseInfo_SymbolHeader &&) = default;
    virtual ~TrecVek4ABCParseInfo_SymbolHeader() = default;
    KT_BLOCK_ARENA_OPERATORS

    bool IsValid() const { return aType != pitInvalid; }
    void SetToInvalid() {
        aType = pitInvalid;
        ABCTextRange.SetToInvalid();
        TokenItems.clear();
    }
    void InitializeToLyrics(const TKtRange &AABCTextRange) {
        aType = pitLocationPrefix;
        ABCTextRange = AABCTextRange;
        TokenItems.clear();
    }
    // Moves every text position the record holds by ADelta, when the text before it grew or shrank;
    // invalid ranges stay invalid. Kinds with pieces of their own move those too.
    virtual void ShiftTextPositions(int32_t ADelta);
};
using PVek4ABCParseInfo_SymbolHeader = std::unique_ptr<TrecVek4ABCParseInfo_SymbolHeader>;

// A valid range moved by ADelta; the invalid one stays.
inline void ABC_ShiftRange(TKtRange &R, int32_t ADelta) {
    if (R.StartIndex >= 0) R.StartIndex += ADelta;
}

// Token lists
// Every record of the voice and the words adds its tokens here, so it is inline.
inline int32_t ABC_TokenItems_Add(TVek4ABCTokenInfoItems &Items, TVek4ABCTokenType AType,
                                  const TKtRange &ARange) {
    TrecVek4ABCTokenInfoItem item;
    item.Initialize(AType, ARange);
    Items.push_back(item);
    return static_cast<int32_t>(Items.size()) - 1;
}
void ABC_TokenItems_AddArray(TVek4ABCTokenInfoItems &Items, const TVek4ABCTokenInfoItems &Other);
// The first token of that kind, or nullptr.
const TrecVek4ABCTokenInfoItem *ABC_TokenItems_Find(const TVek4ABCTokenInfoItems &Items,
                                                    TVek4ABCTokenType AType);
// The cleared range when there is no token of that kind.
bool ABC_TokenItems_GetRange(const TVek4ABCTokenInfoItems &Items, TVek4ABCTokenType AType, TKtRange &ARange);

// Reads one basic symbol of the voice at the start of Range, trying in this order a meter, a note, a
// barline with its volta mark, an accompaniment marker, a quoted text and a return; the first that
// reads wins ("2/4" is a meter, not a note; "(" before a note is its slur, "(" alone a marker). A note
// written without duration marks is a quarter. nullptr and EndPos -1 when nothing reads there.
PVek4ABCParseInfo_SymbolHeader ABC_ParseVoiceSymbol(const QString &Text, const TKtRange &Range,
                                                    int32_t &EndPos);

using TVek4ABCParseInfoList = std::vector<PVek4ABCParseInfo_SymbolHeader>;

// Reads the content pieces of ".Voice" lines (comments and line prefixes already left out), in order,
// and appends a record for every basic symbol to Records. Each piece is cut into tokens at blanks,
// braced groups kept whole; a token may hold several symbols written together ("1_2_|"), and the rest
// of a token that does not read is dropped. ABCTextRange_All grows over every symbol read.
void ABC_SectionVoice_ParsePieces(const QString &Text, const TKtRangeArray &Pieces,
                                  TVek4ABCParseInfoList &Records, TKtRange &ABCTextRange_All);

// ---------------------------------------------------------------------------------------------------
// Horizontal locations: where an attachment or a lyric verse stands among the basic symbols. Indexes
// and counts are kept from 0 and written from 1.

enum TVek4ABCHorzLocationType : uint8_t {
    hltNone,
    hltAbsLocate_Barline,        // "@3L", "@3R": the first (if a barline) or last symbol of a measure
    hltAbsLocate_MeasurePos,     // "@2.50": a position inside a measure; designates no symbol
    hltAbsLocate_BarlineAndNote, // "@2,3": a note counted from the first note of a measure
    hltAbsLocate_BasicIndex,     // "@@5": a basic symbol by its index
    hltRelLocate_BarlineAndNote  // "|//": barlines and notes to skip from a reference note
};

struct TrecVek4HorzLocation {
    TVek4ABCHorzLocationType aType = hltNone;
    int32_t AbsLocate_Barline_MeasurePos = 0;
    bool AbsLocate_Barline_bLeft = false;
    float AbsLocate_MeasurePos_MeasurePos = 0;
    int32_t AbsLocate_BarlineAndNote_BarlinePos = 0;
    int32_t AbsLocate_BarlineAndNote_NotePos = 0;
    int32_t AbsLocate_BasicIndex_BasicIndex = 0;
    int32_t RelLocate_BarlineAndNote_BarlinesCount = 0;
    int32_t RelLocate_BarlineAndNote_NotesCount = 0;

    void SetToInvalid() { *this = TrecVek4HorzLocation(); }
    // The first note of the first measure: "@1,1".
    void SetToDefault() { InitializeToAbsLocate_BarlineAndNote(0, 0); }
    bool IsValid() const { return aType != hltNone; }
    bool IsAbsLocate_BarlineAndNote() const { return aType == hltAbsLocate_BarlineAndNote; }
    bool IsRelLocate_BarlineAndNote() const { return aType == hltRelLocate_BarlineAndNote; }

    void InitializeToAbsLocate_Barline(int32_t BarlineIndex, bool bLeft);
    void InitializeToAbsLocate_MeasurePos(float AMeasurePos);
    void InitializeToAbsLocate_BarlineAndNote(int32_t BarlinePos, int32_t NotePos);
    void InitializeToAbsLocate_BasicIndex(int32_t ABasicIndex);
    void InitializeToRelLocate_BarlineAndNote(int32_t BarlinesCount, int32_t NotesCount);
    void InitializeToNoteIndex(int32_t ANoteIndex) { InitializeToAbsLocate_BarlineAndNote(0, ANoteIndex); }
    void InitializeToSkipNoteCount(int32_t ASkipNoteCount) {
        InitializeToRelLocate_BarlineAndNote(0, ASkipNoteCount);
    }
    // A relative location skips NoteCountOffset more notes; any other comes back unchanged.
    TrecVek4HorzLocation AdjustForRelBarlineNote(int32_t NoteCountOffset) const;
    // Nothing for hltNone.
    QString ToABCText() const;

    friend bool operator==(const TrecVek4HorzLocation &, const TrecVek4HorzLocation &) = default;
};

// "@@n", "@n,m", "@n.f", "@nL"/"@nR" (n and m from 1), or a run of "|" and "/" in any order. "@3" alone
// or followed by anything else is no location.
bool ABC_ParseHorzLocation(const QString &Text, const TKtRange &Range, TrecVek4HorzLocation &Location,
                           int32_t &EndPos);

// ---------------------------------------------------------------------------------------------------
// Offsets, rotations, transforms

// "(x,y)" with no blank anywhere; EndPos is the ")". The offset is (0,0) when it does not read.
bool ABC_ParseOffsetCoef(const QString &Text, const TKtRange &Range, QPointF &Offset, int32_t &EndPos);
// "Rotate" in any case followed at once by a decimal angle.
bool ABC_ParseRotate(const QString &Text, const TKtRange &Range, TrecVek4Rotate &Rotate, int32_t &EndPos);
// The braced group "{Sx, Sy, mirror, italic, RotateN}", read by position; an item that does not read
// is skipped and the next one is still read. "{}" changes nothing. Every item read adds its token.
bool ABC_ParseTransform(const QString &Text, const TKtRange &Range, TrecVek4SymbolTransform2 &Transform,
                        int32_t &EndPos, TVek4ABCTokenInfoItems &TokenItems);

// ---------------------------------------------------------------------------------------------------
// Control options of the basic symbols: "{C:aw[,hide[,connect]]}"

// Records that hold only the control options of a symbol (a piece of a note).
struct TrecVek4ABCParseInfo_SymbolControlOptions : TrecVek4ABCParseInfo_SymbolHeader {
    TrecVek4SymbolControlOptions Value;

    void SetToInvalid() {
        TrecVek4ABCParseInfo_SymbolHeader::SetToInvalid();
        Value.SetToDefault();
    }
};

// A decimal of at least -0.01 (0 or below: automatic width), then, right after it, an optional list of
// up to seven right-line spacings in parentheses; the list stops at the first entry that does not read
// or is negative, and a list without its ")" is ignored.
bool ABC_ParseAWCoef(const QString &Text, const TKtRange &Range, TrecVek4SymbolControlOptions_AWCoef &AWCoef,
                     int32_t &EndPos);
// The content of the group, without its braces: "C:" in any case, the width, then optionally "," and
// the hide-level and underline-connection names. A name that does not match is ignored.
bool ABC_ParseControlOptions(const QString &Text, const TKtRange &Range,
                             TrecVek4SymbolControlOptions &Options, int32_t &EndPos);
// The braced group; EndPos is its "}".
bool ABC_ParseControlOptionsGroup(const QString &Text, const TKtRange &Range,
                                  TrecVek4SymbolControlOptions &Options, int32_t &EndPos);
// The optional group that may follow a symbol's own text at Pos (inside Range). When it reads, the
// symbol's range grows to its "}", a ttControlOptions token is added and EndPos is the "}"; otherwise
// nothing changes and the result is False.
bool ABC_ParseTrailingControlOptions(const QString &Text, const TKtRange &Range, int32_t Pos,
                                     TrecVek4SymbolControlOptions &Options,
                                     TrecVek4ABCParseInfo_SymbolHeader &Header, int32_t &EndPos);
