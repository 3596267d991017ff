/*
 * Turns a memo's record into path items: the ABC text is unescaped, laid out in one call and
 * filled, then a frame is stroked around the box that layout reported. Measuring runs through the
 * same routine with bOnlyCalc set, so the bounds and the drawing come from the same layout call.
 */
#include "Vek4.Symbol.Memo.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.Basic.DocOptions.h"

namespace {

// An alignment value outside the listed ones falls back to near.
TGPStringAlignment Alignment(TVek4TextAlignType AAlign) {
    switch (AAlign) {
    case matCenter:
        return StringAlignmentCenter;
    case matFar:
        return StringAlignmentFar;
    default:
        return StringAlignmentNear;
    }
}

} // namespace

TVek4SymbolPathItems SymbolMemo_GetPathes(const TrecVek4SymbolMemoPrivateOptions &AOptions, TGPRectF &Bounds,
                                          bool bOnlyCalc) {
    TVek4SymbolPathItems items;
    Bounds = TGPRectF();
    const QString text = ABC_UnescapeText(AOptions.GetABCText());
    TKtPathPtr path = TKtGDIPlusPath::CreateTextPath_MultiLines(
        DestGraphics_Get(), Font_GetByUsage(AOptions.FontUsage), text, TGPPointF(0, 0), AOptions.LayoutWidth,
        Alignment(AOptions.Align), Bounds, bOnlyCalc);
    // A measuring call ends here with Bounds filled and no items. Bounds is the text's box alone;
    // the frame's stroke width is not added to it.
    if (bOnlyCalc) return items;
    SymbolPathArray_AddFill(items, path.get());
    if (AOptions.bWithFrame) {
        const TKtPathPtr frame = TKtGDIPlusPath::CreateRect(Bounds);
        SymbolPathArray_AddStroke(items, frame.get(), SymbolMemo_FrameWidth);
    }
    return items;
}

TGPRectF SymbolMemo_GetBounds(const TrecVek4SymbolMemoPrivateOptions &AOptions) {
    TGPRectF bounds;
    SymbolMemo_GetPathes(AOptions, bounds, true);
    return bounds;
}

TVek4SymbolMemo::TVek4SymbolMemo(const TrecVek4SymbolMemo &ARec) {
    SetSymbolRec(ARec);
    Create_Finish();
}

void TVek4SymbolMemo::CreateElements() {
    TGPRectF bounds;
    AddElementsFromSymbolPathes(SymbolMemo_GetPathes(SymbolRec.PrivateOptions, bounds, false));
}
