#pragma once
// Barlines in the voice text: "|", "|:", ":|", "|]", "||", "::", ":|:" or "[|]" (exact case, the longest
// that matches), optional control options, then an optional volta mark: "[" and a blank-free text,
// with no closing bracket ("|[1." or ":|{C:1.2}[2.").

#include "Vek4.ABC.SymbolCommon.h"

struct TrecVek4ABCParseInfo_Barline : TrecVek4ABCParseInfo_SymbolHeader {
    TrecVek4SymbolBarline Value;

    void SetToInvalid() {
        TrecVek4ABCParseInfo_SymbolHeader::SetToInvalid();
        Value.SetToDefault();
    }
};

// The barline string with its control options, without the volta mark.
struct TrecVek4ABCParseInfo_Barline_Pure : TrecVek4ABCParseInfo_SymbolHeader {
    TVek4BarlineStyle Style = blsNormal;
    bool bLineBreak = false; // never set by the reader
    TrecVek4SymbolControlOptions ControlOptions;

    void SetToInvalid() {
        TrecVek4ABCParseInfo_SymbolHeader::SetToInvalid();
        Style = blsNormal;
        bLineBreak = false;
        ControlOptions.SetToDefault();
    }
};

bool ABC_Barline_ParsePure(const QString &Text, const TKtRange &Range,
                           TrecVek4ABCParseInfo_Barline_Pure &Pure, int32_t &EndPos);
// "[" and the text up to the next blank or the end of the range, taken as written.
bool ABC_Barline_ParseFangZi(const QString &Text, const TKtRange &Range,
                             TrecVek4BarlineAttachments_FangZi &FangZi, int32_t &EndPos);
bool ABC_Barline_Parse(const QString &Text, const TKtRange &Range, TrecVek4ABCParseInfo_Barline &Barline,
                       int32_t &EndPos);
