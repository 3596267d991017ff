/*
 * Turns one palette click into a single planned text replacement plus the highlight to show
 * afterwards; the model is only read. A sign, a character or a parsed favourite line becomes an
 * attachment item, and AddAt hands it to _CanEditAttachItem for the chosen basic symbol. Putting a
 * favourite in place of a highlighted attachment skips that step and writes the item's text
 * straight over the old range. Each planner clears the plan and copies out the current highlight
 * before its first test, so a refusal there leaves exactly those two values.
 */
#include "Vek4.Buffer.SimpleBuffer.PaletteAdd.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Buffer.SimpleBuffer.AttachPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"

#include <cmath>

namespace {

bool ParseLine(const QString &ALine, TrecVek4SectionItem_Attachments &AItem) {
    TrecVek4SectiontItemWithParseInfo_Attachments Parsed;
    int32_t EndPos = -1;
    if (ALine.isEmpty() ||
        !ABC_SectionAttachments_ParseItem(ALine, TKtRange::Create(0, int32_t(ALine.size())), Parsed, EndPos))
        return false;
    // AItem is overwritten even when the parsed item then proves invalid, so it may be used only
    // after a true result.
    AItem = Parsed.Value;
    return !AItem.IsInvalid();
}

int32_t NextNote(const TVek4SimpleBuffer &Model, int32_t ABasicIndex) {
    for (int32_t i = ABasicIndex + 1; i < Model.Basic_GetCount(); ++i)
        if (Model.Basic_IsNote(i)) return i;
    return -1;
}

// The new item's plan at ABasicIndex by its kind's planner, and the highlight on it.
bool AddAt(const TVek4SimpleBuffer &Model, int32_t ABasicIndex, TrecVek4SectionItem_Attachments &AItem,
           TrecVek4ABCTextReplaceItem &TextReplaceItem, TrecVek4Highlight &NewHighlight) {
    if (!_CanEditAttachItem(Model, AItem.Header.aType, setAdd, ABasicIndex, -1, AItem, TextReplaceItem))
        return false;
    // Reached only once a plan is made. On a refusal NewHighlight still holds the current
    // highlight that the caller put there.
    NewHighlight = Model.GetNewHighlightForAddAttachments();
    return true;
}

} // namespace

int32_t PaletteAdd_GetTargetBasicIndex(const TVek4SimpleBuffer &Model) {
    if (Model.Highlight_IsEmpty()) return -1;
    return Model.GetBasicIndexOfHighlight();
}

bool CanAddAttachExtendSymbol_Highlight(const TVek4SimpleBuffer &Model, char16_t AUnicode,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                        TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItem);
    NewHighlight = Model.Highlight_Get();
    if (AUnicode == 0) return false;
    TrecVek4SectionItem_Attachments Item;
    // The defaults go in first and Initialize sets the Extend part over them; in the other order
    // the defaults could wipe out the character.
    Item.SetToDefaultForExtend();
    Item.Extend.Initialize(AUnicode, 1, 1, TVek4AttachmentsOcupyTypes());
    return AddAt(Model, PaletteAdd_GetTargetBasicIndex(Model), Item, TextReplaceItem, NewHighlight);
}

bool CanAddAttachTextChar_Highlight(const TVek4SimpleBuffer &Model, char16_t AChar, TVek4FontUsage AFontUsage,
                                    TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                    TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItem);
    NewHighlight = Model.Highlight_Get();
    // The space and all codes below it are refused: a tab (9) or a space (32) returns false, while
    // 'A' (65) goes on.
    if (AChar <= u' ') return false;
    TrecVek4SectionItem_Attachments Item;
    Item.SetToDefaultForText();
    // Copied out beforehand because InitializeToText asks for an offset; handing the same one back
    // keeps the text at its default place.
    const QPointF Offset = Item.Header.OffsetCoef;
    Item.InitializeToText(QString(QChar(AChar)), AFontUsage, float(Offset.x()), float(Offset.y()), 1, 1,
                          TVek4AttachmentsOcupyTypes());
    return AddAt(Model, PaletteAdd_GetTargetBasicIndex(Model), Item, TextReplaceItem, NewHighlight);
}

bool CanAddAttachmentsLine_Highlight(const TVek4SimpleBuffer &Model, const QString &ALine,
                                     TVek4FavoriteLinePlace APlace,
                                     TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                     TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItem);
    NewHighlight = Model.Highlight_Get();
    TrecVek4SectionItem_Attachments Item;
    if (!ParseLine(ALine, Item)) return false;
    const bool bAttachments = Model.Highlight_IsAttachments();
    // Stays -1 unless an ".Attachments" item is highlighted; the above and replace cases test
    // bAttachments before they use it.
    const int32_t Attach = bAttachments ? Model.Highlight_GetAttachIndex() : -1;
    switch (APlace) {
    case flpOnNote: {
        // Stays -1 when neither a note nor an attach symbol is highlighted, or when no note
        // follows; the test at the end of the case then refuses.
        int32_t Basic = -1;
        if (Model.Highlight_IsNote())
            Basic = Model.Highlight_GetBasicIndex();
        else if (Model.Highlight_IsAttach())
            Basic = NextNote(Model, Model.Attach_GetBasicIndex(Model.Highlight_GetAttachIndex()));
        return Basic >= 0 && AddAt(Model, Basic, Item, TextReplaceItem, NewHighlight);
    }
    case flpAbove: {
        if (!bAttachments) return false;
        const TVek4Symbol *S = Model.Attach_GetSymbol(Attach);
        if (!S) return false;
        // Its offset, raised by the highlighted symbol's own height.
        const float Height = HeightToDigitCoef(float(S->CalcInfo.Bounds_Self.Black.height()));
        const TGPPointF Offset = Model.Attach_GetOffsetCoef(Attach);
        // These numbers end up in the item that is written as text, so a value that is not finite
        // refuses the plan.
        if (!std::isfinite(Height) || !std::isfinite(Offset.x()) || !std::isfinite(Offset.y())) return false;
        // The line's own offset is dropped. Subtracting from y moves the item up, and by 1 at
        // least, so that a flat symbol still leaves room: from y = -2, a height of 0.4 gives -3
        // and a height of 1.5 gives -3.5.
        Item.Header.OffsetCoef = QPointF(Offset.x(), Offset.y() - std::max(Height, 1.0f));
        return AddAt(Model, Model.Attach_GetBasicIndex(Attach), Item, TextReplaceItem, NewHighlight);
    }
    case flpReplace: {
        if (!bAttachments) return false;
        const TrecVek4SectionItem_Attachments *Old = Model.Attachments_GetPtr_FromAttachIndex(Attach);
        const TKtRange R = Model.GetABCTextRangeFromAttachIndex(Attach, TGPPointF(0, 0));
        if (!Old || R.IsInvalidOrEmpty()) return false;
        Item.Header.HorzLocation = Old->Header.HorzLocation;
        Item.Header.OffsetCoef = Old->Header.OffsetCoef;
        // The new text takes over the old item's range. Nothing is added, so NewHighlight stays
        // the highlight copied at the top.
        TextReplaceItem.Initialize(R, Item.ToABCText());
        return true;
    }
    default:
        return false;
    }
}
