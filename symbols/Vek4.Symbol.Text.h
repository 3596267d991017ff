#pragma once
// The text symbol: a quoted text in the voice ('"Allegro\s{J=120}"'), a row of text elements laid out
// left to right on one middle line, half a digit height above the symbol's origin, every part filled.
//
// The layout of an element row into one outline and its box is shared: attached texts and the title
// block's texts are drawn by it too. Page millimetres, y down, measured on the current measuring surface.

#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Symbol.Common.h"
#include "Vek4.Symbol.TextElement.h"

#include <QString>

#include <memory>

class TVek4SymbolText : public TVek4SymbolOf<TrecVek4SymbolText> {
public:
    explicit TVek4SymbolText(const TrecVek4SymbolText &ARec);

    TVek4SymbolType SymbolType() const override { return sbstText; }
    TGPRectF CalcBounds() override;
    using TVek4Symbol::GetControlOptionsPtr;
    TrecVek4SymbolControlOptions *GetControlOptionsPtr() override { return &SymbolRec.ControlOptions; }
    TrecVek4SymbolText *SymbolRecPtr() { return &SymbolRec; }
    void SetSymbolRec(const TrecVek4SymbolText &ARec) { SymbolRec = ARec; }

    QString Text() const { return SymbolRec.Text_ABC; }
    // The first meter, key and tempo the text holds.
    TrecVek5MeterAndKeyAndTempo GetMeterAndKeyAndTempo() const;

    // ---- The layout, usable without a symbol

    // Each element starts at the right edge of the box of the one before, the first at Pt_LeftMiddle.X;
    // all share the middle line Pt_LeftMiddle.Y. White space moves on by a quarter of the role's font size
    // per blank, a gap by its width, and both only widen the box. An element that draws nothing leaves the
    // pen where it was. AFontUsage is the role of plain and multi-line text, white space, bar numbers and
    // scattered text. With bOnlyCalc only ABounds, and no path.
    static TKtPathPtr CreatePath_Text_FromElementArray(const TVek4TextElementArray &ElementArray,
                                                       TGPPointF Pt_LeftMiddle, TVek4FontUsage AFontUsage,
                                                       TGPRectF &ABounds, bool bOnlyCalc);
    // The same for a text of the score language read as a bare text; a text that does not read gives no
    // path and an empty box.
    static TKtPathPtr CreatePath_Text_FromABCText(const QString &Text_ABC, TGPPointF Pt_LeftMiddle,
                                                  TVek4FontUsage AFontUsage, TGPRectF &ABounds,
                                                  bool bOnlyCalc);
    static TVek4TextElementArray GetElementArray_FromABCText(const QString &Text_ABC);

    // Written forms of items (those of the text elements).
    static QString GetABCText_BarNumber(const QString &strBarNumber, int32_t AFrameType) {
        return TextElement_GetABCText_BarNumber(strBarNumber, AFrameType);
    }
    static QString GetABCText_BarNumber(int32_t intBarNumber, int32_t AFrameType, int32_t MinDigitCount) {
        return TextElement_GetABCText_BarNumber(intBarNumber, AFrameType, MinDigitCount);
    }
    static QString GetABCText_LinesAndCurves(const TrecLinesAndCurvesData &Data) {
        return TextElement_GetABCText_LinesAndCurves(Data);
    }
    static QString GetABCText_PureNote(const TrecVek4MusicPureNote &APureNote) {
        return TextElement_GetABCText_PureNote(APureNote);
    }

protected:
    void CreateElements() override;
};

// The text's box with its middle line half a digit height (of the record's style) above the origin.
TGPRectF SymbolRec_GetBounds(const TrecVek4SymbolText &ARec);
// One fill item holding the whole outline.
void SymbolRec_GetPathes(const TrecVek4SymbolText &ARec, TVek4SymbolPathItems &AItems);

// The hooks a bracket line of a text draws: a full line both; a left part its left hook unless its text
// stands at its start, a right part its right hook unless its text stands at its end; other kinds none.
void TextElement_GetGeneralLineHooks(const TRecVek4TextElement &AElement, bool &AbLeftHook,
                                     bool &AbRightHook);

// The symbol of a quoted text read from the voice; nullptr for a header that is not a text.
std::unique_ptr<TVek4SymbolText> ABC_Text_CreateSymbol(const TrecVek4ABCParseInfo_SymbolHeader *AHeader);
