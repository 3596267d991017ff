// Adding attachments: through their editors and pickers, or at once as the kind's default item at the
// caret's or the highlighted symbol, or over a selection with the selection's width. The new item is
// highlighted in extend mode; in standard mode the caret stays where it was.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Buffer.SimpleBuffer.AttachAddPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.AttachPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.BasicSymbols.h"
#include "Vek4.Buffer.SimpleBuffer.PaletteAdd.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.Common.h"

#include <cmath>

namespace {
// The core-font signs of the guzheng dialog's choices 2 to 5.
constexpr char16_t GuZhengSigns[] = {0xF20B, 0xF20D, 0xF062, 0xF063};

// Where a line of a selection starts and how far it reaches: the first and last basic symbol of the
// range, which must lie in one line, and the distance between their positions in millimetres.
struct TSelectionSpan {
    // -1 marks a span not yet filled in. SpanOfRange may already have set First and Last when it
    // returns false, so the fields count just after it has returned true.
    int32_t First = -1;
    int32_t Last = -1;
    float Width = 0;
};

bool SpanOfRange(const TVek4SimpleBuffer &M, const TKtRange &ARange, TSelectionSpan &ASpan) {
    // Both ends are used as indices below, so an empty or out-of-range selection has to be turned
    // away first.
    if (ARange.IsInvalidOrEmpty() || !M.Basic_CheckIndex(ARange)) return false;
    ASpan.First = ARange.StartIndex;
    ASpan.Last = ARange.GetEndIndex();
    if (M.GetLineIndexFromBasicIndex(ASpan.First) != M.GetLineIndexFromBasicIndex(ASpan.Last)) return false;
    const TVek4Symbol *A = M.Basic_GetSymbol(ASpan.First);
    const TVek4Symbol *B = M.Basic_GetSymbol(ASpan.Last);
    if (!A || !B) return false;
    // Measured between the two symbols' positions, not to the right edge of the last: positions 20
    // and 65 give 45, and a range of one symbol gives 0. The finite test then refuses NaN or
    // infinite results before they can become a length.
    ASpan.Width = float(B->GetPos().x() - A->GetPos().x());
    return std::isfinite(ASpan.Width);
}

// The pass number after the last attached volta hung at or before ABasicIndex ("1." when there is none).
QString NextAttachVoltaText(const TVek4SimpleBuffer &M, int32_t ABasicIndex) {
    // Scans the attached items and keeps the number of the volta hung nearest at or before
    // ABasicIndex; on the same host the later item wins, since just a smaller host is skipped.
    // With "1." hung at 4 and "2." at 12, index 10 gives "2." and index 12 gives "3.".
    int32_t Best = -1, Number = 0;
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a) {
        const TrecVek4SectionItem_Attachments *P = M.Attachments_GetPtr_FromAttachIndex(a);
        // The same record also holds other types, such as afztWaveLine, and these must not take
        // part in the numbering.
        if (!P || !P->IsFangZi() || P->FangZi.FangZiType != afztFangZi) continue;
        const int32_t Host = M.Attach_GetBasicIndex(a);
        if (Host > ABasicIndex || Host < Best) continue;
        Best = Host;
        // Just the leading digits count: "2.3." is read as 2, so the new text is "3.", and a text
        // that begins with something else is read as 0 and leads to "1.".
        QString Digits;
        for (const QChar C : P->FangZi.Text_ABC) {
            if (!C.isDigit()) break;
            Digits += C;
        }
        // Six digits at most keep toInt far from overflow, which it would report as 0, and leave
        // room for the added 1. An empty string converts to 0 as well.
        Number = Digits.left(6).toInt();
    }
    return QString::number(Number + 1) + u'.';
}

