#pragma once
// Returns: the mark that ends a line, a paragraph, a page or a section. It is an editing aid: drawn in
// translucent blue while the display aid for returns is on, and not at all otherwise. A return that starts
// a new section is drawn half as large again with the section glyph.

#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.Symbol.Common.h"

class TVek4SymbolReturn : public TVek4SymbolOf<TrecVek4SymbolReturn> {
public:
    explicit TVek4SymbolReturn(const TrecVek4SymbolReturn &ARec);

    TVek4SymbolType SymbolType() const override { return sbstReturn; }
    TGPRectF CalcBounds() override;
    using TVek4Symbol::GetControlOptionsPtr;
    TrecVek4SymbolControlOptions *GetControlOptionsPtr() override { return &SymbolRec.ControlOptions; }
    void SetSymbolRec(const TrecVek4SymbolReturn &ARec) { SymbolRec = ARec; }

    TrecVek4SymbolReturnPrivateOptions *GetPrivateOptionsPtr() { return &SymbolRec.PrivateOptions; }
    bool IsNewSection() const { return SymbolRec.IsNewSection(); }

protected:
    void CreateElements() override;
};

// The glyph as one fill item (unless bOnlyCalc) and its box.
void SymbolRec_GetPathes(const TrecVek4SymbolReturn &ARec, TVek4SymbolPathItems &AItems, TGPRectF &ABounds,
                         bool bOnlyCalc);
TGPRectF SymbolRec_GetBounds(const TrecVek4SymbolReturn &ARec);
TGPSizeF SymbolRec_GetDigitSize(const TrecVek4SymbolReturn &ARec);

// nullptr for a header that is not a valid return.
std::unique_ptr<TVek4SymbolReturn> ABC_Return_CreateSymbol(const TrecVek4ABCParseInfo_SymbolHeader *AHeader);
