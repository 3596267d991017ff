/*
 * Turns a hairpin's record into a layout box and stroked lines, both scaled from the digit height
 * of its note style. The box and the lines take the opening from the same function, so they agree
 * on it. The constructor stores the record before finishing creation, because the element and
 * bounds overrides read it.
 */
#include "Vek4.Symbol.AttachDynamic.h"

#include "Vek4.Basic.ApplicationOptions.h"

#include <array>

void AttachDynamic_GetHeightAndThickness(const TrecVek4SymbolAttachDynamic &ARec, float &AHeight,
                                         float &AThickness) {
    const float h = float(ARec.NoteStyleIndex.GetDigitSize().height());
    AHeight = h * (ApplicationOptions().General.bDynamicMoreBigger ? 0.7f : 0.5f);
    AThickness = h * 0.07f;
}

TGPRectF AttachDynamic_GetBounds(const TrecVek4SymbolAttachDynamic &ARec) {
    float height = 0, thickness = 0;
    AttachDynamic_GetHeightAndThickness(ARec, height, thickness);
    return TGPRectF(0, -height / 2, ARec.Length, height);
}

TVek4SymbolPathItems AttachDynamic_GetPathes(const TrecVek4SymbolAttachDynamic &ARec) {
    float H = 0, T = 0;
    AttachDynamic_GetHeightAndThickness(ARec, H, T);
    const float L = ARec.Length;
    TKtPath path;
    if (!ARec.bPartial) {
        // One open polyline, so that the tip is a mitred corner and not two overlapping line ends.
        const std::array<QPointF, 3> p =
            ARec.bJianRuo ? std::array<QPointF, 3>{QPointF(0, -H / 2), QPointF(L, 0), QPointF(0, H / 2)}
                          : std::array<QPointF, 3>{QPointF(L, -H / 2), QPointF(0, 0), QPointF(L, H / 2)};
        path.AddLines(p);
    } else if (!ARec.bJianRuo) {
        // With a digit height of 40 and the 0.5 factor H is 20, so the lines run from 10 off the
        // axis at the right to 5 at the left.
        path.AddLine(QPointF(L, -H / 2), QPointF(0, -H / 4));
        // A new figure keeps the second line from being joined to the end of the first.
        path.StartFigure();
        path.AddLine(QPointF(L, H / 2), QPointF(0, H / 4));
    } else {
        path.AddLine(QPointF(L, -H / 4), QPointF(0, -H / 2));
        path.StartFigure();
        path.AddLine(QPointF(L, H / 4), QPointF(0, H / 2));
    }
    TVek4SymbolPathItems items;
    SymbolPathArray_InitToStroke(&path, items, T);
    return items;
}

TVek4SymbolAttachDynamic::TVek4SymbolAttachDynamic(const TrecVek4SymbolAttachDynamic &ARec) {
    SetSymbolRec(ARec);
    Create_Finish();
}

TVek4AttachmentsOcupyTypes TVek4SymbolAttachDynamic::GetOcupy() const {
    // SetOcupy keeps only zero or nonzero, so a single direction set there reads back as both.
    return SymbolRec.bOcupy ? TVek4AttachmentsOcupyTypes((1 << atotUp) | (1 << atotDown)) : 0;
}
