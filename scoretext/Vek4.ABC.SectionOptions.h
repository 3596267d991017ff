#pragma once
// The ".Options" section: the layout options of the document, one line per option:
// "Key = value, value, ...". A line is read into the parameter record of its key, value by value with
// the bounds of each; a line whose values were all accepted applies its whole record (defaults for the
// values it does not give) to the document options. Every document-options rebuild starts from the
// defaults, so the options are always the defaults overwritten by every applicable line in text order.

#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.Basic.DocOptions.h"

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
    // ABCTextRange from the key to the last value that was accepted; tokens: the key, then every
    // accepted value.
    TrecVek4ABCParseInfo_SymbolHeader Header;
    TKtRange NameRange;
    TKtRangeArray ValueRanges;
    TVek4SectionOptionItemType ItemType = soitDigit;
    // Every value taken was accepted, so the line applies its record.
    bool bApplicable = false;
    // The record of ItemType; the others keep their defaults.
    TrecVek4DocOptionsParam_Digit Param_Digit;
    TrecVek4DocOptionsParam_Paper Param_Paper;
    TrecVek4DocOptionsParam_HorzSpacing_AWCoef Param_HorzSpacing_AW;
    TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef Param_HorzSpacing_Gap;
    TrecVek4DocOptionsParam_VertSpacing Param_VertSpacing;
    TrecVek4DocOptionsParam_FitFactor Param_FitFactor;
    TrecVek4DocOptionsParam_Arc Param_Arc;
    TrecVek4DocOptionsParam_Accomp Param_Accomp;
    TrecVek4DocOptionsParam_Chord Param_Chord;
    TrecVek4DocOptionsParam_DrumPitchChar Param_DrumPitchChar;
    TrecVek4DocOptionsParam_Lyric Param_Lyric;
    TrecVek4DocOptionsParam_SpecialMeter Param_SpecialMeter;

    void AddTokenItem(TVek4ABCTokenType AType, const TKtRange &ARange);
    // Each sets ItemType and puts its record to the record's defaults.
    void Initialize_Digit();
    void Initialize_Paper();
    void Initialize_HorzSpacing_AW();
    void Initialize_HorzSpacing_Gap();
    void Initialize_VertSpacing();
    void Initialize_FitFactor();
    void Initialize_Arc();
    void Initialize_Accomp();
    void Initialize_Chord();
    void Initialize_DrumPitchChar();
    void Initialize_Lyric();
    void Initialize_SpecialMeter();
    void Initialize(TVek4SectionOptionItemType AItemType);
    void SetToInvalid();
    // "Key = values", or the empty text when the key's writer leaves everything out (all defaults).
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

// Reads the first content piece of a line as an option item. True for a known key with at least one
// value, whatever the values are, except a "FitFactor" line with fewer than four values. Without
// bParseOnly, an applicable item is also applied to the global document options.
bool ABC_SectionOptions_ParseItem(const QString &Text, const std::vector<TKtRange> &Pieces,
                                  TrecVek4ABCParseInfo_OptionItem &Item, bool bParseOnly, int32_t &LastPos);
// The item's record replaces the matching record of the options; nothing when it is not applicable.
void ABC_OptionItem_ApplyTo(const TrecVek4ABCParseInfo_OptionItem &Item, TrecVek4DocOptions &Options);

// The value texts of the records, as the ".Options" lines carry them.
QString ABC_OptionParamToText_Digit(const TrecVek4DocOptionsParam_Digit &P);
// Sizes with as few decimals as read back the same value ("297", "215.9").
QString ABC_OptionParamToText_Paper(const TrecVek4DocOptionsParam_Paper &P);
QString ABC_OptionParamToText_HorzSpacing_AW(const TrecVek4DocOptionsParam_HorzSpacing_AWCoef &P);
QString ABC_OptionParamToText_HorzSpacing_Gap(const TrecVek4DocOptionsParam_HorzSpacing_MinGapCoef &P);
QString ABC_OptionParamToText_VertSpacing(const TrecVek4DocOptionsParam_VertSpacing &P);
QString ABC_OptionParamToText_FitFactor(const TrecVek4DocOptionsParam_FitFactor &P);
QString ABC_OptionParamToText_Arc(const TrecVek4DocOptionsParam_Arc &P);
QString ABC_OptionParamToText_Accomp(const TrecVek4DocOptionsParam_Accomp &P);
QString ABC_OptionParamToText_Chord(const TrecVek4DocOptionsParam_Chord &P);
QString ABC_OptionParamToText_DrumPitchChar(const TrecVek4DocOptionsParam_DrumPitchChar &P);
QString ABC_OptionParamToText_Lyric(const TrecVek4DocOptionsParam_Lyric &P);
QString ABC_OptionParamToText_SpecialMeter(const TrecVek4DocOptionsParam_SpecialMeter &P);
