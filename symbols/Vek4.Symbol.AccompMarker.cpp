/*
 * Builds the outline and the box of an accompaniment marker from its record. One static routine
 * does the geometry for both: the box functions call it in calculation mode, which stops before
 * the path is moved, and the outline function calls it in full and turns the path into a fill
 * item. The page symbol only passes its own record to these functions, so measuring and drawing
 * share the same sizes. Symbols made from parsed text come in through the factory at the end,
 * which resets the scale first.
 */
#include "Vek4.Symbol.AccompMarker.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.ABC.SymbolAccompMarker.h"
#include "Vek4.Basic.DocOptions.h"

TVek4SymbolAccompMarker::TVek4SymbolAccompMarker(const TrecVek4SymbolAccompMarker &ARec) {
    SetSymbolRec(ARec);
    Create_Finish();
}

void TVek4SymbolAccompMarker::CreatePath_AccompMarker(const TrecVek4SymbolAccompMarker *APSymbolRec,
                                                      TGPRectF &ABounds, TKtPathPtr &APath, bool bOnlyCalc) {
    APath.reset();
    RectF_SetEmpty(ABounds);
    if (!APSymbolRec) return;
    const TGPSizeF size = APSymbolRec->NoteStyleIndex.GetDigitSize();
    const float w = float(size.width()), h = float(size.height()), k = APSymbolRec->Scale;
    // The glyph's reference point is the middle of its ink, so it stands centred on the origin.
    APath = Symbol_CreateCoreGlyphPath(DestGraphics_Get(), CoreFontSymbol_AccompMarkerStart,
                                       TGPSizeF(0.5f * w * k, 1.4f * h * k), ABounds, bOnlyCalc);
    // The shift uses the unscaled digit height, so Scale changes the size of the bracket but not
    // the height of its centre. With h = 4 and Scale 1 the bracket is 5.6 tall and reaches from
    // -4.8 to 0.8.
    ABounds.translate(0, -h / 2);
    if (bOnlyCalc) return;
    TKtGDIPlusPath::PathTranslate(APath.get(), 0, -h / 2);
    if (APSymbolRec->IsEnd()) TKtGDIPlusPath::PathMirrorY(APath.get(), 0);
}

TGPRectF TVek4SymbolAccompMarker::CalcBounds() {
    return SymbolRec_GetBounds(SymbolRec);
}

void TVek4SymbolAccompMarker::CreateElements() {
    TVek4SymbolPathItems items;
    SymbolRec_GetPathes(SymbolRec, items);
    AddElementsFromSymbolPathes(items);
}

void SymbolRec_GetPathes(const TrecVek4SymbolAccompMarker &ARec, TVek4SymbolPathItems &AItems) {
    AItems.clear();
    TGPRectF bounds;
    TKtPathPtr path;
    TVek4SymbolAccompMarker::CreatePath_AccompMarker(&ARec, bounds, path, false);
    if (!TKtGDIPlusPath::PathIsEmpty(path.get())) SymbolPathArray_InitToFill(path.get(), AItems);
}

TGPRectF SymbolRec_GetBounds(const TrecVek4SymbolAccompMarker &ARec) {
    TGPRectF bounds;
    TKtPathPtr path;
    TVek4SymbolAccompMarker::CreatePath_AccompMarker(&ARec, bounds, path, true);
    return bounds;
}

TGPSizeF SymbolRec_GetDigitSize(const TrecVek4SymbolAccompMarker &ARec) {
    return ARec.NoteStyleIndex.GetDigitSize();
}

std::unique_ptr<TVek4SymbolAccompMarker>
ABC_AccompMarker_CreateSymbol(const TrecVek4ABCParseInfo_SymbolHeader *AHeader) {
    const auto *info = dynamic_cast<const TrecVek4ABCParseInfo_AccompMarker *>(AHeader);
    // A null header also ends here, because dynamic_cast of a null pointer gives null.
    if (!info || !info->IsValid() || info->aType != pitAccompMarker) return nullptr;
    TrecVek4SymbolAccompMarker rec = info->Value;
    rec.Scale = 1.0f;
    return std::make_unique<TVek4SymbolAccompMarker>(rec);
}
