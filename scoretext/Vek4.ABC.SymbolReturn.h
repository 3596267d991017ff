#pragma once
// Returns in the voice text: "$" ends a line; "$(...)" adds, by position, horizontal justification,
// indent, paragraph gap, page break, vertical justification, new section, forced colour and colour.

#include "Vek4.ABC.SymbolCommon.h"

struct TrecVek4ABCParseInfo_Return : TrecVek4ABCParseInfo_SymbolHeader {
    TrecVek4SymbolReturn Value;

    void SetToInvalid() {
        TrecVek4ABCParseInfo_SymbolHeader::SetToInvalid();
        Value.SetToDefault();
    }
};

// The options are read up to the first item that does not read whole; what was read before it stays
// ('$(true,x,2)' justifies and keeps the other defaults). Booleans in any case, colours "$" and eight
// hexadecimal digits in either case.
bool ABC_Return_Parse(const QString &Text, const TKtRange &Range, TrecVek4ABCParseInfo_Return &Return,
                      int32_t &EndPos);
