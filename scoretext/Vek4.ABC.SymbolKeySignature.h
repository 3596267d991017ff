#pragma once
// Keys as texts and title blocks write them: an optional "d=" (d a digit 1..7), at most one "#" or
// "b", then the upper-case letter of the key: "C", "#F", "bB", "1=C", "1=#F", "5=D".

#include "Vek4.ABC.SymbolCommon.h"

struct TrecVek4ABCParseInfo_KeySignature : TrecVek4ABCParseInfo_SymbolHeader {
    TrecVek4KeySignature KeySignature;

    void SetToInvalid() {
        TrecVek4ABCParseInfo_SymbolHeader::SetToInvalid();
        KeySignature.SetToDefault();
    }
};

// The key ends at its letter; anything out of order ("1C", "c", "1=bbB") is no key.
bool ABC_KeySignature_Parse(const QString &Text, const TKtRange &Range,
                            TrecVek4ABCParseInfo_KeySignature &Key, int32_t &EndPos);
