#pragma once
// Accompaniment markers: the round bracket that opens an accompaniment passage, and its mirror image that
// closes it, as tall as 1.4 digits and centred on the digit's centre line.

#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.Symbol.Common.h"

class TVek4SymbolAccompMarker : public TVek4SymbolOf<TrecVek4SymbolAccompMarker> {
public:
    explicit TVek4SymbolAccompMarker(const TrecVek4SymbolAccompMarker &ARec);

    TVek4SymbolType SymbolType() const override { return sbstAccompMarker; }
    TGPRectF CalcBounds() override;
    using TVek4Symbol::GetControlOptionsPtr;
    TrecVek4SymbolControlOptions *GetControlOptionsPtr() override { return &SymbolRec.ControlOptions; }
    void SetSymbolRec(const TrecVek4SymbolAccompMarker &ARec) { SymbolRec = ARec; }

    // The bracket and its box (always the opening bracket's box); with bOnlyCalc only the box.
    static void CreatePath_AccompMarker(const TrecVek4SymbolAccompMarker *APSymbolRec, TGPRectF &ABounds,
                                        TKtPathPtr &APath, bool bOnlyCalc);

    bool IsStart() const { return SymbolRec.IsStart(); }
    bool IsEnd() const { return SymbolRec.IsEnd(); }

protected:
    void CreateElements() override;
};

// The record's outline as one fill item (none for an empty outline), its box, and its digit size.
void SymbolRec_GetPathes(const TrecVek4SymbolAccompMarker &ARec, TVek4SymbolPathItems &AItems);
TGPRectF SymbolRec_GetBounds(const TrecVek4SymbolAccompMarker &ARec);
TGPSizeF SymbolRec_GetDigitSize(const TrecVek4SymbolAccompMarker &ARec);

// Scale 1 whatever was read; nullptr for a header that is not a valid marker.
std::unique_ptr<TVek4SymbolAccompMarker>
ABC_AccompMarker_CreateSymbol(const TrecVek4ABCParseInfo_SymbolHeader *AHeader);
