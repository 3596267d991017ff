/*
 * Builds a sign's fill outline and its boxes from the text data held in its record, and steps the
 * sign's first glyph. Item outlines are placed one by one, gathered and shifted as a group, and
 * only then put through the record's transform. Measuring follows the same path but stops before
 * the outline is needed. Stepping parses the record, changes the first item and writes the text
 * back.
 */
#include "Vek4.Symbol.AttachExtend.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"

TKtPathPtr AttachExtendDataItem_ToPath(const TrecVek4AttachExtendDataItem &AItem, TGPRectF &Bounds,
                                       bool bOnlyCalc) {
    Bounds = TGPRectF();
    if (AItem.IsInvalid()) return nullptr;
    TGPRectF box;
    TKtPathPtr path = TextPath_GetCachedAtPos(fuCore, ABC_UnescapeText(AItem.Text_ABC), TGPPointF(0, 0),
                                              bOnlyCalc, box, rpLeftTop);
    if (RectF_IsEmptyArea(box)) return nullptr;
    const QTransform m = AItem.Transform.GetMatrix();
    // The transform comes before the offset, here and for the path below, so the item's scaling or
    // turning leaves Pos untouched. Bounds is set before the exit that follows, which lets a
    // measuring call return no path and still report its box.
    Bounds = TKtGDIPlusPath::GetNewBoundsAfterTransform(box, &m).translated(AItem.Pos);
    if (bOnlyCalc || !path) return nullptr;
    TKtGDIPlusPath::PathTransform(path.get(), &m);
    TKtGDIPlusPath::PathTranslate(path.get(), AItem.Pos);
    return path;
}

TKtPathPtr AttachExtendData_ToPath(const TrecVek4AttachExtendData &AData, TGPRectF &Bounds, bool bOnlyCalc) {
    Bounds = TGPRectF();
    RectF_SetEmpty(Bounds);
    TKtPathPtr path;
    for (const TrecVek4AttachExtendDataItem &item : AData.Items) {
        TGPRectF box;
        TKtPathPtr p = AttachExtendDataItem_ToPath(item, box, bOnlyCalc);
        RectF_UnionEx(Bounds, box, false, false);
        if (!bOnlyCalc) TKtGDIPlusPath::PathAdd(path, p.get(), false, true);
    }
    if (RectF_IsEmptyArea(Bounds)) {
        Bounds = TGPRectF();
        return nullptr;
    }
    // Only the width enters the shift: a box from 0 to 30 lands on -15 to 15, while one starting
    // at 4 with the same width starts at -11.
    const float dx = -float(Bounds.width()) / 2;
    Bounds.translate(dx, 0);
    if (path) TKtGDIPlusPath::PathTranslate(path.get(), dx, 0);
    return path;
}

namespace {

bool StepFirstChar(TrecVek4AttachExtendData &AData, int ADelta) {
    if (AData.IsEmtpy()) return false;
    TrecVek4AttachExtendDataItem &first = AData.Items.front();
    const QString decoded = ABC_UnescapeText(first.Text_ABC);
    if (decoded.isEmpty()) return false;
    const char16_t c = decoded[0].unicode();
    // Adding one to 0xFFFF would wrap to 0 in a char16_t. The lower limit applies only when
    // stepping down, so 0xF000 can go up but not back.
    if (ADelta > 0 && c == 0xFFFF) return false;
    if (ADelta < 0 && c <= AttachExtend_FirstCoreChar) return false;
    const char16_t next = char16_t(c + ADelta);
    if (!MusicFont() || !MusicFont()->CodePointExsitsForCoreFont(next)) return false;
    // Reached only after every check has passed, so a refused step leaves the item as it was. The
    // rest of the decoded text is kept.
    first.Text_ABC = ABC_EscapeText(ABC_ReplaceFirstChar(decoded, QChar(next)), true, true, false);
    return true;
}

bool StepRecord(TrecVek4SymbolAttachExtend &ARec, int ADelta) {
    TrecVek4AttachExtendData data;
    // The step works on parsed data, and the record is written only once it succeeds.
    if (!ARec.GetData(data) || !StepFirstChar(data, ADelta)) return false;
    ARec.SetABCTextFromEscapedText(data.ToABCText(true));
    return true;
}

} // namespace

bool AttachExtendData_EditFirstChar_Next(TrecVek4AttachExtendData &AData) {
    return StepFirstChar(AData, +1);
}

bool AttachExtendData_EditFirstChar_Prev(TrecVek4AttachExtendData &AData) {
    return StepFirstChar(AData, -1);
}

bool AttachExtend_EditFirstChar_Next(TrecVek4SymbolAttachExtend &ARec) {
    return StepRecord(ARec, +1);
}

bool AttachExtend_EditFirstChar_Prev(TrecVek4SymbolAttachExtend &ARec) {
    return StepRecord(ARec, -1);
}

TVek4SymbolPathItems AttachExtend_GetPathes(const TrecVek4SymbolAttachExtend &ARec, TGPRectF &Bounds,
                                            TGPRectF &BlackBox, bool bOnlyCalc) {
    TVek4SymbolPathItems items;
    Bounds = TGPRectF();
    BlackBox = TGPRectF();
    TrecVek4AttachExtendData data;
    if (!ARec.GetData(data)) return items;
    TGPRectF box;
    TKtPathPtr path = AttachExtendData_ToPath(data, box, bOnlyCalc);
    // A missing path is normal when only measuring; when drawing it means there is nothing to
    // fill, and both boxes stay zero.
    if (!bOnlyCalc && !path) return items;
    const QTransform m = ARec.Transform.GetMatrix();
    if (!RectF_IsEmptyArea(box)) Bounds = TKtGDIPlusPath::GetNewBoundsAfterTransform(box, &m);
    if (bOnlyCalc) return items;
    TKtGDIPlusPath::PathTransform(path.get(), &m);
    SymbolPathArray_InitToFill(path.get(), items);
    BlackBox = path->GetTightBounds();
    return items;
}

TVek4SymbolAttachExtend::TVek4SymbolAttachExtend(const TrecVek4SymbolAttachExtend &ARec) {
    SetSymbolRec(ARec);
    Create_Finish();
}

TGPRectF TVek4SymbolAttachExtend::CalcBounds() {
    TGPRectF bounds, black;
    AttachExtend_GetPathes(SymbolRec, bounds, black, false);
    // Needs the full outline, since a measuring call leaves the ink box empty. Without an outline
    // the result is a zero rectangle.
    return TGPRectF(bounds.x(), black.y(), bounds.width(), black.height());
}

bool TVek4SymbolAttachExtend::IsLineSymbol(bool &bVert, float &ALength) {
    ALength = 0;
    bool unused = false;
    // The direction reported by the record is dropped in favour of the one read from the ink.
    const bool r = SymbolRec.IsLineSymbol(unused);
    // The layout box is as wide as the glyph cells, which a turned sign does not follow: the ink tells
    // which way the sign runs. A vertical line's length is its height, not its thickness.
    bVert = RectF_IsVertical(BlackBox());
    if (r) ALength = float(bVert ? Bounds().height() : Bounds().width());
    return r;
}

void TVek4SymbolAttachExtend::CreateElements() {
    TGPRectF bounds, black;
    // Both boxes are discarded here; CalcBounds runs the same build again to get them.
    AddElementsFromSymbolPathes(AttachExtend_GetPathes(SymbolRec, bounds, black, false));
}
