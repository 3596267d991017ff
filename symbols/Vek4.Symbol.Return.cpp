/*
 * Turns a return record into a single filled glyph path and its box. CreateElements and CalcBounds
 * both go through SymbolRec_GetPathes, so the drawn glyph and the layout box come from the same
 * size rule; the constructor stores the record before Create_Finish runs.
 */
#include "Vek4.Symbol.Return.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.ABC.SymbolReturn.h"
#include "Vek4.Basic.DocOptions.h"

TVek4SymbolReturn::TVek4SymbolReturn(const TrecVek4SymbolReturn &ARec) {
    SetSymbolRec(ARec);
    Create_Finish();
}

TGPRectF TVek4SymbolReturn::CalcBounds() {
    return SymbolRec_GetBounds(SymbolRec);
}

void TVek4SymbolReturn::CreateElements() {
    TVek4SymbolPathItems items;
    TGPRectF bounds;
    SymbolRec_GetPathes(SymbolRec, items, bounds, false);
    AddElementsFromSymbolPathes(items);
}

void SymbolRec_GetPathes(const TrecVek4SymbolReturn &ARec, TVek4SymbolPathItems &AItems, TGPRectF &ABounds,
                         bool bOnlyCalc) {
    AItems.clear();
    RectF_SetEmpty(ABounds);
    const TGPSizeF size = ARec.NoteStyleIndex.GetDigitSize();
    const bool section = ARec.PrivateOptions.bNewSection;
    // The factor scales the digit size in both directions: 1.3 for a plain return and 1.3 * 1.5 =
    // 1.95 for a new section, so a digit height of 10 asks for 13 or 19.5.
    const float k = section ? 1.3f * 1.5f : 1.3f;
    const TKtPathPtr path = Symbol_CreateCoreGlyphPath(
        DestGraphics_Get(), section ? CoreFontSymbol_Return_Section : CoreFontSymbol_Return,
        TGPSizeF(size.width() * k, size.height() * k), ABounds, bOnlyCalc);
    // With bOnlyCalc the item list stays empty and only ABounds is of use.
    if (!bOnlyCalc && !TKtGDIPlusPath::PathIsEmpty(path.get()))
        SymbolPathArray_InitToFill(path.get(), AItems);
}

TGPRectF SymbolRec_GetBounds(const TrecVek4SymbolReturn &ARec) {
    TVek4SymbolPathItems items;
    TGPRectF bounds;
    SymbolRec_GetPathes(ARec, items, bounds, true);
    return bounds;
}

TGPSizeF SymbolRec_GetDigitSize(const TrecVek4SymbolReturn &ARec) {
    return ARec.NoteStyleIndex.GetDigitSize();
}

std::unique_ptr<TVek4SymbolReturn> ABC_Return_CreateSymbol(const TrecVek4ABCParseInfo_SymbolHeader *AHeader) {
    const auto *info = dynamic_cast<const TrecVek4ABCParseInfo_Return *>(AHeader);
    // The cast yields nullptr for a null header as well as for another kind of header, so one test
    // covers both.
    if (!info || !info->IsValid() || info->aType != pitReturn) return nullptr;
    return std::make_unique<TVek4SymbolReturn>(info->Value);
}
