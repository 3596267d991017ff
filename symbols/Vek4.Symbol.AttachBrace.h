#pragma once
// Braces that join the parts of a system: the square bracket (a drawn figure with its thin line) and
// three curly braces (the core font's brace glyph, two of them with a thin line), facing any of four
// directions, each with a hidden twin that is laid out but not shown.

#include "Vek4.Symbol.AttachRecords.h"
#include "Vek4.Symbol.Common.h"

// The top of the square bracket's hook lies this far below the barline top it stands beside.
constexpr float AttachBrace_ZhiKuoHaoGap = 1.7391f;

// The width across the brace for a style at a digit size (w the digit width: 0.8 w for the square
// bracket, 0.5 w for the first two curly braces, 0.33 w for the third), with the thin line's width (0.1 of
// the main digit width) and its centre's distance from the brace's outer edge.
float AttachBrace_GetWidthFromLengthAndDigitSize(TVek4AttachBraceStyle AStyle, TGPSizeF ADigitSize,
                                                 float &AThicklineWidth, float &AThicklineOffsetX);
float AttachBrace_GetWidth(const TrecVek4SymbolAttachBrace &ARec);
float AttachBrace_GetThickLineOffsetX(const TrecVek4SymbolAttachBrace &ARec);
// (0, 0, length, width) facing up or down; (0, 0, width, length) facing left or right.
TGPRectF AttachBrace_GetBounds(const TrecVek4SymbolAttachBrace &ARec);
// The outline as one fill item; GapBetweenBarlineAndTop is the square bracket's hook gap, else 0.
TVek4SymbolPathItems AttachBrace_GetPathes(const TrecVek4SymbolAttachBrace &ARec,
                                           float &GapBetweenBarlineAndTop);

class TVek4SymbolAttachBrace : public TVek4SymbolOf<TrecVek4SymbolAttachBrace> {
public:
    explicit TVek4SymbolAttachBrace(const TrecVek4SymbolAttachBrace &ARec);

    TVek4SymbolType SymbolType() const override { return sbstAttachBrace; }
    TGPRectF CalcBounds() override { return AttachBrace_GetBounds(SymbolRec); }
    void SetSymbolRec(const TrecVek4SymbolAttachBrace &ARec) { SymbolRec = ARec; }

    TVek4AttachBraceStyle GetStyle() const { return SymbolRec.Style; }
    TVek4AttachBraceDirection GetDirection() const { return SymbolRec.Direction; }
    float GetLength() const { return SymbolRec.BracketLength; }
    TVek4AttachmentsOcupyTypes GetOcupy() const { return SymbolRec.Ocupy; }
    void SetOcupy(TVek4AttachmentsOcupyTypes AValue) { SymbolRec.Ocupy = AValue; }
    float GetExtraLineLength() const { return SymbolRec.GetExtraLineLength(); }
    float GetTotalLength() const { return SymbolRec.GetTotalLength(); }
    bool GetWithExtraLine() const { return SymbolRec.HasExtraline(); }
    float GetThickLineOffsetX() const { return AttachBrace_GetThickLineOffsetX(SymbolRec); }
    // The hook gap of a default square bracket; 0 for the curly braces.
    static float GetGapBetweenBarlineAndTop(bool bStyleIsZhiKuoHao);

protected:
    void CreateElements() override;
};
