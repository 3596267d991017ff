#pragma once
// The ".Options" section: the layout options of the document, one line per option:
// "Key = value, value, ...".

#include "Vek4.ABC.SymbolCommon.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

enum TVek4SectionOptionItemType : uint8_t {
    soitDigit,
    soitPaper,
    soitHorzSpacing_AW,
    soitHorzSpacing_Gap,
    soitVertSpacing,
    soitFitFactor,
    soitArc,
    soitAccomp,
    soitChord,
    soitDrumPitchChar,
    soitLyric,
    soitSpecialMeter
};
constexpr int SectionOption_Count = 12;

// The twelve keys, indexed by TVek4SectionOptionItemType.
QStringList ABC_SectionOptions_GetItemNames();
// How many values a line of the key may carry: fewer than the minimum apply nothing, values beyond
// the maximum are ignored.
int32_t ABC_SectionOptions_MinValueCount(TVek4SectionOptionItemType AItemType);
int32_t ABC_SectionOptions_MaxValueCount(TVek4SectionOptionItemType AItemType);

struct TrecVek4ABCParseInfo_OptionItem {
    // ABCTextRange from the key to the last value that was accepted.
    TrecVek4ABCParseInfo_SymbolHeader Header;
    TKtRange NameRange;
    TKtRangeArray ValueRanges;
    TVek4SectionOptionItemType ItemType = soitDigit;
    // Every value taken was accepted, so the line applies its values.
    bool bApplicable = false;

    void AddTokenItem(TVek4ABCTokenType AType, const TKtRange &ARange);
    void SetToInvalid();
    QString ToABCText() const;
};

struct TrecVek4ABCParseInfo_Section_Options {
    TKtRange ABCTextRange_SectionName;
    TKtRange ABCTextRange_All;
    TKtRange ABCTextRange_Line;
    std::vector<TrecVek4ABCParseInfo_OptionItem> Buffer; // in text order

    void AddItem(const TrecVek4ABCParseInfo_OptionItem &Item) { Buffer.push_back(Item); }
    bool BufferIsEmpty() const { return Buffer.empty(); }
    int32_t GetCount() const { return static_cast<int32_t>(Buffer.size()); }
    void Clear();
};

// Reads the first content piece of a line as an option item.
bool ABC_SectionOptions_ParseItem(const QString &Text, const std::vector<TKtRange> &Pieces,
                                  TrecVek4ABCParseInfo_OptionItem &Item, int32_t &LastPos);
