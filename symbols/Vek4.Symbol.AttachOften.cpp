/*
 * Draws a mark as one core-font glyph, found by the mark's item type. A table built on first use
 * pairs each type with its glyph, default offset and default transform, and the drawing code here
 * takes just the glyph from a row. AttachOften_GetPathes serves both sides of the symbol:
 * CreateElements takes its path and CalcBounds takes its box through AttachOften_GetBounds. The
 * size and the transform come from the record, not from the table.
 */
#include "Vek4.Symbol.AttachOften.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.Basic.DocOptions.h"

#include <array>

namespace {

const TrecVek4CoreFontSymbolInfoItem *GlyphByShortName(const QString &AShortName) {
    for (const TrecVek4CoreFontSymbolInfoItem *p : CoreFontSymbols())
        if (p->ShortName == AShortName) return p;
    return nullptr;
}

} // namespace

const std::array<TrecVek4CoreFontAttachmentsSymbolInfoItem, AttachOften_Count> &
TVek4AttachmentsGroupItemArray_Often::Items() {
    // A function-local static: C++ runs the initializer once even if several threads arrive
    // together, and the row addresses handed out by GetItemPtr stay valid until the program ends.
    static const std::array<TrecVek4CoreFontAttachmentsSymbolInfoItem, AttachOften_Count> items = [] {
        std::array<TrecVek4CoreFontAttachmentsSymbolInfoItem, AttachOften_Count> r;
        const QStringList &glyphs = AttachOften_GlyphShortNames();
        for (int32_t i = 0; i < AttachOften_Count; ++i) {
            const auto type = static_cast<TVek4AttachmentsGroupItemType_Often>(i);
            TrecVek4CoreFontAttachmentsSymbolInfoItem &e = r[i];
            e.SetToDefault();
            // A name that no glyph carries leaves FontInfo at its defaults, and the two names
            // below are then copied from those defaults.
            if (const TrecVek4CoreFontSymbolInfoItem *glyph = GlyphByShortName(glyphs.value(i)))
                e.FontInfo = *glyph;
            e.ShortName = e.FontInfo.ShortName;
            e.DetailName = e.FontInfo.DetailName;
            e.OffsetCoef = AttachOften_DefaultOffsetCoef(type);
            e.Transform = AttachOften_DefaultTransform(type);
            e.Ocupy = 0;
        }
        return r;
    }();
    return items;
}

const TrecVek4CoreFontAttachmentsSymbolInfoItem *
TVek4AttachmentsGroupItemArray_Often::GetItemPtr(TVek4AttachmentsGroupItemType_Often AItemType) {
    return &Items()[AItemType < AttachOften_Count ? AItemType : 0];
}

const TrecVek4CoreFontSymbolInfoItem *AttachOften_GetFontInfoPtr(const TrecVek4SymbolAttachOften &ARec) {
    return &TVek4AttachmentsGroupItemArray_Often::GetItemPtr(ARec.ItemType)->FontInfo;
}

TGPSizeF AttachOften_GetDigitSize(const TrecVek4SymbolAttachOften &ARec) {
    return ARec.NoteStyleIndex.GetDigitSize();
}

TVek4SymbolPathItems AttachOften_GetPathes(const TrecVek4SymbolAttachOften &ARec, TGPRectF &Bounds,
                                           bool bOnlyCalc) {
    TVek4SymbolPathItems items;
    const TrecVek4CoreFontSymbolInfoItem &glyph = *AttachOften_GetFontInfoPtr(ARec);
    // The glyph keeps the font's proportions, scaled with the digit width as every glyph of a note is.
    const float k = float(AttachOften_GetDigitSize(ARec).width()) / CoreFont_DigitInkWidth;
    // One factor taken from the digit width scales both sides: a digit twice
    // CoreFont_DigitInkWidth wide gives k = 2, so a 3 by 5 glyph box becomes 6 by 10.
    const TGPSizeF size(glyph.BlackBox.width() * k, glyph.BlackBox.height() * k);
    TGPRectF glyphBounds;
    TKtPathPtr path = Symbol_CreateCoreGlyphPath(DestGraphics_Get(), glyph, size, glyphBounds, bOnlyCalc);
    const QTransform m = ARec.Transform.GetMatrix();
    // Set before the early return, because a bOnlyCalc caller wants just this box. The path below
    // goes through the same matrix, which keeps the two together.
    Bounds = RectF_IsEmptyArea(glyphBounds) ? TGPRectF()
                                            : TKtGDIPlusPath::GetNewBoundsAfterTransform(glyphBounds, &m);
    if (bOnlyCalc || !path) return items;
    TKtGDIPlusPath::PathTransform(path.get(), &m);
    SymbolPathArray_InitToFill(path.get(), items);
    return items;
}

TGPRectF AttachOften_GetBounds(const TrecVek4SymbolAttachOften &ARec) {
    TGPRectF bounds;
    AttachOften_GetPathes(ARec, bounds, true);
    return bounds;
}

TVek4SymbolAttachOften::TVek4SymbolAttachOften(const TrecVek4SymbolAttachOften &ARec) {
    SetSymbolRec(ARec);
    Create_Finish();
}

bool TVek4SymbolAttachOften::IsLineSymbol(bool &bVert, float &ALength) {
    ALength = 0;
    if (!SymbolRec.IsLineSymbol(bVert)) return false;
    // The length is read from the drawn box, so it includes the record's transform.
    const TGPRectF b = Bounds();
    ALength = float(bVert ? b.height() : b.width());
    return true;
}

void TVek4SymbolAttachOften::CreateElements() {
    TGPRectF bounds;
    AddElementsFromSymbolPathes(AttachOften_GetPathes(SymbolRec, bounds, false));
}
