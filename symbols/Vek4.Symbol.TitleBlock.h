#pragma once
// A second title block placed freely on a page: the seven title items laid out by the title-block layout
// across the symbol's layout width, less the application's title-block gap on either side.

#include "Vek4.ABC.SectionPage.h"
#include "Vek4.Symbol.Common.h"

// Every path of every title item as fill items, items in order; Bounds is the block's box.
TVek4SymbolPathItems SymbolTitleBlock_GetPathes(const TrecVek4SymbolTitleBlock &ARec, TGPRectF &Bounds,
                                                bool bOnlyCalc);
TGPRectF SymbolTitleBlock_GetBounds(const TrecVek4SymbolTitleBlock &ARec);

class TVek4SymbolTitleBlock : public TVek4SymbolOf<TrecVek4SymbolTitleBlock, srtOwnColor> {
public:
    explicit TVek4SymbolTitleBlock(const TrecVek4SymbolTitleBlock &ARec);

    TVek4SymbolType SymbolType() const override { return sbstTitleBlock; }
    TGPRectF CalcBounds() override { return SymbolTitleBlock_GetBounds(SymbolRec); }
    bool IsAutoColor() const override { return SymbolRec.bAutoColor; }
    void SetSymbolRec(const TrecVek4SymbolTitleBlock &ARec) { SymbolRec = ARec; }
    // The meter, key and tempo the title items state.
    void GetMeterAndKeyAndTempo(TrecVek5MeterAndKeyAndTempo &Value) const {
        SymbolRec.TitleBuffer.GetMeterAndKeyAndTempo(Value);
    }

protected:
    void CreateElements() override;
};
