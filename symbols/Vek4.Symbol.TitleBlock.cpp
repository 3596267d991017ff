/*
 * Turns a title block record into fill path items by narrowing its layout width and handing its
 * title buffer to the title layout. Measuring and drawing share one function, so the symbol's box
 * and its outlines come from the same layout.
 */
#include "Vek4.Symbol.TitleBlock.h"

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.TitleBlock.Layout.h"

#include <algorithm>

TVek4SymbolPathItems SymbolTitleBlock_GetPathes(const TrecVek4SymbolTitleBlock &ARec, TGPRectF &Bounds,
                                                bool bOnlyCalc) {
    TVek4SymbolPathItems items;
    Bounds = TGPRectF();
    // With a layout width of 180 and a gap of 10 the texts get x 10 to 170.
    const float g = ApplicationOptions().General.GapForTitleBlock;
    // A gap wider than half the block leaves no width rather than a negative one.
    const TGPRectF layout(g, 0, std::max(0.0f, ARec.LayoutWidth - 2 * g), 0);
    TVek4TitleBlockPathes paths;
    TVek4TitleBlockItemRects rects;
    TitleBlock_CreatePathes(layout, ARec.TitleBuffer, Bounds, paths, bOnlyCalc, rects);
    // A measuring call ends here with Bounds already set; SymbolTitleBlock_GetBounds needs no
    // more.
    if (bOnlyCalc) return items;
    for (const std::vector<TKtPathPtr> &line : paths)
        for (const TKtPathPtr &p : line)
            SymbolPathArray_AddFill(items, p.get());
    return items;
}

TGPRectF SymbolTitleBlock_GetBounds(const TrecVek4SymbolTitleBlock &ARec) {
    TGPRectF bounds;
    SymbolTitleBlock_GetPathes(ARec, bounds, true);
    return bounds;
}

TVek4SymbolTitleBlock::TVek4SymbolTitleBlock(const TrecVek4SymbolTitleBlock &ARec) {
    SetSymbolRec(ARec);
    Create_Finish();
}

void TVek4SymbolTitleBlock::CreateElements() {
    TGPRectF bounds;
    AddElementsFromSymbolPathes(SymbolTitleBlock_GetPathes(SymbolRec, bounds, false));
}
