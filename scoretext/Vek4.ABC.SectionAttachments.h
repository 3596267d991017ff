#pragma once
// The ".Attachments" section: one attachment per line, a header without blanks (the kind, where it
// hangs among the basic symbols, its offset in digit sizes) and the kind's values after "=":
//
//   Text@2,1(0.00,-2.50) = Default, abc, {}, [U], $FF0000FF, False, False
//   FangZi@1,1(0.00,-2.89) = Left, 12.00, 1., True
//   Branch@1,1(0.00,-2.70) = True, 2, 4, 0, {1 2 3}, {la la la}, ...
//
// Values are separated at commas, braced groups kept whole, and trimmed. A line whose header or
// required values do not read is no attachment; optional values that do not read keep their defaults.

#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.Symbol.AttachRecords.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

enum TVek4SectionAttachmentsItemType : uint8_t {
    satitText,
    satitFangZi,
    satitArc,
    satitDynamic,
    satitOften,
    satitExtend,
    satitBranch,
    satitBrace
};

// "Text", "FangZi", "Arc", "Dynamic", "Often", "Extend", "Branch", "Brace".
const QStringList &ABC_SectionAttachments_ItemNames();

struct TrecVek4SectionItem_Attachments_Header {
    TVek4SectionAttachmentsItemType aType = satitText;
    TrecVek4HorzLocation HorzLocation;
    QPointF OffsetCoef; // from the anchor, in digit sizes; negative Y is upwards

    // The kind at "@1,1" with the kind's usual offset.
    void SetToDefaultForText();
    void SetToDefaultForFangZi();
    void SetToDefaultForArc();
    void SetToDefaultForDynamic();
    void SetToDefaultForOften(TVek4AttachmentsGroupItemType_Often AItemType);
    void SetToDefaultForExtend();
    void SetToDefaultForBranch();
    void SetToDefaultForBrace();
    void InitializeToText(const TrecVek4HorzLocation &AHorzLocation);
    void InitializeToBrace(const TrecVek4HorzLocation &AHorzLocation);
    bool IsInvalid() const { return aType > satitBrace; }
    void SetToInvalid();
    // Name, location and "(x,y)"; a location that cannot be written is written as "@1,1", which the
    // reader requires.
    QString ToABCText() const;

    friend bool operator==(const TrecVek4SectionItem_Attachments_Header &,
                           const TrecVek4SectionItem_Attachments_Header &) = default;
};

// One attachment: the header and the record of its kind (the others stay at their defaults).
struct TrecVek4SectionItem_Attachments {
    TrecVek4SectionItem_Attachments_Header Header;
    TrecVek4SymbolAttachText Text;
    TrecVek4SymbolAttachFangZi FangZi;
    TrecVek4SymbolAttachArc Arc;
    TrecVek4SymbolAttachDynamic ADynamic;
    TrecVek4SymbolAttachOften Often;
    TrecVek4SymbolAttachExtend Extend;
    TrecVek4SymbolAttachBranch Branch;
    TrecVek4SymbolAttachBrace Brace;