// Kinds and styles that come from keys and buttons as numbers: one outside its list is refused.
bool KindValuesInRange(const TrecVek4SectionItem_Attachments &AValue) {
    // The styles and types are compared with the highest value accepted, while AttachOften_Count
    // is one past the last mark and so needs the strict test. Other kinds pass unchecked here; a
    // kind without a planner is refused later in AddAttachItem.
    switch (AValue.Header.aType) {
    case satitArc:
        return AValue.Arc.ContinueStyle <= lscsRight;
    case satitFangZi:
        return AValue.FangZi.ContinueStyle <= lscsRight && AValue.FangZi.FangZiType <= afztWaveLine;
    case satitOften:
        return AValue.Often.ItemType < AttachOften_Count;
    default:
        return true;
    }
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// The common step: one item added at one basic symbol by its kind's planner

bool TVek4EditCommands::AddAttachItem(int32_t ABasicIndex, TrecVek4SectionItem_Attachments AValue,
                                      bool bOnlyCalc) {
    // A kind must have a case in this switch to be added. Each planner is called with setAdd and
    // with -1 where the index of an item to change would go, and writes its text change to Item.
    // The buffer is fetched anew, so callers may come here straight after a dialog.
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !KindValuesInRange(AValue)) return false;
    TrecVek4ABCTextReplaceItem Item;
    bool bPlanned = false;
    switch (AValue.Header.aType) {
    case satitText:
        bPlanned = CanEditAttachText(*M, setAdd, ABasicIndex, -1, AValue, Item);
        break;
    case satitFangZi:
        bPlanned = CanEditAttachFangZi(*M, setAdd, ABasicIndex, -1, AValue, Item);
        break;
    case satitArc:
        bPlanned = CanEditAttachArc(*M, setAdd, ABasicIndex, -1, AValue, Item);
        break;
    case satitDynamic:
        bPlanned = CanEditAttachDynamic(*M, setAdd, ABasicIndex, -1, AValue, Item);
        break;
    case satitOften:
        bPlanned = CanEditAttachOften(*M, setAdd, ABasicIndex, -1, AValue, Item);
        break;
    case satitExtend:
        bPlanned = CanEditAttachExtend(*M, setAdd, ABasicIndex, -1, AValue, Item);
        break;
    default:
        return false;
    }
    return ApplyNewAttachPlan(bPlanned, {Item}, bOnlyCalc);
}

bool TVek4EditCommands::ApplyNewAttachPlan(bool bPlanned, const TVek4ABCTextReplaceItems &TextReplaceItems,
                                           bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    // Worked out before ApplyPlan changes the text, and passed on in extend mode alone.
    const TrecVek4Highlight NewHighlight = M->GetNewHighlightForAddAttachments();
    return ApplyPlan(bPlanned, TextReplaceItems, nullptr, EditMode_IsExtend() ? &NewHighlight : nullptr,
                     false, bOnlyCalc);
}

