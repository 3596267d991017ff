#pragma once
// Often-used marks hung on a note: one core-font glyph each (breath mark, repeat words, dynamics letters,
// articulations, glides, accompaniment parentheses, lines, circles, ritardando, numbered segno and D.S.
// signs), drawn at the size of the note's digits and through the mark's own transform.

#include "Vek4.Symbol.AttachRecords.h"
#include "Vek4.Symbol.Common.h"

#include <QPointF>
#include <QString>

// One row of the table of often-used marks.
struct TrecVek4CoreFontAttachmentsSymbolInfoItem {
    QString ShortName;
    QString DetailName;
    TrecVek4CoreFontSymbolInfoItem FontInfo;
    // The offset a new attachment of the mark gets, in digit-size coefficients.
    QPointF OffsetCoef;
    TrecVek4SymbolTransform2 Transform;
    TVek4AttachmentsOcupyTypes Ocupy = 0;

    void SetToDefault() { *this = TrecVek4CoreFontAttachmentsSymbolInfoItem(); }
};

// The 49 marks, filled once on first use and read-only afterwards.
class TVek4AttachmentsGroupItemArray_Often {
public:
    // The row of the item type; the first row for a type outside the table.
    static const TrecVek4CoreFontAttachmentsSymbolInfoItem *
    GetItemPtr(TVek4AttachmentsGroupItemType_Often AItemType);

private:
    static const std::array<TrecVek4CoreFontAttachmentsSymbolInfoItem, AttachOften_Count> &Items();
};

// The glyph of the mark's row.
const TrecVek4CoreFontSymbolInfoItem *AttachOften_GetFontInfoPtr(const TrecVek4SymbolAttachOften &ARec);
TGPSizeF AttachOften_GetDigitSize(const TrecVek4SymbolAttachOften &ARec);
// The glyph at the digit size, through the record's transform; Bounds is the glyph's box after that
// transform. The path is built only on a measuring surface and unless bOnlyCalc.
TVek4SymbolPathItems AttachOften_GetPathes(const TrecVek4SymbolAttachOften &ARec, TGPRectF &Bounds,
                                           bool bOnlyCalc);
TGPRectF AttachOften_GetBounds(const TrecVek4SymbolAttachOften &ARec);

// The mark keeps the size of the style it was made with.
class TVek4SymbolAttachOften : public TVek4SymbolOf<TrecVek4SymbolAttachOften, srtFixedStyle | srtOwnColor> {
public:
    explicit TVek4SymbolAttachOften(const TrecVek4SymbolAttachOften &ARec);

    TVek4SymbolType SymbolType() const override { return sbstAttachOften; }
    TGPRectF CalcBounds() override { return AttachOften_GetBounds(SymbolRec); }
    bool IsAutoColor() const override { return SymbolRec.bAutoColor; }
    void SetSymbolRec(const TrecVek4SymbolAttachOften &ARec) { SymbolRec = ARec; }

    TVek4AttachmentsOcupyTypes GetOcupy() const { return SymbolRec.Ocupy; }
    void SetOcupy(TVek4AttachmentsOcupyTypes AValue) { SymbolRec.Ocupy = AValue; }
    TVek4AttachmentsGroupItemType_Often GetType() const { return SymbolRec.ItemType; }
    // The two line marks: the length is the box's height (vertical) or width (horizontal); 0 and False for
    // every other mark.
    bool IsLineSymbol(bool &bVert, float &ALength);

protected:
    void CreateElements() override;
};