    // A text at its default.
    void SetToInvalid() { SetToDefaultForText(); }
    void SetToDefaultForText();
    void SetToDefaultForFangZi(TVek4AttachFangZiType AFangZiType, TVek4LineSymbolContinueStyle AContinueStyle,
                               bool AbAutoAlign);
    void SetToDefaultForArc(TVek4LineSymbolContinueStyle AContinueStyle, bool AbAutoAlign);
    void SetToDefaultForDynamic();
    void SetToDefaultForOften(TVek4AttachmentsGroupItemType_Often AItemType);
    void SetToDefaultForExtend();
    void SetToDefaultForBranch();
    void SetToDefaultForBrace();
    // A text item at "@1,1": the text as typed, escaped for users.
    void InitializeToText(const QString &AText, TVek4FontUsage AFontUsage, float OffsetCoefX,
                          float OffsetCoefY, float AScaleX, float AScaleY, TVek4AttachmentsOcupyTypes AOcupy);
    void InitializeToExtend(char16_t AUnicode, float OffsetCoefX, float OffsetCoefY, float AScaleX,
                            float AScaleY, TVek4AttachmentsOcupyTypes AOcupy);
    bool IsInvalid() const { return Header.IsInvalid(); }
    bool IsText() const { return Header.aType == satitText; }
    bool IsFangZi() const { return Header.aType == satitFangZi; }
    bool IsArc() const { return Header.aType == satitArc; }
    bool IsAttachDynamic() const { return Header.aType == satitDynamic; }
    bool IsOften() const { return Header.aType == satitOften; }
    bool IsExtend() const { return Header.aType == satitExtend; }
    bool IsBranch() const { return Header.aType == satitBranch; }
    bool IsBrace() const { return Header.aType == satitBrace; }
    // The record of the kind's values as the line writes them.
    QString ValueToABCText() const;
    // The whole line: "header = values".
    QString ToABCText() const;
    // The header and the record of its kind are equal.
    bool SameAs(const TrecVek4SectionItem_Attachments &Another) const;
};

struct TrecVek4SectiontItemWithParseInfo_Attachments {
    TrecVek4SectionItem_Attachments Value;
    TrecVek4ABCParseInfo_SymbolHeader ParseInfo; // pitSectionItem_Attachments over the line, with its tokens

    void SetToInvalid() {
        Value.SetToInvalid();
        ParseInfo.SetToInvalid();
    }
};

struct TrecVek4ABCParseInfo_Section_Attachments {
    TKtRange ABCTextRange_SectionName;
    TKtRange ABCTextRange_All;
    TKtRange ABCTextRange_Line;
    std::vector<TrecVek4SectiontItemWithParseInfo_Attachments> Buffer; // in text order

    void Clear();
    void AddItem(TrecVek4SectiontItemWithParseInfo_Attachments AItem) { Buffer.push_back(std::move(AItem)); }
    int32_t GetCount() const { return static_cast<int32_t>(Buffer.size()); }
    // Reads the first content piece of a line as an attachment and adds it; LastPos is the last
    // character of its last value.
    bool AddItemFromLine(const QString &Text, const std::vector<TKtRange> &Pieces, int32_t &LastPos);
};

// The value parse records: the head (with the tokens of the values) and the kind's record.
template <typename TValue> struct TrecVek4ABCParseInfo_AttachValue {
    TrecVek4ABCParseInfo_SymbolHeader Header;
    TValue Value;

    void SetToInvalid() {
        Header.SetToInvalid();
        Value = TValue();
    }
};
using TrecVek4ABCParseInfo_AttachText = TrecVek4ABCParseInfo_AttachValue<TrecVek4SymbolAttachText>;
using TrecVek4ABCParseInfo_AttachFangZi = TrecVek4ABCParseInfo_AttachValue<TrecVek4SymbolAttachFangZi>;
using TrecVek4ABCParseInfo_AttachArc = TrecVek4ABCParseInfo_AttachValue<TrecVek4SymbolAttachArc>;
using TrecVek4ABCParseInfo_AttachDynamic = TrecVek4ABCParseInfo_AttachValue<TrecVek4SymbolAttachDynamic>;
using TrecVek4ABCParseInfo_AttachOften = TrecVek4ABCParseInfo_AttachValue<TrecVek4SymbolAttachOften>;
using TrecVek4ABCParseInfo_AttachExtend = TrecVek4ABCParseInfo_AttachValue<TrecVek4SymbolAttachExtend>;
using TrecVek4ABCParseInfo_AttachBranch = TrecVek4ABCParseInfo_AttachValue<TrecVek4SymbolAttachBranch>;
using TrecVek4ABCParseInfo_AttachBrace = TrecVek4ABCParseInfo_AttachValue<TrecVek4SymbolAttachBrace>;

