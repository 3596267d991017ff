#pragma once
// The caret_lines fixture laid out by hand, so that caret, hit and selection tests know every line,
// page and position exactly: two pages side by side in the view, seven lines, symbols on fixed columns.

#include "PageModelFixtures.h"

#include <array>
#include <vector>

struct THandLaidLine {
    TKtRange Basic;
    TKtRange Measures;
    int32_t Page;
    float BaselineY;
    std::vector<float> X; // of each symbol of the line
};

// Lines are 16 mm high, from 12 mm above their baseline to 4 mm below it, and 170 mm wide.
inline const std::array<THandLaidLine, 7> &HandLaidLines() {
    static const std::array<THandLaidLine, 7> Lines = {{
        {TKtRange::Create2(0, 2), TKtRange::Create2(0, 0), 0, 40, {30, 40, 50}},
        {TKtRange::Create2(3, 5), TKtRange::Create2(1, 1), 0, 60, {30, 40, 50}},
        {TKtRange::Create2(6, 6), TKtRange::Invalid(), 0, 80, {30}},
        {TKtRange::Create2(7, 9), TKtRange::Create2(2, 2), 0, 100, {30, 45, 70}},
        {TKtRange::Create2(10, 11), TKtRange::Create2(3, 3), 1, 40, {30, 40}},
        {TKtRange::Create2(12, 16), TKtRange::Create2(4, 5), 1, 60, {30, 43, 60, 75, 90}},
        {TKtRange::Create2(17, 18), TKtRange::Create2(6, 6), 1, 80, {30, 40}},
    }};
    return Lines;
}

inline const std::array<TKtRange, 7> &HandLaidMeasures() {
    static const std::array<TKtRange, 7> Measures = {TKtRange::Create2(0, 2),   TKtRange::Create2(3, 4),
                                                     TKtRange::Create2(7, 9),   TKtRange::Create2(10, 11),
                                                     TKtRange::Create2(12, 14), TKtRange::Create2(15, 16),
                                                     TKtRange::Create2(17, 17)};
    return Measures;
}

// Page 0 at (5, 5) and page 1 at (225, 5) of the view, A4 each.
inline TGPRectF HandLaidPageRect(int32_t APage) {
    return TGPRectF(5 + 220 * APage, 5, 210, 297);
}

inline void LayOutByHand(TVek4SimpleBuffer &M) {
    M.MeasureInfoArray.assign(HandLaidMeasures().size(), TrecVek4MeasureInfoItem());
    for (size_t m = 0; m < HandLaidMeasures().size(); ++m)
        M.MeasureInfoArray[m].BasicIndexRange = HandLaidMeasures()[m];
    M.LineRangeArray.clear();
    M.LineInfoArray.clear();
    for (const THandLaidLine &L : HandLaidLines()) {
        TrecVek4LineInfoItem Item;
        Item.BasicIndexRange = L.Basic;
        Item.MeasureIndexRange = L.Measures;
        Item.bWithReturn = M.Basic_GetSymbolType(L.Basic.GetEndIndex()) == sbstReturn;
        Item.BaselineY = L.BaselineY;
        Item.Bounds.Layout = TGPRectF(20, L.BaselineY - 12, 170, 16);
        Item.Bounds.Black = Item.Bounds.Layout;
        M.LineRangeArray.push_back(L.Basic);
        M.LineInfoArray.push_back(Item);
        for (int32_t j = 0; j < L.Basic.Length; ++j)
            M.Basic_GetSymbol(L.Basic.StartIndex + j)->SetPos(TGPPointF(L.X[size_t(j)], L.BaselineY));
    }
    M.PageRangeArray = {TKtRange::Create2(0, 3), TKtRange::Create2(4, 6)};
    M.PageInfoArray.assign(2, TrecVek4PageInfoItem());
    M.PageInfoArray[0].LineIndexRange = TKtRange::Create2(0, 3);
    M.PageInfoArray[0].MeasureIndexRange = TKtRange::Create2(0, 2);
    M.PageInfoArray[0].BasicIndexRange = TKtRange::Create2(0, 9);
    M.PageInfoArray[1].LineIndexRange = TKtRange::Create2(4, 6);
    M.PageInfoArray[1].MeasureIndexRange = TKtRange::Create2(3, 6);
    M.PageInfoArray[1].BasicIndexRange = TKtRange::Create2(10, 18);
    M.PageRectArray_View = {HandLaidPageRect(0), HandLaidPageRect(1)};
}
