#pragma once
// Crescendo and diminuendo hairpins: two stroked lines meeting at a point, or, for the piece of a
// hairpin carried over a line end, two lines that stay open at both ends.

#include "Vek4.Symbol.AttachRecords.h"
#include "Vek4.Symbol.Common.h"

// With h the record's digit height: the opening is 0.5 h (0.7 h when the application asks for bigger
// hairpins) and the stroke 0.07 h.
void AttachDynamic_GetHeightAndThickness(const TrecVek4SymbolAttachDynamic &ARec, float &AHeight,
                                         float &AThickness);
// (0, -height / 2, Length, height).
TGPRectF AttachDynamic_GetBounds(const TrecVek4SymbolAttachDynamic &ARec);
// The stroked lines, x from 0 to Length, y centred on 0.
TVek4SymbolPathItems AttachDynamic_GetPathes(const TrecVek4SymbolAttachDynamic &ARec);

// The hairpin keeps the size of the style it was made with.
class TVek4SymbolAttachDynamic : public TVek4SymbolOf<TrecVek4SymbolAttachDynamic,
                                                srtFixedStyle | srtOwnColor> {
public:
    explicit TVek4SymbolAttachDynamic(const TrecVek4SymbolAttachDynamic &ARec);

    TVek4SymbolType SymbolType() const override { return sbstAttachDynamic; }
    TGPRectF CalcBounds() override { return AttachDynamic_GetBounds(SymbolRec); }
    bool IsAutoColor() const override { return SymbolRec.bAutoColor; }
    void SetSymbolRec(const TrecVek4SymbolAttachDynamic &ARec) { SymbolRec = ARec; }

    bool IsRight() const { return SymbolRec.bPartial; }
    // Up and down when the hairpin takes room, else none.
    TVek4AttachmentsOcupyTypes GetOcupy() const;
    void SetOcupy(TVek4AttachmentsOcupyTypes AValue) { SymbolRec.bOcupy = AValue != 0; }

protected:
    void CreateElements() override { AddElementsFromSymbolPathes(AttachDynamic_GetPathes(SymbolRec)); }
};
