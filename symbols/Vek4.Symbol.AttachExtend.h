#pragma once
// Extended attachments: a sign of free choice made of core-font glyph strings, each item with its own
// offset and transform, the group centred on its anchor and drawn through the sign's transform. Besides
// drawing, the sign answers whether it is one glyph, the square bracket or the line glyph, and its first
// glyph can be stepped to the neighbouring code points of the core font.

#include "Vek4.Basic.CoreFont.h"
#include "Vek4.Symbol.AttachRecords.h"
#include "Vek4.Symbol.Common.h"

// The glyphs the engine's brace and line rules look for.
constexpr char16_t AttachExtend_ZhiKuoHaoChar = CoreFontText_SquareBracket;
constexpr char16_t AttachExtend_LineChar = CoreFontText_Line;
// The first code point of the core font's own glyphs.
constexpr char16_t AttachExtend_FirstCoreChar = 0xF000;

// The item's decoded text in the core role with its top-left corner on the origin, through the item's
// transform and moved by its offset; Bounds is the text's box after the same steps. No path for an
// invalid item, without a surface or with bOnlyCalc.
TKtPathPtr AttachExtendDataItem_ToPath(const TrecVek4AttachExtendDataItem &AItem, TGPRectF &Bounds,
                                       bool bOnlyCalc);
// Every item, the boxes united, the whole moved left by half the united width.
TKtPathPtr AttachExtendData_ToPath(const TrecVek4AttachExtendData &AData, TGPRectF &Bounds, bool bOnlyCalc);
// The first glyph of the first item becomes the next (previous) code point, only when the core font has
// a glyph there; False, and nothing changed, otherwise. The item is written back in the code form.
bool AttachExtendData_EditFirstChar_Next(TrecVek4AttachExtendData &AData);
bool AttachExtendData_EditFirstChar_Prev(TrecVek4AttachExtendData &AData);

// The data's outline through the record's transform as one fill item. Bounds is the data's box after the
// transform, BlackBox the ink of the transformed outline. Nothing for data that does not read.
TVek4SymbolPathItems AttachExtend_GetPathes(const TrecVek4SymbolAttachExtend &ARec, TGPRectF &Bounds,
                                            TGPRectF &BlackBox, bool bOnlyCalc);
// Steps the first glyph and writes the data back into the record ("{{\xF0A1}}").
bool AttachExtend_EditFirstChar_Next(TrecVek4SymbolAttachExtend &ARec);
bool AttachExtend_EditFirstChar_Prev(TrecVek4SymbolAttachExtend &ARec);

class TVek4SymbolAttachExtend : public TVek4SymbolOf<TrecVek4SymbolAttachExtend, srtOwnColor> {
public:
    explicit TVek4SymbolAttachExtend(const TrecVek4SymbolAttachExtend &ARec);

    TVek4SymbolType SymbolType() const override { return sbstAttachExtend; }
    // Across: the data's box; upright: the ink.
    TGPRectF CalcBounds() override;
    bool IsAutoColor() const override { return SymbolRec.bAutoColor; }
    void SetSymbolRec(const TrecVek4SymbolAttachExtend &ARec) { SymbolRec = ARec; }

    TVek4AttachmentsOcupyTypes GetOcupy() const { return SymbolRec.Ocupy; }
    // Does not ask for a rebuild: the outline does not depend on it.
    void SetOcupy(TVek4AttachmentsOcupyTypes AValue) { SymbolRec.Ocupy = AValue; }
    QString ABCText() const { return SymbolRec.Text_ABC; }
    bool IsSingleChar(char16_t &AUnicode) const { return SymbolRec.IsSingleChar(AUnicode); }
    bool IsBrace_ZhiKuoHao() const { return SymbolRec.IsBrace_ZhiKuoHao(); }
    // The line glyph alone: its length is its box's width, or its height when it stands upright. bVert
    // tells, for every sign, whether its ink is taller than wide.
    bool IsLineSymbol(bool &bVert, float &ALength);

protected:
    void CreateElements() override;
};
