#pragma once
// The ".Page" section: symbols placed at a position on a page instead of under a note. One line per
// symbol: "Memo@page,x,y = values" or "TitleBlock@page,x,y = values". Also the records of the two
// page symbols, memo and title block, with their text forms.

#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.Basic.PureNoteStyle.h"
#include "Vek4.TitleBlock.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// What page symbols take by default: the foreground colour of the normal colour mode of the application
// options, and the layout width of the document's paper.
uint32_t PageSymbol_DefaultForeColor();
float PageSymbol_DefaultLayoutWidth();

// "AlignLeft", "AlignCenter", "AlignRight", indexed by TVek4TextAlignType.
const QStringList &ABC_MemoAlignNames();

struct TrecVek4SymbolMemoPrivateOptions {
    float LayoutWidth = 0; // mm
    TVek4FontUsage FontUsage = fuMemo1;
    TVek4CharArray2 ABCText{}; // escaped score-text form, at most 1000 characters
    TVek4TextAlignType Align = matNear;
    bool bWithFrame = false;
    uint32_t Color = 0xFF000000;
    bool bAutoColor = true;

    void SetToDefault();
    void SetABCText(const QString &AText);
    QString GetABCText() const { return ABC_CharArray2ToStr(ABCText); }
    uint32_t GetColor() const;
    // "%.1f, %s, %s, %s, %s, %s, %s": width, font role, alignment, frame, colour, automatic colour and
    // the text. The text is written so that the line reads back as a memo: raw line breaks become
    // "\n", and a blank text is written "\s" (a memo with a blank text would not read).
    QString ToABCText() const;
};

struct TrecVek4SymbolMemo {
    TrecVek4NoteStyleIndex NoteStyleIndex;
    TrecVek4SymbolMemoPrivateOptions PrivateOptions;

    void SetToDefault();
    QString ToABCText() const { return PrivateOptions.ToABCText(); }
};

struct TrecVek4SymbolTitleBlock {
    TrecVek4NoteStyleIndex NoteStyleIndex;
    float LayoutWidth = 0; // mm
    TrecVek4SectionTitleBuffer TitleBuffer;
    uint32_t Color = 0xFF000000;
    bool bAutoColor = true;

    void SetToDefault();
    uint32_t GetColor() const;
    // "%.1f, %s, %s, %s": width, the title buffer on one line without outer braces, colour, automatic
    // colour.
    QString ToABCText() const;
};

enum TVek4SectionPageItemType : uint8_t { spitMemo, spitTitleBlock };

// "Memo", "TitleBlock", indexed by TVek4SectionPageItemType.
const QStringList &ABC_SectionPage_ItemNames();

struct TrecVek4SectionItem_Page_Header {
    TVek4SectionPageItemType aType = spitMemo;
    TrecVek4PagePos Location;

    void InitializeToMemo(const TrecVek4PagePos &APagePos);
    void InitializeToTitleBlock(const TrecVek4PagePos &APagePos);
    void SetToDefaultForMemo();
    // The keyword directly followed by the page position, e.g. "Memo@1,20.00,35.50".
    QString ToABCText() const;
};

struct TrecVek4SectionItem_Page {
    TrecVek4SectionItem_Page_Header Header;
    TrecVek4SymbolMemo Memo;             // spitMemo
    TrecVek4SymbolTitleBlock TitleBlock; // spitTitleBlock

    bool IsMemo() const { return Header.aType == spitMemo; }
    bool IsTitleBlock() const { return Header.aType == spitTitleBlock; }
    void SetToDefaultForMemo();
    // "header = values".
    QString ToABCText() const;
};

struct TrecVek4SectiontItemWithParseInfo_Page {
    TrecVek4SectionItem_Page Value;
    TrecVek4ABCParseInfo_SymbolHeader ParseInfo;

    void SetToInvalid();
};

struct TrecVek4ABCParseInfo_Section_Page {
    TKtRange ABCTextRange_SectionName;
    TKtRange ABCTextRange_All;
    TKtRange ABCTextRange_Line;
    std::vector<TrecVek4SectiontItemWithParseInfo_Page> Buffer; // in text order

    void AddItem(const TrecVek4SectiontItemWithParseInfo_Page &Item) { Buffer.push_back(Item); }
    void Clear();
};

struct TrecVek4ABCParseInfo_Memo {
    TrecVek4ABCParseInfo_SymbolHeader Header;
    TrecVek4SymbolMemo Value;
    void SetToInvalid();
};

struct TrecVek4ABCParseInfo_TitleBlock {
    TrecVek4ABCParseInfo_SymbolHeader Header;
    TrecVek4SymbolTitleBlock Value;
    void SetToInvalid();
};

// Readers. Each puts its result to its invalid or default state and LastPos to -1 first.
bool ABC_SectionPage_ParseItem(const QString &Text, const std::vector<TKtRange> &Pieces,
                               TrecVek4SectiontItemWithParseInfo_Page &Item, int32_t &LastPos);
bool ABC_SectionPage_ParseItemHeader(const QString &Text, const TKtRange &KeyRange,
                                     TrecVek4SectionItem_Page_Header &Header, int32_t &LastPos,
                                     TVek4ABCTokenInfoItems &TokenItems);
// "@page,x,y" with the page counted from 1. A page written as 0 gives the invalid page index -1.
bool ABC_ParsePagePos(const QString &Text, const TKtRange &Range, TrecVek4PagePos &PagePos, int32_t &LastPos);
bool ABC_Memo_Parse(const QString &Text, const TKtRangeArray &ValueRanges, TrecVek4ABCParseInfo_Memo &Info,
                    int32_t &LastPos);
bool ABC_TitleBlock_Parse(const QString &Text, const TKtRangeArray &ValueRanges,
                          TrecVek4ABCParseInfo_TitleBlock &Info, int32_t &LastPos);