// What the attachment dialog is handed and hands back.
struct TrecVek4FormInfo_EditAttachments {
    TVek4SymbolEditType EditType = setAdd;
    TrecVek4SectionItem_Attachments Value;
    int32_t AttachTo = -1; // the basic symbol, -1 none
    bool bWithinSymbolEdit = false;
    int32_t AttachIndexToChange = -1;

    void SetToDefaultForAddText();
    void SetToDefaultForAddFangZi();
    void SetToDefaultForAddArc();
    void SetToDefaultForAddDynamic();
    void SetToDefaultForAddOften(TVek4AttachmentsGroupItemType_Often AItemType);
    void SetToDefaultForAddExtend();
    void SetToDefaultForAddBranch();
    void SetToDefaultForAddBrace();
    // A text whose text has plain-text elements only.
    bool IsNormalTextOnly() const;
};

// ---------------------------------------------------------------------------------------------------
// Readers

// Range is one content piece of a line. EndPos is the last character of the last value read.
bool ABC_SectionAttachments_ParseItem(const QString &Text, const TKtRange &Range,
                                      TrecVek4SectiontItemWithParseInfo_Attachments &AItem, int32_t &EndPos);
// Whether the first content piece of a line reads as an attachment.
bool ABC_SectionAttachments_LineIsItem(const QString &Text, const std::vector<TKtRange> &Pieces);
// The kind name (longest, any case), right after it a location of any form, right after that the
// offset "(x,y)", filling Range. Its tokens are appended to TokenItems.
bool ABC_SectionAttachments_ParseItemHeader(const QString &Text, const TKtRange &Range,
                                            TrecVek4SectionItem_Attachments_Header &AHeader, int32_t &EndPos,
                                            TVek4ABCTokenInfoItems &TokenItems);

// The value readers of the kinds, on the trimmed value ranges after "=".
bool ABC_AttachText_Parse(const QString &Text, const TKtRangeArray &Values,
                          TrecVek4ABCParseInfo_AttachText &Info, int32_t &EndPos);
bool ABC_AttachFangZi_Parse(const QString &Text, const TKtRangeArray &Values,
                            TrecVek4ABCParseInfo_AttachFangZi &Info, int32_t &EndPos);
bool ABC_AttachArc_Parse(const QString &Text, const TKtRangeArray &Values,
                         TrecVek4ABCParseInfo_AttachArc &Info, int32_t &EndPos);
bool ABC_AttachDynamic_Parse(const QString &Text, const TKtRangeArray &Values,
                             TrecVek4ABCParseInfo_AttachDynamic &Info, int32_t &EndPos);
bool ABC_AttachOften_Parse(const QString &Text, const TKtRangeArray &Values,
                           TrecVek4ABCParseInfo_AttachOften &Info, int32_t &EndPos);
bool ABC_AttachExtend_Parse(const QString &Text, const TKtRangeArray &Values,
                            TrecVek4ABCParseInfo_AttachExtend &Info, int32_t &EndPos);
bool ABC_AttachBranch_Parse(const QString &Text, const TKtRangeArray &Values,
                            TrecVek4ABCParseInfo_AttachBranch &Info, int32_t &EndPos);
bool ABC_AttachBrace_Parse(const QString &Text, const TKtRangeArray &Values,
                           TrecVek4ABCParseInfo_AttachBrace &Info, int32_t &EndPos);

// The earliest of the bracket kind words found in the value (any case): "Full", "Left" and "Right" are
// voltas of that continue style, the others line kinds drawn whole.
bool ABC_ParseAttachFangZiKind(const QString &Text, const TKtRange &Range, TVek4AttachFangZiType &AFangZiType,
                               TVek4LineSymbolContinueStyle &AContinueStyle, int32_t &EndPos);
// The earliest of "Full", "Left" and "Right" found in the value (any case).
bool ABC_ParseContinueStyle(const QString &Text, const TKtRange &Range,
                            TVek4LineSymbolContinueStyle &AContinueStyle, int32_t &EndPos);
