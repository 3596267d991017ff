/*
 * Plans the adding of signs and lines to a basic symbol as replacements of score text, without
 * changing the model. Lines are built as a drawing code, wrapped by CodeTextItem and passed to
 * CanEditAttachText with setAdd; the vertical wave line gets there through the general line
 * planner. Replacing a symbol by a sign joins two plans, one that hides and one that adds. The
 * highlight forms first return the current highlight and exchange it for the one of the new
 * attachment only on success.
 */
#include "Vek4.Buffer.SimpleBuffer.AttachAddPlanners.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Buffer.SimpleBuffer.AttachPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.BasicSymbols.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.TextElement.h"

#include <cmath>

namespace {
// Refuses infinities and NaN. A plain range test could let NaN through, because every ordered
// comparison with it is false.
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

bool CanHideAndAddExtendSymbol(const TVek4SimpleBuffer &Model, int32_t BasicIndex,
                               TVek4ABCTextReplaceItems &TextReplaceItems, char16_t AUnicode,
                               float OffsetCoefX, float OffsetCoefY, float AScaleX, float AScaleY,
                               TVek4AttachmentsOcupyTypes AOcupy) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Basic_GetSymbol(BasicIndex)) return false;
    TrecVek4ABCTextReplaceItem Hide, Add;
    // Both plans are made in local items and copied out only when both have succeeded, so a
    // failure leaves the caller's list empty. They are planned on the same unchanged model: Add
    // does not see the effect of Hide.
    if (!CanChangeHideLevel(Model, BasicIndex, Model.Basic_IsNote(BasicIndex) ? shlDurationExclude : shlAll,
                            Hide))
        return false;
    // Hiding alone would make the symbol vanish: both or nothing.
    if (!CanAddAttachExtendSymbol(Model, BasicIndex, Add, AUnicode, OffsetCoefX, OffsetCoefY, AScaleX,
                                  AScaleY, AOcupy))
        return false;
    // The hiding goes in first, then the sign.
    ABC_TextReplaceItems_Add(TextReplaceItems, Hide);
    ABC_TextReplaceItems_Add(TextReplaceItems, Add);
    return true;
}

bool CanHideAndAddExtendSymbol_Highlight(const TVek4SimpleBuffer &Model,
                                         TVek4ABCTextReplaceItems &TextReplaceItems,
                                         TrecVek4Highlight &NewHighlight, char16_t AUnicode,
                                         float OffsetCoefX, float OffsetCoefY, float AScaleX, float AScaleY,
                                         TVek4AttachmentsOcupyTypes AOcupy) {
    Plan_Clear(TextReplaceItems);
    NewHighlight = Model.Highlight_Get();
    if (!CanHideAndAddExtendSymbol(Model, Model.Highlight_GetBasicIndex(), TextReplaceItems, AUnicode,
                                   OffsetCoefX, OffsetCoefY, AScaleX, AScaleY, AOcupy))
        return false;
    // Reached only with a complete plan; until here NewHighlight holds the present highlight.
    NewHighlight = Model.GetNewHighlightForAddAttachments();
    return true;
}

bool GeneralLineSymbol_CanAdd_BasicIndex(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                         TVek4GeneralLineType AType, float ALength, const QString &AText,
                                         TVek4FangZiTextPos ATextPos, bool AbFangZiIsDown, float ARotateAngle,
                                         float OffsetCoefX, float OffsetCoefY,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Basic_GetSymbol(ABasicIndex) || AType > gltWaveline5 || ATextPos > fztpEnd) return false;
    // The numbers end up in the score text, so values that are not finite are stopped before the
    // code is built.
    if (!AllFinite({ALength, ARotateAngle, OffsetCoefX, OffsetCoefY})) return false;
    TrecVek4SectionItem_Attachments Item = CodeTextItem(
        TextElement_GetABCText_GeneralLine(AType, false, ALength, AText, ATextPos, AbFangZiIsDown),
        TGPPointF(OffsetCoefX, OffsetCoefY));
    // The turn is kept in the item's transform and not in the drawing code, which describes the
    // line unrotated.
    Item.Text.Transform.FromRotateAngle(ARotateAngle);
    return CanEditAttachText(Model, setAdd, ABasicIndex, -1, Item, TextReplaceItem);
}

bool CanAddVertWaveline(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                        TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Basic_IsNote(ABasicIndex)) return false;
    TVek4Symbol *Note = Model.Basic_GetSymbol(ABasicIndex);
    if (!Note) return false;
    const TGPSizeF D = Note->DigitSize();
    const TGPRectF B = Note->Bounds();
    // Both sizes are divisors below. Written as a negated "greater than", the test refuses NaN as
    // well as zero and negative sizes.
    if (!(D.width() > 0 && D.height() > 0)) return false;
    // A horizontal wave line turned upwards, standing half a digit left of the note's box.
    return GeneralLineSymbol_CanAdd_BasicIndex(Model, ABasicIndex, gltWaveline, B.height(), QString(),
                                               fztpMiddle, false, -90, B.x() / D.width() - 0.5,
                                               B.y() * 0.5 / D.height(), TextReplaceItem);
}

bool CanAddVertWaveline_Highlight(const TVek4SimpleBuffer &Model, TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                  TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItem);
    NewHighlight = Model.Highlight_Get();
    const int32_t Basic = Model.Highlight_GetBasicIndex();
    // A negative index means there is no basic symbol to work on; NewHighlight then stays as it
    // was set above.
    if (Basic < 0 || !CanAddVertWaveline(Model, Basic, TextReplaceItem)) return false;
    NewHighlight = Model.GetNewHighlightForAddAttachments();
    return true;
}

bool CanAddVerLline(const TVek4SimpleBuffer &Model, int32_t ABasicIndex, const TGPPointF &OffsetCoef,
                    float ALength, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Basic_GetSymbol(ABasicIndex)) return false;
    if (!AllFinite({OffsetCoef.x(), OffsetCoef.y(), ALength})) return false;
    TrecVek4SectionItem_Attachments Item =
        CodeTextItem(TrecVek4SymbolAttachText::GetABCTextOfVertLine(ALength), OffsetCoef);
    return CanEditAttachText(Model, setAdd, ABasicIndex, -1, Item, TextReplaceItem);
}
