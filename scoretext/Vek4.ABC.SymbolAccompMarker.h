#pragma once
// Accompaniment markers in the voice text: "(" opens an accompaniment passage and ")" closes it, each
// with optional control options. A marker stands apart from notes: "(1" is a note with a slur start.

#include "Vek4.ABC.SymbolCommon.h"

struct TrecVek4ABCParseInfo_AccompMarker : TrecVek4ABCParseInfo_SymbolHeader {
    TrecVek4SymbolAccompMarker Value;

    void SetToInvalid() {
        TrecVek4ABCParseInfo_SymbolHeader::SetToInvalid();
        Value.SetToDefault();
    }
};

bool ABC_AccompMarker_Parse(const QString &Text, const TKtRange &Range,
                            TrecVek4ABCParseInfo_AccompMarker &Marker, int32_t &EndPos);
