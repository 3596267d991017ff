// Planners that add ready-made attachments: an extension sign in place of a hidden symbol, general and
// vertical lines written as text attachments, the wave line of an arpeggio.

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.TextElement.h"

#include <cmath>

namespace {
bool AllFinite(std::initializer_list<double> AValues) {
    for (const double V : AValues)
        if (!std::isfinite(V)) return false;
    return true;
}

// A text item of one drawing code in the first attached-text role, taking no room, at the offset. The
// code is stored as it stands: it is score text already, not text typed by a user.
TrecVek4SectionItem_Attachments CodeTextItem(const QString &ACode, const TGPPointF &AOffsetCoef) {
    TrecVek4SectionItem_Attachments Item;
    Item.InitializeToText(QString(), fuAttachText1, AOffsetCoef.x(), AOffsetCoef.y(), 1, 1,
                          TVek4AttachmentsOcupyTypes());
    Item.Text.SetABCText(ACode);
    return Item;
}
} // namespace

bool TVek4SimpleBuffer::CanHideAndAddExtendSymbol(int32_t BasicIndex,
                                                  TVek4ABCTextReplaceItems &TextReplaceItems,
                                                  char16_t AUnicode, float OffsetCoefX, float OffsetCoefY,
                                                  float AScaleX, float AScaleY,
                                                  TVek4AttachmentsOcupyTypes AOcupy) const {
    Plan_Clear(TextReplaceItems);
    if (!Basic_GetSymbol(BasicIndex)) return false;
    TrecVek4ABCTextReplaceItem Hide, Add;
    if (!CanChangeHideLevel(BasicIndex, Basic_IsNote(BasicIndex) ? shlDurationExclude : shlAll, Hide))
        return false;
    // Hiding alone would make the symbol vanish: both or nothing.
    if (!CanAddAttachExtendSymbol(BasicIndex, Add, AUnicode, OffsetCoefX, OffsetCoefY, AScaleX, AScaleY,
                                  AOcupy))
        return false;
    ABC_TextReplaceItems_Add(TextReplaceItems, Hide);
    ABC_TextReplaceItems_Add(TextReplaceItems, Add);
    return true;
}

bool TVek4SimpleBuffer::CanHideAndAddExtendSymbol_Highlight(TVek4ABCTextReplaceItems &TextReplaceItems,
                                                            TrecVek4Highlight &NewHighlight,
                                                            char16_t AUnicode, float OffsetCoefX,
                                                            float OffsetCoefY, float AScaleX, float AScaleY,
                                                            TVek4AttachmentsOcupyTypes AOcupy) const {
    Plan_Clear(TextReplaceItems);
    NewHighlight = Highlight_Get();
    if (!CanHideAndAddExtendSymbol(Highlight_GetBasicIndex(), TextReplaceItems, AUnicode, OffsetCoefX,
                                   OffsetCoefY, AScaleX, AScaleY, AOcupy))
        return false;
    NewHighlight = GetNewHighlightForAddAttachments();
    return true;
}

bool TVek4SimpleBuffer::GeneralLineSymbol_CanAdd_BasicIndex(
    int32_t ABasicIndex, TVek4GeneralLineType AType, float ALength, const QString &AText,
    TVek4FangZiTextPos ATextPos, bool AbFangZiIsDown, float ARotateAngle, float OffsetCoefX,
    float OffsetCoefY, TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    Plan_Clear(TextReplaceItem);
    if (!Basic_GetSymbol(ABasicIndex) || AType > gltWaveline5 || ATextPos > fztpEnd) return false;
    if (!AllFinite({ALength, ARotateAngle, OffsetCoefX, OffsetCoefY})) return false;
    TrecVek4SectionItem_Attachments Item = CodeTextItem(
        TextElement_GetABCText_GeneralLine(AType, false, ALength, AText, ATextPos, AbFangZiIsDown),
        TGPPointF(OffsetCoefX, OffsetCoefY));
    Item.Text.Transform.FromRotateAngle(ARotateAngle);
    return CanEditAttachText(setAdd, ABasicIndex, -1, Item, TextReplaceItem);
}

bool TVek4SimpleBuffer::CanAddVertWaveline(int32_t ABasicIndex,
                                           TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    Plan_Clear(TextReplaceItem);
    if (!Basic_IsNote(ABasicIndex)) return false;
    TVek4Symbol *Note = Basic_GetSymbol(ABasicIndex);
    if (!Note) return false;
    const TGPSizeF D = Note->DigitSize();
    const TGPRectF B = Note->Bounds();
    if (!(D.width() > 0 && D.height() > 0)) return false;
    // A horizontal wave line turned upwards, standing half a digit left of the note's box.
    return GeneralLineSymbol_CanAdd_BasicIndex(ABasicIndex, gltWaveline, B.height(), QString(), fztpMiddle,
                                               false, -90, B.x() / D.width() - 0.5, B.y() * 0.5 / D.height(),
                                               TextReplaceItem);
}

bool TVek4SimpleBuffer::CanAddVertWaveline_Highlight(TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                                     TrecVek4Highlight &NewHighlight) const {
    Plan_Clear(TextReplaceItem);
    NewHighlight = Highlight_Get();
    const int32_t Basic = Highlight_GetBasicIndex();
    if (Basic < 0 || !CanAddVertWaveline(Basic, TextReplaceItem)) return false;
    NewHighlight = GetNewHighlightForAddAttachments();
    return true;
}

bool TVek4SimpleBuffer::CanAddVerLline(int32_t ABasicIndex, const TGPPointF &OffsetCoef, float ALength,
                                       TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    Plan_Clear(TextReplaceItem);
    if (!Basic_GetSymbol(ABasicIndex)) return false;
    if (!AllFinite({OffsetCoef.x(), OffsetCoef.y(), ALength})) return false;
    TrecVek4SectionItem_Attachments Item =
        CodeTextItem(TrecVek4SymbolAttachText::GetABCTextOfVertLine(ALength), OffsetCoef);
    return CanEditAttachText(setAdd, ABasicIndex, -1, Item, TextReplaceItem);
}
