#pragma once
// Barlines: thin and thick lines from the document's barline height above the digit bottom to its depth
// below it, with repeat dots on either side of the digit's centre line. Eight styles: normal, repeat start,
// repeat end, final, double, dashed, repeat on both sides, invisible (the room of a thin line, no ink). In
// the handwritten digit face lines and dots are the script glyphs; dashes stay rectangles.

#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.Symbol.Common.h"

// The style a barline toggled by hand takes next: normal, repeat start, repeat end, final, double, dashed,
// repeat both, normal again; invisible goes to normal.
TVek4BarlineStyle BarlineStyle_Next(TVek4BarlineStyle AStyle);

class TVek4SymbolBarline : public TVek4SymbolOf<TrecVek4SymbolBarline> {
public:
    explicit TVek4SymbolBarline(const TrecVek4SymbolBarline &ARec);

    TVek4SymbolType SymbolType() const override { return sbstBarline; }
    // The plain outline's box, without building it.
    TGPRectF CalcBounds() override;
    using TVek4Symbol::GetControlOptionsPtr;
    TrecVek4SymbolControlOptions *GetControlOptionsPtr() override { return &SymbolRec.ControlOptions; }
    void SetSymbolRec(const TrecVek4SymbolBarline &ARec) { SymbolRec = ARec; }

    // The outline of a barline record in mm around its origin (x = 0 the thin line's centre, y = 0 the digit
    // bottom) and its box; with bOnlyCalc only the box (the path stays empty). bScript draws lines and dots
    // with the handwritten glyphs. A style outside the enumeration draws nothing.
    static TKtPathPtr CreatePath_Barline(const TrecVek4SymbolBarline *APSymbolRec, TGPRectF &ABounds,
                                         bool bOnlyCalc, bool bScript);

    TVek4BarlineStyle GetStyle() const { return SymbolRec.BarlineStyle; }
    void SetStyle(TVek4BarlineStyle AValue);
    // The styles that can close a volta: repeat end, final, double, repeat on both sides.
    bool CanEndWithFangZi() const;
    bool IsRightRepeat() const { return SymbolRec.BarlineStyle == blsRepeatEnd; }
    // Where a volta bracket starts or ends at this barline, in digit widths from its origin: the ordinary
    // offset at either end, the alternative offset of an end, the alternative offset of a start.
    float FangZiOffsetCoefX0() const;
    float FangZiOffsetCoefX1() const;
    float FangZiOffsetCoefX2() const;

protected:
    void CreateElements() override;
};

// The symbol of a barline read from the voice text, carrying its volta mark; nullptr for a header that is
// not a valid barline.
std::unique_ptr<TVek4SymbolBarline>
ABC_Barline_CreateSymbol(const TrecVek4ABCParseInfo_SymbolHeader *AHeader);
