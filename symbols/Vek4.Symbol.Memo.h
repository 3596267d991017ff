#pragma once
// The memo: a block of free text placed on a page, wrapped to its layout width, aligned left, centred or
// right, optionally framed.

#include "Vek4.ABC.SectionPage.h"
#include "Vek4.Symbol.Common.h"

// The text from the origin in the memo's font, wrapped and aligned in the layout width (0: unwrapped);
// Bounds is its box. A framed memo adds a 0.2 mm stroke around that box after the text fill.
TVek4SymbolPathItems SymbolMemo_GetPathes(const TrecVek4SymbolMemoPrivateOptions &AOptions, TGPRectF &Bounds,
                                          bool bOnlyCalc);
TGPRectF SymbolMemo_GetBounds(const TrecVek4SymbolMemoPrivateOptions &AOptions);

constexpr float SymbolMemo_FrameWidth = 0.2f;

class TVek4SymbolMemo : public TVek4SymbolOf<TrecVek4SymbolMemo> {
public:
    explicit TVek4SymbolMemo(const TrecVek4SymbolMemo &ARec);

    TVek4SymbolType SymbolType() const override { return sbstMemo; }
    TGPRectF CalcBounds() override { return SymbolMemo_GetBounds(SymbolRec.PrivateOptions); }
    bool IsAutoColor() const override { return SymbolRec.PrivateOptions.bAutoColor; }
    void SetSymbolRec(const TrecVek4SymbolMemo &ARec) { SymbolRec = ARec; }

protected:
    void CreateElements() override;
    bool DoGetRecordColor(TGPColor &AColor) const override {
        AColor = SymbolRec.PrivateOptions.GetColor();
        return true;
    }
};
