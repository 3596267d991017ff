#pragma once
// What every reader of the score language shares: the coloured tokens it records and the head of
// every parse record (kind, covered text, tokens).
//
// The voice-symbol readers, horizontal locations, control options and transforms that also belong to
// this unit come with the voice grammar; the section scans already call ABC_ParseVoiceSymbol.

#include "MyUtils.Range.h"

#include <QString>

#include <cstdint>
#include <memory>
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
using TVek4ABCTokenInfoItems = std::vector<TrecVek4ABCTokenInfoItem>;

// The head of every parse record. The voice section keeps its records on the heap through pointers to
// their heads, so a record kind that extends the head is destroyed through it.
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
};
using PVek4ABCParseInfo_SymbolHeader = std::unique_ptr<TrecVek4ABCParseInfo_SymbolHeader>;

// Token lists
int32_t ABC_TokenItems_Add(TVek4ABCTokenInfoItems &Items, TVek4ABCTokenType AType, const TKtRange &ARange);
void ABC_TokenItems_AddArray(TVek4ABCTokenInfoItems &Items, const TVek4ABCTokenInfoItems &Other);
// The first token of that kind, or nullptr.
const TrecVek4ABCTokenInfoItem *ABC_TokenItems_Find(const TVek4ABCTokenInfoItems &Items,
                                                     TVek4ABCTokenType AType);
// The cleared range when there is no token of that kind.
bool ABC_TokenItems_GetRange(const TVek4ABCTokenInfoItems &Items, TVek4ABCTokenType AType, TKtRange &ARange);

// Reads one basic symbol of the voice (note, barline, accompaniment marker, meter, text or return) at
// the start of Range; nullptr when nothing reads there, EndPos -1. The symbol readers are not part of
// the program yet, so for now nothing reads.
PVek4ABCParseInfo_SymbolHeader ABC_ParseVoiceSymbol(const QString &Text, const TKtRange &Range,
                                                    int32_t &EndPos);