// Both outputs are reset first, so a caller that gets false finds -1 and 0 rather than old values.
// The range comes from the host's selection and must lie in one line, as SpanOfRange demands.
bool TVek4EditCommands::GetSelectionSpan(int32_t &AFirst, float &AWidth) {
    AFirst = -1;
    AWidth = 0;
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    TSelectionSpan Span;
    if (!M || !SpanOfRange(*M, Host.GetSelection().GetBasicIndexRange(), Span)) return false;
    AFirst = Span.First;
    AWidth = Span.Width;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// With an editor: the record prepared for the target, and what the editor returns added there

bool TVek4EditCommands::AddAttachWithEditor(
    TrecVek4FormInfo_EditAttachments &AInfo,
    bool (TVek4EditorHost::*AShowDialog)(TrecVek4FormInfo_EditAttachments &), bool bOnlyCalc) {
    // AInfo arrives with the kind's defaults, AShowDialog opens that kind's editor on the host,
    // and the edited value goes to AddAttachItem. The target index is settled before the dialog
    // and used after it. A query ends as soon as a target is known, so its true does not promise
    // that the planner will accept the item.
    int32_t Basic = -1;
    if (!CheckCaretOrHighlightBasic(!bOnlyCalc, Basic)) return false;
    if (bOnlyCalc) return true;
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    // The callers have already run their SetToDefault call, so the target and the horizontal place
    // set here are not overwritten by it.
    AInfo.EditType = setAdd;
    AInfo.AttachTo = Basic;
    AInfo.AttachIndexToChange = -1;
    AInfo.Value.Header.HorzLocation = M->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(Basic);
    if (!(Host.*AShowDialog)(AInfo)) return false;
    return AddAttachItem(Basic, AInfo.Value, false);
}

bool TVek4EditCommands::Operation_AddAttachArc_CaretOrHighlight_WithDialog(bool bOnlyCalc) {
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddArc();
    // Has to follow the defaults call, which could otherwise set the flag again; the same holds
    // for the bracket's flag below.
    Info.Value.Arc.bAutoAlign = false;
    return AddAttachWithEditor(Info, &TVek4EditorHost::ShowDialog_EditAttachArc, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddAttachDynamic_CaretOrHighlight_WithDialog(bool bOnlyCalc) {
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddDynamic();
    return AddAttachWithEditor(Info, &TVek4EditorHost::ShowDialog_EditAttachDynamic, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddAttachFangZi_CaretOrHighlight_WithDialog(bool bOnlyCalc) {
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddFangZi();
    Info.Value.FangZi.bAutoAlign = false;
    return AddAttachWithEditor(Info, &TVek4EditorHost::ShowDialog_EditAttachFangZi, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddAttachOften_CaretOrHighlight_WithDialog(bool bOnlyCalc) {
    TrecVek4FormInfo_EditAttachments Info;
    // The editor needs some mark to start from, so the one with value 0 is preset.
    Info.SetToDefaultForAddOften(TVek4AttachmentsGroupItemType_Often(0));
    return AddAttachWithEditor(Info, &TVek4EditorHost::ShowDialog_EditAttachOften, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddAttachText_CaretOrHighlight_WithDialog(bool bOnlyCalc) {
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddText();
    return AddAttachWithEditor(Info, &TVek4EditorHost::ShowDialog_EditAttachText, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddAttachExtend_CaretOrHighlight_WithDialog(bool bOnlyCalc) {
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddExtend();
    return AddAttachWithEditor(Info, &TVek4EditorHost::ShowDialog_EditAttachExtend, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// With a picker or a set-up dialog: a text or sign made from what it returns

bool TVek4EditCommands::Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(int32_t InitPageIndex,
                                                                                   bool bOnlyCalc) {
    int32_t Basic = -1;
    if (!CheckCaretOrHighlightBasic(!bOnlyCalc, Basic)) return false;
    if (bOnlyCalc) return true;
    TrecVek4FormInfo_GetABCTextOfAttachText Info;
    Info.SetToDefaultForExternalUsage();
    Info.InitPageIndex = InitPageIndex;
    if (!Host.ShowDialog_EditAttachText_GetABCText(Info)) return false;
    TrecVek4SectionItem_Attachments Item;
    // The picker returns the text part alone, so a whole item is built around it: the defaults
    // come first, and then Text is replaced by the picker's result. The other way round, the
    // defaults could wipe out the picked text.
    Item.SetToDefaultForText();
    Item.Text = Info.ToRecVek4SymbolAttachText();
    return AddAttachItem(Basic, Item, false);
}

bool TVek4EditCommands::Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(int32_t InitPageIndex,
                                                                                     bool bOnlyCalc) {
    int32_t Basic = -1;
    if (!CheckCaretOrHighlightBasic(!bOnlyCalc, Basic)) return false;
    if (bOnlyCalc) return true;
    TrecVek4FormInfo_GetABCTextOfAttachExtend Info;
    Info.SetToDefaultForExternalUsage();
    Info.InitPageIndex = InitPageIndex;
    // A code of 0 means that no sign was chosen, so it is treated like a cancelled dialog and no
    // empty sign is added.
    if (!Host.ShowDialog_EditAttachExtend_GetABCText(Info) || Info.GetUnicode() == 0) return false;
    TrecVek4SectionItem_Attachments Item;
    Item.SetToDefaultForExtend();
    Item.Extend = Info.ToRecVek4SymbolAttachExtend();
    return AddAttachItem(Basic, Item, false);
}

// ---------------------------------------------------------------------------------------------------
// The palette's clicks in extend mode: a sign, a character or a favourite's line on the highlight

bool TVek4EditCommands::Operation_AddAttachExtendSymbol_Highlight(char16_t AUnicode, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend()) return false;
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4Highlight NewHighlight;
    const bool bPlanned = CanAddAttachExtendSymbol_Highlight(*M, AUnicode, Item, NewHighlight);
    return ApplyPlan(bPlanned, Item, nullptr, &NewHighlight, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddAttachTextChar_Highlight(char16_t AChar, int32_t AFontPage,
                                                              bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // Page 0 selects fuAttachText3 and page 1 fuAttachText4. Other numbers must be refused here,
    // because the choice below would take them for page 1.
    if (!M || !EditMode_IsExtend() || AFontPage < 0 || AFontPage > 1) return false;
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4Highlight NewHighlight;
    const bool bPlanned = CanAddAttachTextChar_Highlight(
        *M, AChar, AFontPage == 0 ? fuAttachText3 : fuAttachText4, Item, NewHighlight);
    return ApplyPlan(bPlanned, Item, nullptr, &NewHighlight, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddAttachmentsLine_Highlight(const QString &ALine, int32_t APlace,
                                                               bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // flpCount is one past the last place, and the test has to come before the cast below, which
    // would turn a number outside the list into an enum value unchecked.
    if (!M || !EditMode_IsExtend() || APlace < 0 || APlace >= flpCount) return false;
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4Highlight NewHighlight;
    const bool bPlanned =
        CanAddAttachmentsLine_Highlight(*M, ALine, TVek4FavoriteLinePlace(APlace), Item, NewHighlight);
    return ApplyPlan(bPlanned, Item, nullptr, &NewHighlight, false, bOnlyCalc);
}

// Wraps a finished code text in a default text item, so tempo and key changes become ordinary
// attached texts. It applies at once: both callers have dealt with bOnlyCalc before they open
// their dialogs.
bool TVek4EditCommands::AddCodeText(int32_t ABasicIndex, const QString &ACode) {
    TrecVek4SectionItem_Attachments Item;
    Item.SetToDefaultForText();
    Item.Text.SetABCText(ACode);
    return AddAttachItem(ABasicIndex, Item, false);
}

bool TVek4EditCommands::Operation_AddTempoChange_CaretOrHighlight_WithDialog(bool bOnlyCalc) {
    int32_t Basic = -1;
    if (!CheckCaretOrHighlightBasic(!bOnlyCalc, Basic)) return false;
    if (bOnlyCalc) return true;
    TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression Info;
    Info.SetToDefault();
    // The dialog is shared with the title block's expression; this flag, set after the defaults,
    // asks for its tempo-change use.
    Info.bForTempoChange = true;
    if (!Host.ShowDialog_EditTitleBlock_SimpleSetup_Expression(Info)) return false;
    return AddCodeText(Basic, Info.ToABCText());
}

bool TVek4EditCommands::Operation_AddKeyChange_CaretOrHighlight_WithDialog(bool bOnlyCalc) {
    int32_t Basic = -1;
    if (!CheckCaretOrHighlightBasic(!bOnlyCalc, Basic)) return false;
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // A key changes at a note: the first one at or after the target.
    const int32_t Note = M ? M->Basic_FindNextNote(Basic) : -1;
    // Tested before the query's answer, so the command is reported as impossible when no note
    // follows. The text is then hung at Note, which may lie beyond the target: with the caret at a
    // bar line at 7 and the next note at 8, it goes to 8.
    if (Note < 0) return false;
    if (bOnlyCalc) return true;
    TrecVek4FormInfo_AddKeyChange Info;
    Info.SetToDefault();
    if (!Host.ShowDialog_AddKeyChange(Info)) return false;
    return AddCodeText(Note, Info.ToABCText());
}

// The target is brought to one form, a range: the selection, or a range of length 1 at the caret
// or the highlighted symbol. SpanOfRange then checks the three cases alike, so a query answers
// true just for a valid range within one line. Modes other than standard and extend are refused.
bool TVek4EditCommands::Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog(bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TKtRange Range;
    if (EditMode_IsStandard()) {
        const TrecVek4Selection S = Host.GetSelection();
        Range = S.IsEmpty() ? TKtRange::Create(M->GetCaretEditPos(), 1) : S.GetBasicIndexRange();
    } else if (EditMode_IsExtend()) {
        const TrecVek4Highlight H = Host.GetHighlight();
        if (!H.IsBasic()) return false;
        Range = TKtRange::Create(H.BasicIndex, 1);
    } else {
        return false;
    }
    TSelectionSpan Span;
    if (!SpanOfRange(*M, Range, Span)) return false;
    if (bOnlyCalc) return true;
    TrecVek4FormInfo_AddGeneralLineSymbol Info;
    Info.SetToDefault();
    // A range of one symbol has no width, so the dialog keeps its default length; a longer
    // selection opens it with the distance from the first symbol to the last.
    if (Span.Last > Span.First) Info.ALength = Span.Width;
    if (!Host.ShowDialog_AddGeneralLineSymbol(Info)) return false;
    // Made just for its default offsets, which the planner takes as plain numbers; the header
    // itself is not added.
    TrecVek4SectionItem_Attachments_Header Header;
    Header.SetToDefaultForText();
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned = GeneralLineSymbol_CanAdd_BasicIndex(
        *(Host.GetSimpleBuffer()), Span.First, Info.AType, Info.ALength, Info.AText, Info.ATextPos,
        Info.AbFangZiIsDown, Info.ARotateAngle, Header.OffsetCoef.x(), Header.OffsetCoef.y(), Item);
    return ApplyNewAttachPlan(bPlanned, {Item}, false);
}

// ---------------------------------------------------------------------------------------------------
// Hiding the highlighted symbol and putting an attachment in its place

bool TVek4EditCommands::Operation_HideAndAddAttachText_Highlight_WithDialog(bool bOnlyCalc) {
    int32_t Basic = -1;
    if (!CheckHighlightIsBasic(!bOnlyCalc, Basic)) return false;
    if (bOnlyCalc) return true;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddText();
    Info.Value.Header.HorzLocation = M->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(Basic);
    Info.Value.Header.OffsetCoef = QPointF(0, -0.5);
    Info.AttachTo = Basic;
    if (!Host.ShowDialog_EditAttachText(Info)) return false;
    // Fetched again after the dialog instead of relying on the pointer obtained before it.
    M = Host.GetSimpleBuffer();
    if (!M) return false;
    // Both or nothing: the symbol never vanishes without the text that replaces it.
    TrecVek4ABCTextReplaceItem Hide, Add;
    // A note is hidden with shlDurationExclude and other symbols with shlAll. If the first planner
    // refuses, the second is not run; either refusal makes bPlanned false, and ApplyNewAttachPlan
    // is then told that there is no plan for the pair.
    const bool bPlanned =
        CanChangeHideLevel(*M, Basic, M->Basic_IsNote(Basic) ? shlDurationExclude : shlAll, Hide) &&
        CanEditAttachText(*M, setAdd, Basic, -1, Info.Value, Add);
    return ApplyNewAttachPlan(bPlanned, {Hide, Add}, false);
}

bool TVek4EditCommands::Operation_HideAndAddExtendSymbol_Highlight_WithDialog(bool bOnlyCalc) {
    int32_t Basic = -1;
    if (!CheckHighlightIsBasic(!bOnlyCalc, Basic)) return false;
    if (bOnlyCalc) return true;
    TrecVek4FormInfo_GetABCTextOfAttachExtend Info;
    Info.SetToDefaultForExternalUsage();
    Info.InitPageIndex = 0;
    if (!Host.ShowDialog_EditAttachExtend_GetABCText(Info) || Info.GetUnicode() == 0) return false;
    // Offsets of 0 and a scale of 1 both ways add the chosen sign without shifting or resizing it.
    // The call checks the highlight again, so the index found before the dialog is not carried
    // over.
    return Operation_HideAndAddExtendSymbol_Highlight(Info.GetUnicode(), 0, 0, 1, 1,
                                                      TVek4AttachmentsOcupyTypes(), false);
}

bool TVek4EditCommands::Operation_HideAndAddExtendSymbol_Highlight(char16_t AUnicode, float OffsetCoefX,
                                                                   float OffsetCoefY, float AScaleX,
                                                                   float AScaleY,
                                                                   TVek4AttachmentsOcupyTypes AOcupy,
                                                                   bool bOnlyCalc) {
    // Hiding and adding are planned together into one list, so they are applied in a single call.
    // Basic is fetched for the check alone; the planner finds the highlight through the buffer.
    int32_t Basic = -1;
    if (!CheckHighlightIsBasic(!bOnlyCalc, Basic)) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Highlight NewHighlight;
    const bool bPlanned = CanHideAndAddExtendSymbol_Highlight(*M, Items, NewHighlight, AUnicode, OffsetCoefX,
                                                              OffsetCoefY, AScaleX, AScaleY, AOcupy);
    return ApplyPlan(bPlanned, Items, nullptr, &NewHighlight, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddGuZhengSymbol_Highlight_WithDialog(bool bOnlyCalc) {
    if (!CheckHighlightIsNote(!bOnlyCalc)) return false;
    // Asked to calculate, the dialog could open; run, the answer is False whatever was added.
    if (bOnlyCalc) return true;
    TrecVek5FormInfo_AddGuZhengSymbol Info;
    Info.SetToDefault();
    if (!Host.ShowDialog_AddGuZhengHuaZhiSymbol(Info)) return false;
    // The choices start at 2 while the array starts at 0: choice 2 takes element 0 and choice 5
    // element 3. The test keeps the index inside the array, and other choices add nothing.
    if (Info.Value >= 2 && Info.Value <= 5)
        Operation_HideAndAddExtendSymbol_Highlight(GuZhengSigns[Info.Value - 2], 0.0f, -1.0f, 1.0f, 1.0f,
                                                   TVek4AttachmentsOcupyTypes(), false);
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Without a dialog: the kind's default item

bool TVek4EditCommands::Operation_AddVertWaveline_Highlight(bool bOnlyCalc) {
    if (!CheckHighlightIsNote(!bOnlyCalc)) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4Highlight NewHighlight;
    const bool bPlanned = CanAddVertWaveline_Highlight(*M, Item, NewHighlight);
    return ApplyPlan(bPlanned, Item, nullptr, &NewHighlight, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddVertLine_Highlight(bool bOnlyCalc) {
    int32_t Basic = -1;
    if (!CheckHighlightIsBasic(!bOnlyCalc, Basic)) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    TVek4Symbol *S = M ? M->Basic_GetSymbol(Basic) : nullptr;
    if (!S) return false;
    const TGPSizeF D = S->DigitSize();
    const TGPRectF B = S->Bounds();
    // Both sizes are divisors below. Written as a negated test, it refuses zero, negative and NaN
    // sizes alike; a test for values up to 0 would miss NaN.
    if (!(D.width() > 0 && D.height() > 0)) return false;
    // A stroke over the symbol's height, a quarter digit left of its box.
    TrecVek4ABCTextReplaceItem Item;
    // The offsets are counted in digit sizes, the length is not. A box at x 6 and y -8 with a
    // digit 4 wide and 8 high gives 6 / 4 - 0.25 = 1.25 and -8 / 8 = -1, while the box's height is
    // passed undivided.
    const bool bPlanned = CanAddVerLline(*M, Basic, QPointF(B.x() / D.width() - 0.25, B.y() / D.height()),
                                         float(B.height()), Item);
    return ApplyNewAttachPlan(bPlanned, {Item}, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddHorzWaveline_Highlight(bool bOnlyCalc) {
    int32_t Basic = -1;
    if (!CheckHighlightIsBasic(!bOnlyCalc, Basic)) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    // The general line's default length, a digit above the symbol.
    TrecVek4FormInfo_AddGeneralLineSymbol Defaults;
    Defaults.SetToDefault();
    TrecVek4ABCTextReplaceItem Item;
    // The arguments follow the order used by the general line command above: after the empty text,
    // its place and the bracket flag come 0 for the angle, 0 for the horizontal offset and -1.5
    // for the vertical one, where negative values go up.
    const bool bPlanned = GeneralLineSymbol_CanAdd_BasicIndex(
        *M, Basic, gltWaveline, Defaults.ALength, QString(), fztpMiddle, false, 0, 0, -1.5f, Item);
    return ApplyNewAttachPlan(bPlanned, {Item}, bOnlyCalc);
}

// Arcs

namespace {
TrecVek4SectionItem_Attachments DefaultArc(TVek4LineSymbolContinueStyle AStyle) {
    TrecVek4SectionItem_Attachments Item;
    Item.SetToDefaultForArc(AStyle, true);
    return Item;
}
TrecVek4SectionItem_Attachments DefaultDynamic(bool bJianRuo) {
    TrecVek4SectionItem_Attachments Item;
    Item.SetToDefaultForDynamic();
    // Set after the defaults, which could otherwise overwrite the caller's choice.
    Item.ADynamic.bJianRuo = bJianRuo;
    return Item;
}
TrecVek4SectionItem_Attachments DefaultFangZi(TVek4AttachFangZiType AType,
                                              TVek4LineSymbolContinueStyle AStyle) {
    TrecVek4SectionItem_Attachments Item;
    Item.SetToDefaultForFangZi(AType, AStyle, true);
    return Item;
}
} // namespace

// Takes an item with its kind's defaults, stretches this method's own copy to the selection's
// width and hangs it at the first selected symbol. bOnlyCalc is passed on to the planner, so a
// query here tests the real item, unlike in the commands with an editor.
bool TVek4EditCommands::AddAttachItem_Selection(TrecVek4SectionItem_Attachments AValue, bool bOnlyCalc) {
    if (!CheckHasSelection(!bOnlyCalc)) return false;
    int32_t First = -1;
    float Width = 0;
    if (!GetSelectionSpan(First, Width)) return false;
    // A selection of one symbol keeps the kind's default length.
    if (Width > 0) {
        // An arc's length goes through SetLength, while hairpins and brackets take a plain Length.
        // Other kinds fall to the default case and are hung at the first symbol unchanged.
        switch (AValue.Header.aType) {
        case satitArc:
            AValue.Arc.SetLength(Width);
            break;
        case satitDynamic:
            AValue.ADynamic.Length = Width;
            break;
        case satitFangZi:
            AValue.FangZi.Length = Width;
            break;
        default:
            break;
        }
    }
    return AddAttachItem(First, AValue, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddAttachArc_CaretOrHighlight(TVek4LineSymbolContinueStyle AContinueStyle,
                                                                bool bOnlyCalc) {
    int32_t Basic = -1;
    if (!CheckCaretOrHighlightBasic(!bOnlyCalc, Basic)) return false;
    return AddAttachItem(Basic, DefaultArc(AContinueStyle), bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddAttachArc_Highlight(TVek4LineSymbolContinueStyle AContinueStyle,
                                                         bool bOnlyCalc) {
    int32_t Basic = -1;
    if (!CheckHighlightIsBasic(!bOnlyCalc, Basic)) return false;
    return AddAttachItem(Basic, DefaultArc(AContinueStyle), bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddAttachArc_Selection(TVek4LineSymbolContinueStyle ContinueStyle,
                                                         bool bOnlyCalc) {
    return AddAttachItem_Selection(DefaultArc(ContinueStyle), bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddAttachArc_CaretOrSelection(TVek4LineSymbolContinueStyle ContinueStyle,
                                                                bool bOnlyCalc) {
    // Other modes are shut out first, because Operation_AddAttachArc_CaretOrHighlight would also
    // accept a highlighted symbol.
    if (!EditMode_IsStandard()) return false;
    return Host.GetSelection().IsEmpty() ? Operation_AddAttachArc_CaretOrHighlight(ContinueStyle, bOnlyCalc)
                                         : Operation_AddAttachArc_Selection(ContinueStyle, bOnlyCalc);
}

// Hairpins

bool TVek4EditCommands::Operation_AddAttachDynamic_Highlight(bool bJianRuo, bool bOnlyCalc) {
    int32_t Basic = -1;
    if (!CheckHighlightIsBasic(!bOnlyCalc, Basic)) return false;
    return AddAttachItem(Basic, DefaultDynamic(bJianRuo), bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddAttachDynamic_Selection(bool bJianRuo, bool bOnlyCalc) {
    return AddAttachItem_Selection(DefaultDynamic(bJianRuo), bOnlyCalc);
}

// Attached voltas and line brackets

bool TVek4EditCommands::Operation_AddAttachFangZi_Highlight(TVek4AttachFangZiType AFangZiType,
                                                            TVek4LineSymbolContinueStyle AContinueStyle,
                                                            bool bOnlyCalc) {
    int32_t Basic = -1;
    if (!CheckHighlightIsBasic(!bOnlyCalc, Basic)) return false;
    return AddAttachItem(Basic, DefaultFangZi(AFangZiType, AContinueStyle), bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddAttachFangZi_Selection(TVek4AttachFangZiType FangZiType,
                                                            TVek4LineSymbolContinueStyle ContinueStyle,
                                                            bool bOnlyCalc) {
    return AddAttachItem_Selection(DefaultFangZi(FangZiType, ContinueStyle), bOnlyCalc);
}

// Numbers a new volta after those before it and adds it in one of two ways. With bSelection the
// index serves the numbering alone, since AddAttachItem_Selection works out the first symbol and
// the width again; otherwise the item is hung at ABasicIndex. If the nearest volta before it reads
// "1.", the new one gets "2.".
bool TVek4EditCommands::AddAttachVolta_Auto(int32_t ABasicIndex, TVek4LineSymbolContinueStyle AStyle,
                                            bool bSelection, bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || ABasicIndex < 0) return false;
    TrecVek4SectionItem_Attachments Item = DefaultFangZi(afztFangZi, AStyle);
    Item.FangZi.SetText(NextAttachVoltaText(*M, ABasicIndex));
    return bSelection ? AddAttachItem_Selection(Item, bOnlyCalc)
                      : AddAttachItem(ABasicIndex, Item, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddAttachFangZi_New_FromCaretOrSelection_Auto(
    TVek4LineSymbolContinueStyle AContinueStyle, bool bShowMessage, bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    return Host.GetSelection().IsEmpty()
               ? Operation_AddAttachFangZi_New_FromCaret_Auto(AContinueStyle, bOnlyCalc)
               : Operation_AddAttachFangZi_New_FromSelection_Auto(AContinueStyle, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddAttachFangZi_New_FromCaret_Auto(
    TVek4LineSymbolContinueStyle AContinueStyle, bool bOnlyCalc) {
    // The mode test also matters for the call below, whose helper can answer for a highlight as
    // well as for the caret. A negative index from it is refused in AddAttachVolta_Auto.
    if (!EditMode_IsStandard() || !Host.GetSelection().IsEmpty()) return false;
    return AddAttachVolta_Auto(GetBasicIndexOfHighlightOrCaret(), AContinueStyle, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddAttachFangZi_New_FromSelection_Auto(
    TVek4LineSymbolContinueStyle AContinueStyle, bool bOnlyCalc) {
    int32_t First = -1;
    float Width = 0;
    // First is what the numbering needs; the width is not used here, but asking for the span also
    // refuses a selection that runs over more than one line.
    if (!EditMode_IsStandard() || !GetSelectionSpan(First, Width)) return false;
    return AddAttachVolta_Auto(First, AContinueStyle, true, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddAttachFangZi_New_FromHighlight_Auto(
    TVek4LineSymbolContinueStyle AContinueStyle, bool bShowMessage, bool bOnlyCalc) {
    int32_t Basic = -1;
    if (!CheckHighlightIsBasic(bShowMessage && !bOnlyCalc, Basic)) return false;
    return AddAttachVolta_Auto(Basic, AContinueStyle, false, bOnlyCalc);
}

// Often-used marks

bool TVek4EditCommands::Operation_AddAttachOften_Highlight(TVek4AttachmentsGroupItemType_Often AType,
                                                           bool bOnlyCalc) {
    int32_t Basic = -1;
    // The type is tested before a default item is built from it; KindValuesInRange would come too
    // late, after SetToDefaultForOften has used the number.
    if (AType >= AttachOften_Count || !CheckHighlightIsBasic(!bOnlyCalc, Basic)) return false;
    TrecVek4SectionItem_Attachments Item;
    Item.SetToDefaultForOften(AType);
    return AddAttachItem(Basic, Item, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddAttachOften_HuanQi_Caret(bool bAddToCaretRight, bool bOnlyCalc) {
    if (!EditMode_IsStandard() || !Host.GetSelection().IsEmpty()) return false;
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    // With the caret at edit position 4 the mark goes to symbol 4, or to symbol 5 when
    // bAddToCaretRight is true.
    const int32_t Basic = M->GetCaretEditPos() + (bAddToCaretRight ? 1 : 0);
    TrecVek4SectionItem_Attachments Item;
    Item.SetToDefaultForOften(agitoHuanQi);
    return AddAttachItem(Basic, Item, bOnlyCalc);
}
